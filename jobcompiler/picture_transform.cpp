#include "jobcompiler/picture_transform.h"

#include <algorithm>
#include <cstring>

namespace tessaroxa::jobcompiler {
namespace {

constexpr std::uint64_t kWhite = ~std::uint64_t{0};
// Groups of eight rows read ahead.
constexpr std::int32_t kPrefetchGroups = 8;

// Transposes an 8 x 8 block held as 8 bytes, row 0 in the highest byte and column 0 in
// the highest bit of each byte: afterwards byte u holds column u.
std::uint64_t TransposeBlock(std::uint64_t x) {
  std::uint64_t t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAull;
  x ^= t ^ (t << 7);
  t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCull;
  x ^= t ^ (t << 14);
  t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0ull;
  x ^= t ^ (t << 28);
  return x;
}

std::uint64_t LoadWord(const std::uint8_t* at) {
  std::uint64_t raw;
  std::memcpy(&raw, at, 8);
  return __builtin_bswap64(raw);
}

// Turns word w (leftmost pixel in the highest bit) of eight stored rows: turned row u of
// the word receives bit i of its byte from row i. target is that byte of the word's
// first turned row; the word gives word_rows turned rows.
void TurnWord(const std::uint64_t (&w)[8], std::int32_t word_rows, std::uint8_t* target,
              std::size_t stride) {
  std::uint64_t all_white = kWhite, any_white = 0;
  for (const std::uint64_t word : w) {
    all_white &= word;
    any_white |= word;
  }
  if (all_white == kWhite) return;
  for (std::int32_t b = 0; b * 8 < word_rows; ++b) {
    const int shift = 56 - 8 * b;
    if ((all_white >> shift & 0xFF) == 0xFF) continue;
    std::uint64_t block = 0;  // all black unless some pixel of the byte is white
    if ((any_white >> shift & 0xFF) != 0) {
      for (const std::uint64_t word : w) block = block << 8 | (word >> shift & 0xFF);
      block = TransposeBlock(block);
    }
    std::uint8_t* row = target + static_cast<std::size_t>(b) * 8 * stride;
    const std::int32_t count = std::min(8, word_rows - b * 8);
    for (std::int32_t u = 0; u < count; ++u) {
      row[static_cast<std::size_t>(u) * stride] = static_cast<std::uint8_t>(block >> (56 - 8 * u));
    }
  }
}

}  // namespace

// Eight stored rows at a time: each of their words in the band gives 64 turned rows one
// byte. Blank stretches are the rule in a job picture, so an all-white word costs a
// load, and all-white or all-black bytes are not transposed. Rows are asked for ahead:
// the band walks the picture across its rows, an order the processor does not foresee.
void TransposeColumnBand(const JobPicture& picture, std::int32_t band,
                         std::vector<std::uint8_t>& rows) {
  const std::size_t source_stride = RowStride(picture.Width);
  const std::size_t stride = RowStride(picture.Height);
  const std::int32_t first = band * kBandColumns;
  const std::int32_t turned = std::min(kBandColumns, picture.Width - first);
  rows.assign(static_cast<std::size_t>(turned) * stride, 0xFF);
  const std::int32_t band_words = (turned + 63) / 64;
  const std::uint8_t* bits = picture.Bits.data() + static_cast<std::size_t>(first) / 8;
  const auto row_at = [&](std::int32_t stored) {
    return bits + static_cast<std::size_t>(stored) * source_stride;
  };
  const auto word_rows = [&](std::int32_t k) { return std::min(64, turned - k * 64); };
  const auto target = [&](std::int32_t k, std::int32_t group) {
    return rows.data() + static_cast<std::size_t>(k) * 64 * stride +
           static_cast<std::size_t>(group);
  };
  // Before the group of the last row, a row's last word may be read whole even where the
  // row ends 4 bytes in: the bytes after it are the next row's, past the width here.
  const std::int32_t whole_groups = (picture.Height - 1) / 8;
  std::uint64_t w[8];
  for (std::int32_t group = 0; group < whole_groups; ++group) {
    const std::int32_t ahead = (group + kPrefetchGroups) * 8;
    for (std::int32_t i = 0; i < 8 && ahead + i < picture.Height; ++i) {
      __builtin_prefetch(row_at(ahead + i));
      __builtin_prefetch(row_at(ahead + i) + 63);
    }
    const std::uint8_t* at = row_at(group * 8);
    for (std::int32_t k = 0; k < band_words; ++k) {
      for (std::size_t i = 0; i < 8; ++i) w[i] = LoadWord(at + i * source_stride + k * 8);
      TurnWord(w, word_rows(k), target(k, group), stride);
    }
  }
  // The last group: rows past the height are white, and the last row may end 4 bytes
  // into its last word.
  const std::size_t left_in_row = source_stride - static_cast<std::size_t>(first) / 8;
  for (std::int32_t k = 0; k < band_words; ++k) {
    for (std::int32_t i = 0; i < 8; ++i) {
      const std::int32_t stored = whole_groups * 8 + i;
      w[i] = kWhite;
      if (stored >= picture.Height) continue;
      std::uint64_t raw = kWhite;
      std::memcpy(&raw, row_at(stored) + k * 8,
                  std::min<std::size_t>(8, left_in_row - static_cast<std::size_t>(k) * 8));
      w[i] = __builtin_bswap64(raw);
    }
    TurnWord(w, word_rows(k), target(k, whole_groups), stride);
  }
}

}  // namespace tessaroxa::jobcompiler
