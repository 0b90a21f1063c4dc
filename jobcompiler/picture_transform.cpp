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

constexpr std::array<std::uint8_t, 256> MakeReversedBytes() {
  std::array<std::uint8_t, 256> table{};
  for (unsigned value = 0; value < 256; ++value) {
    unsigned reversed = 0;
    for (unsigned bit = 0; bit < 8; ++bit) {
      if (value & (1u << bit)) reversed |= 0x80u >> bit;
    }
    table[value] = static_cast<std::uint8_t>(reversed);
  }
  return table;
}
constexpr std::array<std::uint8_t, 256> kReversedBytes = MakeReversedBytes();

// Writes the mirror image of a row of width pixels. Reversing all stride * 8 bits puts
// pixel x at bit padding + width - 1 - x, so the reversed row is shifted left by the
// padding. Whole bytes go through the table, so white and black runs cost one lookup.
void MirrorRow(const std::uint8_t* source, std::uint8_t* target, std::size_t stride,
               std::int32_t width, std::vector<std::uint8_t>& reversed) {
  reversed.resize(stride + 1);
  for (std::size_t j = 0; j < stride; ++j) reversed[j] = kReversedBytes[source[stride - 1 - j]];
  reversed[stride] = 0xFF;
  const std::size_t padding = stride * 8 - static_cast<std::size_t>(width);
  const std::size_t skip = padding / 8;
  const unsigned shift = static_cast<unsigned>(padding % 8);
  for (std::size_t j = 0; j < stride; ++j) {
    const std::size_t from = j + skip;
    if (from >= stride) {
      target[j] = 0xFF;
    } else if (shift == 0) {
      target[j] = reversed[from];
    } else {
      target[j] = static_cast<std::uint8_t>((reversed[from] << shift) |
                                            (reversed[from + 1] >> (8 - shift)));
    }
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
  std::vector<std::uint8_t> scratch;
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
  std::vector<std::uint8_t> row(stride);
  std::vector<std::uint8_t> scratch;
  for (std::int32_t y = 0; y < picture.Height; ++y) {
    std::uint8_t* bits = TopRow(picture, y);
    std::memcpy(row.data(), bits, stride);
    MirrorRow(row.data(), bits, stride, picture.Width, scratch);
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
