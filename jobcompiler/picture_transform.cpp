#include "jobcompiler/picture_transform.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

namespace tessaroxa::jobcompiler {
namespace {

// Rows and columns of a block turned at once: a word of each of 64 rows gives a word of
// each of 64 turned rows.
constexpr std::int32_t kBlock = 64;
// Bytes of a band in a row.
constexpr std::size_t kBandBytes = kBandColumns / 8;

// The 64 rows of a band being turned, copied out of the picture: where they lie in the
// picture, 64 rows are far apart, read in an order the processor does not foresee.
struct BlockRows {
  alignas(16) std::uint8_t bytes[kBlock * kBandBytes];

  const std::uint8_t* Word(std::int32_t row, std::int32_t k) const {
    return bytes + static_cast<std::size_t>(row) * kBandBytes + static_cast<std::size_t>(k) * 8;
  }
};

// Bit k is set for each word k of the band that is all white in all 64 rows, or all
// black.
struct BlankWords {
  std::uint32_t white = 0;
  std::uint32_t black = 0;
};

// Sets bits 2 part and 2 part + 1 of blank for the two words of a 16-byte part whose
// bytes are all white in every row (all_white) or all black (any_white).
void MarkBlankWords(std::uint32_t part, __m128i all_white, __m128i any_white, BlankWords& blank) {
  const auto white =
      static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(all_white, _mm_set1_epi8(-1))));
  const auto black =
      static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(any_white, _mm_setzero_si128())));
  for (std::uint32_t half = 0; half < 2; ++half) {
    const std::uint32_t bit = 1u << (2 * part + half);
    if ((white >> (8 * half) & 0xFF) == 0xFF) blank.white |= bit;
    if ((black >> (8 * half) & 0xFF) == 0xFF) blank.black |= bit;
  }
}

BlankWords FindBlankWords(const BlockRows& rows) {
  static_assert(kBandBytes == 64, "a row of the band is four 16-byte parts");
  __m128i all_white[4], any_white[4];
  for (int p = 0; p < 4; ++p) {
    all_white[p] = _mm_set1_epi8(-1);
    any_white[p] = _mm_setzero_si128();
  }
  for (std::int32_t i = 0; i < kBlock; ++i) {
    const auto* row = reinterpret_cast<const __m128i*>(rows.Word(i, 0));
    const __m128i p0 = _mm_load_si128(row), p1 = _mm_load_si128(row + 1);
    const __m128i p2 = _mm_load_si128(row + 2), p3 = _mm_load_si128(row + 3);
    all_white[0] = _mm_and_si128(all_white[0], p0);
    all_white[1] = _mm_and_si128(all_white[1], p1);
    all_white[2] = _mm_and_si128(all_white[2], p2);
    all_white[3] = _mm_and_si128(all_white[3], p3);
    any_white[0] = _mm_or_si128(any_white[0], p0);
    any_white[1] = _mm_or_si128(any_white[1], p1);
    any_white[2] = _mm_or_si128(any_white[2], p2);
    any_white[3] = _mm_or_si128(any_white[3], p3);
  }
  BlankWords blank;
  for (std::uint32_t p = 0; p < 4; ++p) MarkBlankWords(p, all_white[p], any_white[p], blank);
  return blank;
}

// Swaps bit i + shift of word a with bit i of word b, where bit i is in the mask: one
// step of turning a 64 x 64 bit square, exchanging a bit of the word number with the same
// bit of the bit number. Two squares' words at a time, one in each lane.
template <int kShift>
void SwapBits(__m128i& a, __m128i& b, __m128i mask) {
  const __m128i t = _mm_and_si128(_mm_xor_si128(_mm_srli_epi64(a, kShift), b), mask);
  b = _mm_xor_si128(b, t);
  a = _mm_xor_si128(a, _mm_slli_epi64(t, kShift));
}

__m128i Mask(std::uint64_t bits) { return _mm_set1_epi64x(static_cast<long long>(bits)); }

// Turns word k of the rows into word `target` of turned_rows turned rows: turned row u
// receives pixel i from row i. Lane 0 of v[m] holds word m, lane 1 word m + 32. Rows are
// taken and turned rows stored in the order i ^ 7, so the bytes need no reversal: in a
// word as loaded, pixel x lies in bit x ^ 7, and turning bit b of word w into bit w of
// word b then puts every pixel where it belongs. The steps of the word numbers' low three
// bits are taken eight words at a time and those of bits 3 and 4 four at a time, so that
// the words stay in registers.
void TurnWord(const BlockRows& rows, std::int32_t k, std::uint8_t* target, std::size_t stride,
              std::int32_t turned_rows) {
  const auto load = [&](int m) {
    const __m128i low = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(rows.Word(m ^ 7, k)));
    const __m128i high =
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(rows.Word((m + 32) ^ 7, k)));
    // The exchange of bit 5 of word and bit numbers: the words' halves across the lanes.
    return _mm_shuffle_epi32(_mm_unpacklo_epi64(low, high), _MM_SHUFFLE(3, 1, 2, 0));
  };
  __m128i v[32];
  for (int g = 0; g < 32; g += 8) {
    __m128i x0 = load(g), x1 = load(g + 1), x2 = load(g + 2), x3 = load(g + 3);
    __m128i x4 = load(g + 4), x5 = load(g + 5), x6 = load(g + 6), x7 = load(g + 7);
    const __m128i m4 = Mask(0x0F0F0F0F0F0F0F0Full);
    SwapBits<4>(x0, x4, m4);
    SwapBits<4>(x1, x5, m4);
    SwapBits<4>(x2, x6, m4);
    SwapBits<4>(x3, x7, m4);
    const __m128i m2 = Mask(0x3333333333333333ull);
    SwapBits<2>(x0, x2, m2);
    SwapBits<2>(x1, x3, m2);
    SwapBits<2>(x4, x6, m2);
    SwapBits<2>(x5, x7, m2);
    const __m128i m1 = Mask(0x5555555555555555ull);
    SwapBits<1>(x0, x1, m1);
    SwapBits<1>(x2, x3, m1);
    SwapBits<1>(x4, x5, m1);
    SwapBits<1>(x6, x7, m1);
    v[g] = x0, v[g + 1] = x1, v[g + 2] = x2, v[g + 3] = x3;
    v[g + 4] = x4, v[g + 5] = x5, v[g + 6] = x6, v[g + 7] = x7;
  }
  const auto store = [&](int m, __m128i words) {
    const std::int32_t low_row = m ^ 7;
    const std::int32_t high_row = (m + 32) ^ 7;
    if (low_row < turned_rows) {
      _mm_storel_epi64(
          reinterpret_cast<__m128i*>(target + static_cast<std::size_t>(low_row) * stride), words);
    }
    if (high_row < turned_rows) {
      _mm_storel_epi64(
          reinterpret_cast<__m128i*>(target + static_cast<std::size_t>(high_row) * stride),
          _mm_unpackhi_epi64(words, words));
    }
  };
  for (int i = 0; i < 8; ++i) {
    __m128i y0 = v[i], y1 = v[i + 8], y2 = v[i + 16], y3 = v[i + 24];
    const __m128i m16 = Mask(0x0000FFFF0000FFFFull);
    SwapBits<16>(y0, y2, m16);
    SwapBits<16>(y1, y3, m16);
    const __m128i m8 = Mask(0x00FF00FF00FF00FFull);
    SwapBits<8>(y0, y1, m8);
    SwapBits<8>(y2, y3, m8);
    store(i, y0);
    store(i + 8, y1);
    store(i + 16, y2);
    store(i + 24, y3);
  }
}

// Turns the band's words of 64 rows into word `group` of the turned rows, which hold
// white already: blank blocks are the rule in a job picture, and cost no turning.
void TurnRows(const BlockRows& rows, std::int32_t band_words, std::int32_t turned,
              std::int32_t group, std::size_t stride, std::uint8_t* turned_rows) {
  const BlankWords blank = FindBlankWords(rows);
  for (std::int32_t k = 0; k < band_words; ++k) {
    if (blank.white >> k & 1) continue;
    std::uint8_t* target = turned_rows + static_cast<std::size_t>(k) * kBlock * stride +
                           static_cast<std::size_t>(group) * 8;
    const std::int32_t word_rows = std::min(kBlock, turned - k * kBlock);
    if (blank.black >> k & 1) {
      for (std::int32_t u = 0; u < word_rows; ++u) {
        std::memset(target + static_cast<std::size_t>(u) * stride, 0, 8);
      }
    } else {
      TurnWord(rows, k, target, stride, word_rows);
    }
  }
}

}  // namespace

// 64 stored rows at a time, copied out: each of their words in the band gives 64 turned
// rows a word. The rows of the group after the next are asked for while a group is
// copied.
void TransposeColumnBand(const JobPicture& picture, std::int32_t band,
                         std::vector<std::uint8_t>& rows) {
  const std::size_t source_stride = RowStride(picture.Width);
  const std::size_t stride = TurnedRowStride(picture.Height);
  const std::int32_t first = band * kBandColumns;
  const std::int32_t turned = std::min(kBandColumns, picture.Width - first);
  rows.assign(static_cast<std::size_t>(turned) * stride, 0xFF);
  const std::int32_t band_words = WordCount(turned);
  const std::size_t band_bytes = static_cast<std::size_t>(band_words) * 8;
  const std::uint8_t* bits = picture.Bits.data() + static_cast<std::size_t>(first) / 8;
  const auto row_at = [&](std::int32_t stored) {
    return bits + static_cast<std::size_t>(stored) * source_stride;
  };
  BlockRows copy;
  // Bytes past the band, in its last words, are white and make no block mixed.
  std::memset(copy.bytes, 0xFF, sizeof(copy.bytes));
  // Before the group of the last row, a row's last word may be read whole even where the
  // row ends 4 bytes in: the bytes after it are the next row's, past the width here.
  const std::int32_t whole_groups = (picture.Height - 1) / kBlock;
  for (std::int32_t group = 0; group < whole_groups; ++group) {
    const std::int32_t top = group * kBlock;
    for (std::int32_t i = 0; i < kBlock; ++i) {
      if (top + 2 * kBlock + i < picture.Height) {
        __builtin_prefetch(row_at(top + 2 * kBlock + i));
        __builtin_prefetch(row_at(top + 2 * kBlock + i) + band_bytes - 1);
      }
      std::uint8_t* to = copy.bytes + static_cast<std::size_t>(i) * kBandBytes;
      if (band_bytes == kBandBytes) {
        std::memcpy(to, row_at(top + i), kBandBytes);
      } else {
        std::memcpy(to, row_at(top + i), band_bytes);
      }
    }
    TurnRows(copy, band_words, turned, group, stride, rows.data());
  }
  // The last group: rows past the height are white, and the last row may end 4 bytes into
  // its last word.
  const std::size_t left_in_row = source_stride - static_cast<std::size_t>(first) / 8;
  std::memset(copy.bytes, 0xFF, sizeof(copy.bytes));
  for (std::int32_t stored = whole_groups * kBlock; stored < picture.Height; ++stored) {
    std::memcpy(copy.bytes + static_cast<std::size_t>(stored - whole_groups * kBlock) * kBandBytes,
                row_at(stored), std::min(band_bytes, left_in_row));
  }
  TurnRows(copy, band_words, turned, whole_groups, stride, rows.data());
}

}  // namespace tessaroxa::jobcompiler
