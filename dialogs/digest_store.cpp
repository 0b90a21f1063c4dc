/*
 * Converts between the password store's file bytes and the fixed-size digest, classing the file as
 * missing, damaged or readable by whether it exists and whether its length is exact.
 */
#include "dialogs/digest_store.h"

#include <algorithm>

namespace tessaroxa::dialogs {

StoreReading ReadingOfStoreFile(const std::optional<std::vector<std::uint8_t>>& content) {
  if (!content) return {StoreCondition::kMissing, {}};
  // Starts as damaged so every early return locks; only an exact-length file becomes readable. An
  // empty existing file is damaged, not missing.
  StoreReading reading{StoreCondition::kDamaged, {}};
  if (content->size() != reading.digest.size()) return reading;
  std::copy(content->begin(), content->end(), reading.digest.begin());
  reading.condition = StoreCondition::kReadable;
  return reading;
}

std::vector<std::uint8_t> StoreFileOf(const StoredDigest& digest) {
  return {digest.begin(), digest.end()};
}

}  // namespace tessaroxa::dialogs
