// Private to the raster compiler: the ways it reads the rows of a job. Each hands out a
// row as a view that finds the outermost burnable pixels of the row and, along a stretch
// of it, every pixel whose burn state differs from its neighbour's. The views over stored rows give
// 64-bit words of burnable pixels, pixel 64k + i in bit 63 - i of word k, with no bit set past the
// width; a mirrored view reads such a row from its other end.
#pragma once

#include <algorithm>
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

// Calls emit(p) for every pixel p from first up to last whose burn state differs from
// that of the pixel before it, the pixel before first counting as not burnable. Row
// gives words of burnable pixels and skips uniform words. A word's switches are found
// together: the word against itself moved by one pixel.
template <class Row, class Emit>
void ForEachSwitchForward(const Row& row, std::int32_t first, std::int32_t last, Emit&& emit) {
  if (first > last) return;
  constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
  const std::int32_t end = last / 64;
  std::int32_t k = first / 64;
  std::uint64_t mask = ~std::uint64_t{0} >> (first % 64);
  std::uint64_t before = 0;  // the pixel before the word, in bit 63
  for (;;) {
    if (k == end) mask &= ~std::uint64_t{0} << (63 - last % 64);
    const std::uint64_t word = row.Word(k) & mask;
    for (std::uint64_t switches = (word ^ (word >> 1 | before)) & mask; switches != 0;) {
      const int bit = std::countl_zero(switches);
      emit(k * 64 + bit);
      switches ^= kTop >> bit;
    }
    if (k == end) return;
    before = word << 63;
    mask = ~std::uint64_t{0};
    k = row.SkipForward(k + 1, end, before != 0);
    if (k > end) return;
  }
}

// The same from last down to first: every pixel whose burn state differs from that of
// the pixel after it, the pixel after last counting as not burnable.
template <class Row, class Emit>
void ForEachSwitchBackward(const Row& row, std::int32_t last, std::int32_t first, Emit&& emit) {
  if (first > last) return;
  const std::int32_t end = first / 64;
  std::int32_t k = last / 64;
  std::uint64_t mask = ~std::uint64_t{0} << (63 - last % 64);
  std::uint64_t after = 0;  // the pixel after the word, in bit 0
  for (;;) {
    if (k == end) mask &= ~std::uint64_t{0} >> (first % 64);
    const std::uint64_t word = row.Word(k) & mask;
    for (std::uint64_t switches = (word ^ (word << 1 | after)) & mask; switches != 0;
         switches &= switches - 1) {
      emit(k * 64 + 63 - std::countr_zero(switches));
    }
    if (k == end) return;
    after = word >> 63;
    mask = ~std::uint64_t{0};
    k = row.SkipBackward(k - 1, end, after != 0);
    if (k < end) return;
  }
}

// One row of a job picture. Whole words of pixels are compared as they lie in memory,
// so blank stretches cost one load and one compare per 64 pixels.
class PictureRow {
 public:
  PictureRow(const std::uint8_t* bytes, std::size_t stride, std::int32_t width,
             std::uint64_t invert)
      : bytes_(bytes),
        stride_(stride),
        invert_(invert),
        full_words_(width / 64),
        words_(WordCount(width)),
        last_mask_(LastWordMask(width)) {}

  std::uint64_t Word(std::int32_t k) const {
    if (k < full_words_) return __builtin_bswap64(Load(k) ^ invert_);
    return PartialWord(k);
  }

  // Words from k up to last (or down to first) whose pixels all burn, or all do not:
  // returns the first word that is not such a whole word. Most of a job picture is such
  // words, so they are compared four at a time.
  std::int32_t SkipForward(std::int32_t k, std::int32_t last, bool burning) const {
    const std::uint64_t uniform = burning ? ~invert_ : invert_;
    const std::int32_t end = std::min(last, full_words_ - 1);
    while (k + 3 <= end && Differing(k, uniform) == 0) k += 4;
    while (k <= end && Load(k) == uniform) ++k;
    return k;
  }
  std::int32_t SkipBackward(std::int32_t k, std::int32_t first, bool burning) const {
    if (k >= full_words_) return k;
    const std::uint64_t uniform = burning ? ~invert_ : invert_;
    while (k - 3 >= first && Differing(k - 3, uniform) == 0) k -= 4;
    while (k >= first && Load(k) == uniform) --k;
    return k;
  }

  // The leftmost and rightmost burnable pixels; -1 when there is none.
  std::int32_t Leftmost() const {
    const std::int32_t k = SkipForward(0, words_ - 1, false);
    if (k >= words_) return -1;
    const std::uint64_t word = Word(k);
    return word != 0 ? k * 64 + std::countl_zero(word) : -1;
  }

  std::int32_t Rightmost() const {
    std::int32_t k = words_ - 1;
    if (k >= full_words_) {
      if (const std::uint64_t word = PartialWord(k)) return k * 64 + 63 - std::countr_zero(word);
      --k;
    }
    k = SkipBackward(k, 0, false);
    return k >= 0 ? k * 64 + 63 - std::countr_zero(Word(k)) : -1;
  }

  template <class Emit>
  void ForEachSwitchForward(std::int32_t first, std::int32_t last, Emit&& emit) const {
    jobcompiler::ForEachSwitchForward(*this, first, last, emit);
  }
  template <class Emit>
  void ForEachSwitchBackward(std::int32_t last, std::int32_t first, Emit&& emit) const {
    jobcompiler::ForEachSwitchBackward(*this, last, first, emit);
  }

 private:
  std::uint64_t Load(std::int32_t k) const {
    std::uint64_t raw;
    std::memcpy(&raw, bytes_ + static_cast<std::size_t>(k) * 8, 8);
    return raw;
  }

  // The bits that differ from uniform in words k to k + 3.
  std::uint64_t Differing(std::int32_t k, std::uint64_t uniform) const {
    return (Load(k) ^ uniform) | (Load(k + 1) ^ uniform) | (Load(k + 2) ^ uniform) |
           (Load(k + 3) ^ uniform);
  }

  // The last word of a row: it may end 4 bytes in (rows are padded to 4 bytes only) and
  // its bits past the width are padding.
  std::uint64_t PartialWord(std::int32_t k) const {
    std::uint64_t raw;
    if (static_cast<std::size_t>(k) * 8 + 8 <= stride_) {
      raw = __builtin_bswap64(Load(k));
    } else {
      std::uint32_t half;
      std::memcpy(&half, bytes_ + static_cast<std::size_t>(k) * 8, 4);
      raw = std::uint64_t{__builtin_bswap32(half)} << 32;
    }
    return (raw ^ invert_) & last_mask_;
  }

  const std::uint8_t* bytes_;
  std::size_t stride_;
  std::uint64_t invert_;
  std::int32_t full_words_;
  std::int32_t words_;
  std::uint64_t last_mask_;
};

// A row read from its other end: pixel x of the view is pixel width - 1 - x of the row,
// so a walk forward is the row's walk backward. Nothing is reversed in memory.
template <class Row>
class MirroredRow {
 public:
  MirroredRow(const Row& row, std::int32_t width) : row_(row), last_(width - 1) {}

  std::int32_t Leftmost() const { return Mirror(row_.Rightmost()); }
  std::int32_t Rightmost() const { return Mirror(row_.Leftmost()); }
  template <class Emit>
  void ForEachSwitchForward(std::int32_t first, std::int32_t last, Emit&& emit) const {
    row_.ForEachSwitchBackward(last_ - first, last_ - last,
                               [&](std::int32_t p) { emit(last_ - p); });
  }
  template <class Emit>
  void ForEachSwitchBackward(std::int32_t last, std::int32_t first, Emit&& emit) const {
    row_.ForEachSwitchForward(last_ - last, last_ - first,
                              [&](std::int32_t p) { emit(last_ - p); });
  }

 private:
  std::int32_t Mirror(std::int32_t x) const { return x < 0 ? x : last_ - x; }

  Row row_;
  std::int32_t last_;
};

// Rows of a job picture (bottom row first in memory, 0 black), read from the top or,
// bottom_up, from the bottom, and mirrored or not: the turns that need no transposition.
// Burnable pixels are the black ones with grave set and the white ones otherwise.
template <bool kMirrored>
class PictureRows {
 public:
  PictureRows(const JobPicture& picture, bool grave, bool bottom_up)
      : width_(picture.Width),
        height_(picture.Height),
        stride_(RowStride(picture.Width)),
        bits_(picture.Bits.data()),
        invert_(grave ? ~std::uint64_t{0} : 0),
        bottom_up_(bottom_up) {}

  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }

  auto Row(std::int32_t row) const {
    const std::int32_t stored = bottom_up_ ? row : height_ - 1 - row;
    const PictureRow view(bits_ + static_cast<std::size_t>(stored) * stride_, stride_, width_,
                          invert_);
    if constexpr (kMirrored) {
      return MirroredRow<PictureRow>(view, width_);
    } else {
      return view;
    }
  }

 private:
  std::int32_t width_;
  std::int32_t height_;
  std::size_t stride_;
  const std::uint8_t* bits_;
  std::uint64_t invert_;
  bool bottom_up_;
};

// A row held as words of burnable pixels.
class WordRow {
 public:
  explicit WordRow(const std::vector<std::uint64_t>& words) : words_(words) {}

  std::uint64_t Word(std::int32_t k) const { return words_[static_cast<std::size_t>(k)]; }

  std::int32_t SkipForward(std::int32_t k, std::int32_t last, bool burning) const {
    const std::uint64_t uniform = burning ? ~std::uint64_t{0} : 0;
    while (k <= last && Word(k) == uniform) ++k;
    return k;
  }
  std::int32_t SkipBackward(std::int32_t k, std::int32_t first, bool burning) const {
    const std::uint64_t uniform = burning ? ~std::uint64_t{0} : 0;
    while (k >= first && Word(k) == uniform) --k;
    return k;
  }

  std::int32_t Leftmost() const {
    for (std::size_t k = 0; k < words_.size(); ++k) {
      if (words_[k]) return static_cast<std::int32_t>(k * 64) + std::countl_zero(words_[k]);
    }
    return -1;
  }

  std::int32_t Rightmost() const {
    for (std::size_t k = words_.size(); k-- > 0;) {
      if (words_[k]) return static_cast<std::int32_t>(k * 64) + 63 - std::countr_zero(words_[k]);
    }
    return -1;
  }

  template <class Emit>
  void ForEachSwitchForward(std::int32_t first, std::int32_t last, Emit&& emit) const {
    jobcompiler::ForEachSwitchForward(*this, first, last, emit);
  }
  template <class Emit>
  void ForEachSwitchBackward(std::int32_t last, std::int32_t first, Emit&& emit) const {
    jobcompiler::ForEachSwitchBackward(*this, last, first, emit);
  }

 private:
  const std::vector<std::uint64_t>& words_;
};

// Rows given as the x positions of their black pixels, each row built white and its
// pixels made black when it is read. At most two rows are held at a time: the scans
// walk down the rows and the line writer reads the row it stands on. A row view stays
// valid until two other rows have been read.
class ListedRows {
 public:
  ListedRows(std::int32_t width, const std::vector<std::vector<std::int32_t>>& rows, bool grave)
      : width_(width), rows_(rows), grave_(grave) {}

  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return static_cast<std::int32_t>(rows_.size()); }

  WordRow Row(std::int32_t row) const { return WordRow(Built(row)); }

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
