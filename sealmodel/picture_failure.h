// Why a picture from outside did not load, told by the code the picture library leaves
// as the thread's last error right after a failed load call, and the "MESSAGE_BOX" text
// that says it. The codes are the platform's numbers, spelled out here so the rule
// builds and is tested without the platform's headers.
#pragma once

#include <cstdint>
#include <optional>

namespace tessaroxa::sealmodel {

inline constexpr std::uint32_t kErrorFileTooLarge = 223;   // beyond the picture limit
inline constexpr std::uint32_t kErrorNotEnoughMemory = 8;  // no memory for the bitmap
inline constexpr std::uint32_t kErrorOutOfMemory = 14;     // the same, as other calls say it

enum class PictureFailure {
  kTooLarge,     // larger than the program can load
  kDamaged,      // damaged, or not a picture the program can read
  kOutOfMemory,  // too little memory left for it
  kUnreadable,   // the file itself could not be read: the system says why
};

// A code the loader is not known to give (0 among them) counts as a damaged picture:
// the system's text for a stray code would send the operator after the wrong cause.
PictureFailure PictureFailureOf(std::uint32_t error);

// The "MESSAGE_BOX" entry that names the failure; none for an unreadable file, whose
// reason is the system's own text for the code.
inline constexpr int kPictureTooLargeText = 25;
inline constexpr int kPictureDamagedText = 26;
inline constexpr int kPictureMemoryText = 27;
std::optional<int> PictureFailureTextNumber(PictureFailure failure);

}  // namespace tessaroxa::sealmodel
