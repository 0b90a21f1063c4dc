// Private to the raster compiler: the job picture mirrored and turned as the job asks,
// read as the compile walks down its rows. Nothing is turned ahead: a mirrored row is
// searched from its other end, the half turn reads the rows from the bottom, and the
// quarter turns transpose bands of kBandColumns columns into turned rows when the
// compile first reads them, two bands held at a time. The pixel mapping, y counted from the top:
//   turn 1 moves (x, y) to (height - 1 - y, x), clockwise as seen on screen;
//   turn 2 moves it to (y, width - 1 - x), counter-clockwise;
//   turn 3 moves it to (width - 1 - x, height - 1 - y), a half turn;
// turns 1 and 2 exchange width and height; the mirror (x to width - 1 - x) comes first.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "jobcompiler/job_picture.h"
#include "jobcompiler/raster_rows.h"

namespace tessaroxa::jobcompiler {

// Columns turned at a time: 64 bytes of every stored row, a whole cache line, so that a
// band reads the picture once, in order.
inline constexpr std::int32_t kBandColumns = 512;

// Bytes of a turned row: whole words, so that every word of a turned row is stored
// whole, the last one too.
inline std::size_t TurnedRowStride(std::int32_t height) {
  return static_cast<std::size_t>(WordCount(height)) * 8;
}

// The columns of a band (those below the picture's width) as rows of
// TurnedRowStride(height) bytes in the layout of a picture row: turned row j is column
// kBandColumns band + j, its pixel s the pixel of stored row s (the bottom row first).
void TransposeColumnBand(const JobPicture& picture, std::int32_t band,
                         std::vector<std::uint8_t>& rows);

// The rows of a picture turned a quarter: row j is the picture's column j, or column
// width - 1 - j when right_first; its pixels run from the bottom row up, or with
// kMirrored from the top row down. A row view stays valid until rows of two other bands
// have been read.
template <bool kMirrored>
class TurnedRows {
 public:
  TurnedRows(const JobPicture& picture, bool grave, bool right_first)
      : picture_(picture),
        stride_(TurnedRowStride(picture.Height)),
        invert_(grave ? ~std::uint64_t{0} : 0),
        right_first_(right_first) {}

  std::int32_t Width() const { return picture_.Height; }
  std::int32_t Height() const { return picture_.Width; }

  auto Row(std::int32_t row) const {
    const std::int32_t column = right_first_ ? picture_.Width - 1 - row : row;
    const PictureRow view(BandRow(column), stride_, picture_.Height, invert_);
    if constexpr (kMirrored) {
      return MirroredRow<PictureRow>(view, picture_.Height);
    } else {
      return view;
    }
  }

 private:
  struct Band {
    std::int32_t index = -1;
    std::vector<std::uint8_t> rows;
  };

  const std::uint8_t* BandRow(std::int32_t column) const {
    const std::int32_t index = column / kBandColumns;
    const std::size_t offset = static_cast<std::size_t>(column % kBandColumns) * stride_;
    for (const Band& band : bands_) {
      if (band.index == index) return band.rows.data() + offset;
    }
    Band& band = bands_[next_band_];
    next_band_ ^= 1;
    band.index = -1;  // stays unused should the transposition throw
    TransposeColumnBand(picture_, index, band.rows);
    band.index = index;
    return band.rows.data() + offset;
  }

  const JobPicture& picture_;
  std::size_t stride_;
  std::uint64_t invert_;
  bool right_first_;
  mutable std::array<Band, 2> bands_;
  mutable int next_band_ = 0;
};

// Calls use(rows) with the rows of the picture as the turn (0-3) and mirror give them,
// from the top, and answers what it answers.
template <class Use>
auto WithTurnedRows(const JobPicture& picture, bool grave, std::int32_t turns, bool mirror,
                    Use&& use) {
  switch (turns) {
    case 1:  // row j is column j, or after the mirror column width - 1 - j
      return use(TurnedRows<false>(picture, grave, mirror));
    case 2:  // row j is column width - 1 - j, or after the mirror column j; from the top
      return use(TurnedRows<true>(picture, grave, !mirror));
    case 3:  // rows from the bottom, each from its right end unless mirrored as well
      return mirror ? use(PictureRows<false>(picture, grave, true))
                    : use(PictureRows<true>(picture, grave, true));
    default:
      return mirror ? use(PictureRows<true>(picture, grave, false))
                    : use(PictureRows<false>(picture, grave, false));
  }
}

}  // namespace tessaroxa::jobcompiler
