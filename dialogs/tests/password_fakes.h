// A digest store in memory and the real digest over a Latin-1 "code page", for the
// password check's tests.
#pragma once

#include <optional>
#include <string>

#include "dialogs/digest_store.h"
#include "dialogs/password_digest.h"
#include "resourcelibs/brandmint/digest_text.h"
#include "resourcelibs/brandmint/md5.h"

namespace tessaroxa::dialogs::test_support {

class MemoryStore : public DigestStore {
 public:
  StoreReading reading;
  std::uint32_t failWith = 0;  // the error code the next writes answer
  int writes = 0;

  StoreReading Read() override { return reading; }
  std::uint32_t Write(const StoredDigest& digest) override {
    ++writes;
    if (failWith != 0) return failWith;
    reading = {StoreCondition::kReadable, digest};
    return 0;
  }
};

// Characters up to U+00FF convert exactly, as a Western code page would hold them.
inline std::optional<std::string> Latin1(const std::wstring& text) {
  std::string bytes;
  for (const wchar_t c : text) {
    if (static_cast<std::uint32_t>(c) > 0xFF) return std::nullopt;
    bytes.push_back(static_cast<char>(c));
  }
  return bytes;
}

inline StoredDigest Md5TextOf(const std::string& bytes) {
  const auto digest = brandmint::Md5Of(
      {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  const auto text = brandmint::ToDigestText(digest);
  StoredDigest stored{};
  for (std::size_t i = 0; i < stored.size(); ++i) stored[i] = static_cast<std::uint8_t>(text[i]);
  return stored;
}

inline PasswordDigester Latin1Digester() { return PasswordDigester(Latin1, Md5TextOf); }

}  // namespace tessaroxa::dialogs::test_support
