/*
 * Checks DibRowStride against a table of widths and bit depths, each expected stride being the
 * row's bits rounded up to whole four-byte words.
 */
#include "common/dib_stride.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tessaroxa {
namespace {

TEST(DibRowStrideTest, RoundsRowsUpToWholeWords) {
  struct Case {
    std::uint64_t width;
    int bits;
    std::uint64_t stride;
  };
  // For example, 33 pixels at 1 bit are 33 bits, five bytes, rounded up to eight, and 0xFFFFFFFF
  // pixels at 32 bits give 0x3FFFFFFFC; a zero width, zero or negative bits and a width of 2^32 at
  // 1 bit all expect 0.
  const Case cases[] = {
      {1, 1, 4},
      {32, 1, 4},
      {33, 1, 8},
      {1, 4, 4},
      {9, 4, 8},
      {3, 8, 4},
      {5, 8, 8},
      {1, 24, 4},
      {3, 24, 12},
      {5, 24, 16},
      {7, 32, 28},
      {0, 24, 0},
      {10, 0, 0},
      {10, -1, 0},
      {0xFFFFFFFFu, 32, 0x3FFFFFFFCull},
      {0x100000000ull, 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DibRowStride(c.width, c.bits), c.stride) << c.width << " x " << c.bits;
  }
}

}  // namespace
}  // namespace tessaroxa
