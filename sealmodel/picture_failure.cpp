#include "sealmodel/picture_failure.h"

#include <algorithm>
#include <array>

namespace tessaroxa::sealmodel {

namespace {

// What opening, reading or finding a file gives: the drive, the path or the rights.
constexpr std::array<std::uint32_t, 14> kFileAccessErrors = {
    2,     // file not found
    3,     // path not found
    5,     // access denied
    15,    // invalid drive
    21,    // device not ready
    23,    // data error (cyclic redundancy check)
    30,    // read fault
    31,    // device not functioning
    32,    // sharing violation
    33,    // lock violation
    53,    // network path not found
    64,    // network name no longer available
    123,   // invalid file name syntax
    1117,  // I/O device error
};

}  // namespace

PictureFailure PictureFailureOf(std::uint32_t error) {
  switch (error) {
    case kErrorFileTooLarge:
      return PictureFailure::kTooLarge;
    case kErrorNotEnoughMemory:
    case kErrorOutOfMemory:
      return PictureFailure::kOutOfMemory;
    default:
      break;
  }
  const bool fileAccess = std::find(kFileAccessErrors.begin(), kFileAccessErrors.end(), error) !=
                          kFileAccessErrors.end();
  return fileAccess ? PictureFailure::kUnreadable : PictureFailure::kDamaged;
}

std::optional<int> PictureFailureTextNumber(PictureFailure failure) {
  switch (failure) {
    case PictureFailure::kTooLarge:
      return kPictureTooLargeText;
    case PictureFailure::kDamaged:
      return kPictureDamagedText;
    case PictureFailure::kOutOfMemory:
      return kPictureMemoryText;
    case PictureFailure::kUnreadable:
      return std::nullopt;
  }
  return kPictureDamagedText;
}

}  // namespace tessaroxa::sealmodel
