// Private to the raster compiler: the two ways it reads the rows of a job. Both give a
// row as 64-bit words of burnable pixels, pixel 64k + i in bit 63 - i of word k, and no
// bit set past the width.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "jobcompiler/job_picture.h"

namespace tessaroxa::jobcompiler {

static_assert(std::endian::native == std::endian::little,
              "the row words are assembled from little-endian loads");

inline std::int32_t WordCount(std::int32_t width) { return (width + 63) / 64; }

// Mask of the pixels of the last word of a row.
inline std::uint64_t LastWordMask(std::int32_t width) {
  const int used = width % 64;
  return used == 0 ? ~std::uint64_t{0} : ~std::uint64_t{0} << (64 - used);
}

// Rows of a job picture (bottom row first in memory, 0 black). Burnable pixels are the
// black ones with grave set and the white ones otherwise.
class PictureRows {
 public:
  PictureRows(const JobPicture& picture, bool grave)
      : width_(picture.Width),
        height_(picture.Height),
        stride_(RowStride(picture.Width)),
        bits_(picture.Bits.data()),
        invert_(grave ? ~std::uint64_t{0} : 0),
        last_word_(WordCount(picture.Width) - 1),
        last_mask_(LastWordMask(picture.Width)) {}

  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }

  std::uint64_t Word(std::int32_t row, std::int32_t k) const {
    const std::uint8_t* bytes = bits_ + static_cast<std::size_t>(height_ - 1 - row) * stride_ +
                                static_cast<std::size_t>(k) * 8;
    std::uint64_t raw;
    if (static_cast<std::size_t>(k) * 8 + 8 <= stride_) {
      std::memcpy(&raw, bytes, 8);
      raw = __builtin_bswap64(raw);
    } else {  // the row ends 4 bytes into this word
      std::uint32_t half;
      std::memcpy(&half, bytes, 4);
      raw = std::uint64_t{__builtin_bswap32(half)} << 32;
    }
    raw ^= invert_;
    return k == last_word_ ? raw & last_mask_ : raw;
  }

 private:
  std::int32_t width_;
  std::int32_t height_;
  std::size_t stride_;
  const std::uint8_t* bits_;
  std::uint64_t invert_;
  std::int32_t last_word_;
  std::uint64_t last_mask_;
};

// Rows given as the x positions of their black pixels, each row built white and its
// pixels made black when it is read. At most two rows are held at a time: the scans
// walk down the rows and the line writer reads the row it stands on.
class ListedRows {
 public:
  ListedRows(std::int32_t width, const std::vector<std::vector<std::int32_t>>& rows, bool grave)
      : width_(width), rows_(rows), grave_(grave) {}

  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return static_cast<std::int32_t>(rows_.size()); }

  std::uint64_t Word(std::int32_t row, std::int32_t k) const { return Built(row)[k]; }

 private:
  struct Slot {
    std::int32_t row = -1;
    std::vector<std::uint64_t> words;
  };

  const std::vector<std::uint64_t>& Built(std::int32_t row) const {
    for (const Slot& slot : slots_) {
      if (slot.row == row) return slot.words;
    }
    Slot& slot = slots_[next_slot_];
    next_slot_ ^= 1;
    Build(row, slot);
    return slot.words;
  }

  void Build(std::int32_t row, Slot& slot) const {
    const std::int32_t count = WordCount(width_);
    slot.row = row;
    slot.words.assign(static_cast<std::size_t>(count), grave_ ? 0 : ~std::uint64_t{0});
    if (!grave_) slot.words.back() &= LastWordMask(width_);
    for (const std::int32_t x : rows_[static_cast<std::size_t>(row)]) {
      if (x < 0 || x >= width_) continue;  // outside the drawing: nothing to burn there
      const std::uint64_t bit = std::uint64_t{1} << (63 - x % 64);
      if (grave_) {
        slot.words[static_cast<std::size_t>(x / 64)] |= bit;
      } else {
        slot.words[static_cast<std::size_t>(x / 64)] &= ~bit;
      }
    }
  }

  std::int32_t width_;
  const std::vector<std::vector<std::int32_t>>& rows_;
  bool grave_;
  mutable std::array<Slot, 2> slots_;
  mutable int next_slot_ = 0;
};

}  // namespace tessaroxa::jobcompiler
