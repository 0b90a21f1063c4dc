#include "jobcompiler/picture_transform.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace tessaroxa::jobcompiler {
namespace {

// Rows are handled in bands of 8 for the quarter turns: an 8 x 8 block of pixels is one
// 64-bit word.
constexpr std::int32_t kBand = 8;

// Pixels in order in a 64-bit word: the row's bytes loaded big-endian, so that the
// leftmost pixel is the highest bit. A row ends 4 bytes into its last word when its
// stride is not a multiple of 8.
std::uint64_t LoadPixels(const std::uint8_t* row, std::size_t stride, std::size_t k) {
  std::uint64_t raw = 0;
  std::memcpy(&raw, row + k * 8, std::min<std::size_t>(8, stride - k * 8));
  return __builtin_bswap64(raw);
}

void StorePixels(std::uint8_t* row, std::size_t stride, std::size_t k, std::uint64_t pixels) {
  const std::uint64_t raw = __builtin_bswap64(pixels);
  std::memcpy(row + k * 8, &raw, std::min<std::size_t>(8, stride - k * 8));
}

std::uint64_t ReverseBits(std::uint64_t x) {
  x = __builtin_bswap64(x);
  x = ((x >> 1) & 0x5555555555555555ull) | ((x & 0x5555555555555555ull) << 1);
  x = ((x >> 2) & 0x3333333333333333ull) | ((x & 0x3333333333333333ull) << 2);
  return ((x >> 4) & 0x0F0F0F0F0F0F0F0Full) | ((x & 0x0F0F0F0F0F0F0F0Full) << 4);
}

// Writes the mirror image of a row of width pixels; source and target may be the same
// row. Reversing the row's words puts pixel x at bit padding + width - 1 - x, where
// padding is what the words hold past the width, so the reversed words are shifted left
// by the padding. A word of 64 pixels costs a few operations, white and black alike.
void MirrorRow(const std::uint8_t* source, std::uint8_t* target, std::size_t stride,
               std::int32_t width, std::vector<std::uint64_t>& reversed) {
  const auto words = static_cast<std::size_t>(width + 63) / 64;
  reversed.resize(words + 1);
  for (std::size_t k = 0; k < words; ++k) {
    reversed[words - 1 - k] = ReverseBits(LoadPixels(source, stride, k));
  }
  reversed[words] = 0;
  const unsigned padding = static_cast<unsigned>(words * 64 - static_cast<std::size_t>(width));
  for (std::size_t k = 0; k < words; ++k) {
    const std::uint64_t pixels =
        padding == 0 ? reversed[k] : (reversed[k] << padding) | (reversed[k + 1] >> (64 - padding));
    StorePixels(target, stride, k, pixels);
  }
}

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

// Target row j, bit k = source row k, bit j, where the source rows are taken in the
// order given by source_row(k); target_row(j) gives the target's rows, which are
// source height pixels wide, one for each source column. Bands of 64 source rows are
// turned at a time, so that each target row receives 8 bytes at once.
template <class SourceRow, class TargetRow>
bool Transpose(const JobPicture& source, SourceRow source_row, TargetRow target_row,
               CompileProgress& progress) {
  const std::int32_t width = source.Width;
  const std::int32_t height = source.Height;
  const std::int32_t columns = (width + 7) / 8;
  std::array<const std::uint8_t*, kBand * kBand> rows{};
  for (std::int32_t band = 0; band < height; band += kBand * kBand) {
    const std::int32_t band_rows = std::min(kBand * kBand, height - band);
    const std::int32_t blocks = (band_rows + kBand - 1) / kBand;
    for (std::int32_t t = 0; t < band_rows; ++t) rows[t] = source_row(band + t);
    const auto target_byte = static_cast<std::size_t>(band / kBand);
    for (std::int32_t column = 0; column < columns; ++column) {
      // turned[u] gathers the bytes of target row column * 8 + u, one per block.
      std::array<std::array<std::uint8_t, kBand>, kBand> turned;
      for (std::int32_t block_index = 0; block_index < blocks; ++block_index) {
        std::uint64_t block = 0;
        for (std::int32_t t = block_index * kBand; t < (block_index + 1) * kBand; ++t) {
          block = (block << 8) | (t < band_rows ? rows[t][column] : 0xFF);
        }
        // All white or all black bytes stay whole.
        if (block != 0 && block != ~std::uint64_t{0}) block = TransposeBlock(block);
        for (std::int32_t u = 0; u < kBand; ++u) {
          turned[u][block_index] = static_cast<std::uint8_t>(block >> (56 - 8 * u));
        }
      }
      const std::int32_t first = column * 8;
      const std::int32_t count = std::min(kBand, width - first);
      for (std::int32_t u = 0; u < count; ++u) {
        std::memcpy(target_row(first + u) + target_byte, turned[u].data(),
                    static_cast<std::size_t>(blocks));
      }
    }
    if (!progress.Advance(band_rows)) return false;
  }
  return true;
}

JobPicture MakeTurnedPicture(std::int32_t width, std::int32_t height) {
  const std::size_t stride = RowStride(width);
  if (static_cast<std::size_t>(height) > SIZE_MAX / stride) throw std::bad_alloc();
  return {width, height,
          std::vector<std::uint8_t>(stride * static_cast<std::size_t>(height), 0xFF)};
}

// In place: rows y and height - 1 - y trade places, each mirrored.
bool HalfTurn(JobPicture& picture, CompileProgress& progress) {
  const std::size_t stride = RowStride(picture.Width);
  std::vector<std::uint8_t> top(stride);
  std::vector<std::uint64_t> scratch;
  for (std::int32_t y = 0, partner = picture.Height - 1; y <= partner; ++y, --partner) {
    std::memcpy(top.data(), TopRow(picture, y), stride);
    MirrorRow(TopRow(picture, partner), TopRow(picture, y), stride, picture.Width, scratch);
    if (partner != y)
      MirrorRow(top.data(), TopRow(picture, partner), stride, picture.Width, scratch);
    if (!progress.Advance(partner != y ? 2 : 1)) return false;
  }
  return true;
}

bool QuarterTurn(JobPicture& picture, bool clockwise, CompileProgress& progress) {
  JobPicture turned = MakeTurnedPicture(picture.Height, picture.Width);
  const std::size_t source_stride = RowStride(picture.Width);
  const std::uint8_t* source_bits = picture.Bits.data();
  const std::int32_t source_height = picture.Height;
  auto stored_row = [&](std::int32_t k) {
    return source_bits + static_cast<std::size_t>(k) * source_stride;
  };
  auto top_row = [&](std::int32_t k) { return stored_row(source_height - 1 - k); };
  bool done;
  if (clockwise) {
    // New pixel (x, y) is old pixel (y, height - 1 - x): old rows in stored (bottom
    // first) order become the bits of the new rows from the top.
    done = Transpose(
        picture, stored_row, [&](std::int32_t j) { return TopRow(turned, j); }, progress);
  } else {
    // New pixel (x, y) is old pixel (width - 1 - y, x).
    const std::int32_t last = turned.Height - 1;
    done = Transpose(
        picture, top_row, [&](std::int32_t j) { return TopRow(turned, last - j); }, progress);
  }
  if (done) picture = std::move(turned);
  return done;
}

}  // namespace

bool MirrorPicture(JobPicture& picture, CompileProgress& progress) {
  const std::size_t stride = RowStride(picture.Width);
  std::vector<std::uint64_t> scratch;
  for (std::int32_t y = 0; y < picture.Height; ++y) {
    std::uint8_t* bits = TopRow(picture, y);
    MirrorRow(bits, bits, stride, picture.Width, scratch);
    if (!progress.Advance(1)) return false;
  }
  return true;
}

bool RotatePicture(JobPicture& picture, std::int32_t quarter_turns, CompileProgress& progress) {
  switch (quarter_turns) {
    case 1:
      return QuarterTurn(picture, true, progress);
    case 2:
      return QuarterTurn(picture, false, progress);
    case 3:
      return HalfTurn(picture, progress);
    default:
      return true;
  }
}

}  // namespace tessaroxa::jobcompiler
