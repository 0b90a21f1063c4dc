// The one limit on pictures that come from outside (files, streams, resources and
// the previews inside documents), and the reasons a picture is refused.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tessaroxa::imaging {

// The most pixels a picture from outside may have. An A4 page scanned at 600 dpi
// (4960 x 7016, 34.8 million pixels) fits. The shipped program is 32-bit: 2 GB of
// address space for everything, of which the largest free block after start-up is
// far smaller. At its widest (32 bits a pixel) such a picture takes 140 MB; loading
// holds it at most three times (the decoded pixels, the DIB section, the 24-bit copy a
// document keeps), drawing and saving once or twice more, so the program keeps more
// than half of its address space whatever the picture.
inline constexpr std::uint64_t kMaxPicturePixels = 35'000'000;

// The most bytes a bitmap of such a picture takes: rows padded to 4 bytes never need
// more than 4 bytes a pixel, whatever the depth.
inline constexpr std::size_t kMaxPictureBytes = std::size_t{kMaxPicturePixels} * 4;

// The largest picture file or stream read whole: a picture within the limit stored
// without compression at the widest pixel a supported kind has (16-bit RGBA, 8 bytes),
// plus room for headers, palettes and chunks.
inline constexpr std::int64_t kMaxPictureFileBytes =
    std::int64_t{kMaxPicturePixels} * 8 + (std::int64_t{1} << 20);

// Why a picture was not loaded.
enum class PictureError {
  kNone,
  kTooLarge,  // the declared picture is beyond the limit
  kDamaged,   // damaged, of no known kind, or its decoding was stopped
  kNoMemory,  // an allocation failed
};

// What a decoder answers: true when the picture decoded, else the reason.
class PictureResult {
 public:
  constexpr PictureResult(PictureError error) : error_(error) {}  // NOLINT: a reason converts
  constexpr explicit operator bool() const { return error_ == PictureError::kNone; }
  constexpr PictureError error() const { return error_; }

 private:
  PictureError error_;
};

// Whether width x height pixels are within kMaxPicturePixels; false for an empty side.
bool WithinPictureLimit(std::uint64_t width, std::uint64_t height);

// kNone when a decoder may allocate a picture of width x height at `bits_per_pixel`:
// kDamaged for an empty side or an unknown depth, kTooLarge beyond kMaxPicturePixels
// or when its padded rows take more than `max_bytes`.
PictureError CheckPictureSize(std::uint64_t width, std::uint64_t height, int bits_per_pixel,
                              std::size_t max_bytes = kMaxPictureBytes);

}  // namespace tessaroxa::imaging
