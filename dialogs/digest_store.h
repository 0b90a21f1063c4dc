// Where the start-up password's digest is kept, as the password dialog sees it: a store
// that is missing (no password), readable, or damaged. A damaged store locks: whoever
// could spoil the file must not unlock the program by doing so.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "dialogs/password_digest.h"

namespace tessaroxa::dialogs {

enum class StoreCondition { kMissing, kReadable, kDamaged };

struct StoreReading {
  StoreCondition condition = StoreCondition::kMissing;
  StoredDigest digest{};  // zeros unless readable
};

// The store file holds the 16 digest bytes and nothing else: no file means no password,
// any other length means damaged.
StoreReading ReadingOfStoreFile(const std::optional<std::vector<std::uint8_t>>& content);
std::vector<std::uint8_t> StoreFileOf(const StoredDigest& digest);

class DigestStore {
 public:
  virtual ~DigestStore() = default;
  virtual StoreReading Read() = 0;
  // 0 when the digest was stored, else the system's error code of the failure; a failed
  // write leaves the previous content as it was.
  virtual std::uint32_t Write(const StoredDigest& digest) = 0;
};

}  // namespace tessaroxa::dialogs
