/*
 * Checks TransformOneBit's eight orientation codes on 1-bit pictures, ApplyFingerprintWord's
 * inversion bit, and ToOneBit's conversion of other depths and palettes. RandomOneBit makes
 * asymmetric pictures with a [black, white] table, and Bit reads pixel x from byte x/8, most
 * significant bit first.
 */
#include "imaging/fingerprint_transform.h"

#include <gtest/gtest.h>

#include <random>

namespace tessaroxa::imaging {
namespace {

bool Bit(const Pixmap& p, int x, int y) { return (p.Row(y)[x / 8] >> (7 - x % 8)) & 1; }

// A 1-bit [black, white] picture with random bits: asymmetric, so every transform shows.
Pixmap RandomOneBit(int width, int height, unsigned seed) {
  Pixmap p;
  EXPECT_TRUE(AllocatePixmap(p, width, height, 1));
  p.palette = {{0, 0, 0}, {255, 255, 255}};
  std::mt19937 random(seed);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (random() & 1) p.Row(y)[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
  }
  return p;
}

bool SamePixels(const Pixmap& a, const Pixmap& b) {
  if (a.width != b.width || a.height != b.height) return false;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (Bit(a, x, y) != Bit(b, x, y)) return false;
    }
  }
  return true;
}

// For each code, the switch gives where source (x,y) must land. Codes 2, 4, 5 and 7 swap width and
// height, and 0, 8 and 0xFFF leave the picture as it is. For example, with w = 13 and h = 7, code
// 4 sends (0,0) to (6,12).
TEST(FingerprintTransform, MovesEachPixelAsTheTableSays) {
  const int w = 13;
  const int h = 7;
  const Pixmap source = RandomOneBit(w, h, 1);
  struct Case {
    std::uint32_t transform;
    bool swaps;
  };
  const Case cases[] = {{0, false}, {1, false}, {2, true}, {3, false}, {4, true},
                        {5, true},  {6, false}, {7, true}, {8, false}, {0xFFF, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.transform);
    const Pixmap out = TransformOneBit(source, c.transform);
    ASSERT_EQ(out.width, c.swaps ? h : w);
    ASSERT_EQ(out.height, c.swaps ? w : h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        int dx = x, dy = y;
        switch (c.transform) {
          case 1:
            dy = h - 1 - y;
            break;
          case 2:
            dx = y;
            dy = x;
            break;
          case 3:
            dx = w - 1 - x;
            break;
          case 4:
            dx = h - 1 - y;
            dy = w - 1 - x;
            break;
          case 5:
            dx = y;
            dy = w - 1 - x;
            break;
          case 6:
            dx = w - 1 - x;
            dy = h - 1 - y;
            break;
          case 7:
            dx = h - 1 - y;
            dy = x;
            break;
          default:
            break;
        }
        // Every pixel is compared, so a single misplaced bit stops the case.
        ASSERT_EQ(Bit(out, dx, dy), Bit(source, x, y)) << x << "," << y;
      }
    }
  }
}

// Codes 2, 4 and 6 undo themselves, and 5 undoes 7.
TEST(FingerprintTransform, InversesUndoEachOther) {
  const Pixmap source = RandomOneBit(33, 17, 2);
  EXPECT_TRUE(SamePixels(TransformOneBit(TransformOneBit(source, 2), 2), source));
  EXPECT_TRUE(SamePixels(TransformOneBit(TransformOneBit(source, 7), 5), source));
  EXPECT_TRUE(SamePixels(TransformOneBit(TransformOneBit(source, 4), 4), source));
  EXPECT_TRUE(SamePixels(TransformOneBit(TransformOneBit(source, 6), 6), source));
}

// The left column of the quarter turn, read bottom-up, is the top row read left to right.
TEST(FingerprintTransform, QuarterTurnCounterClockwiseOfA320By240Picture) {
  // Code 5 sends (x,y) to (y, w-1-x), so top-row pixel i lands at (0, 319-i).
  const Pixmap source = RandomOneBit(320, 240, 3);
  const Pixmap out = TransformOneBit(source, 5);
  ASSERT_EQ(out.width, 240);
  ASSERT_EQ(out.height, 320);
  for (int i = 0; i < 320; ++i) ASSERT_EQ(Bit(out, 0, 319 - i), Bit(source, i, 0)) << i;
}

// Bit 0x8000 alone flips every bit and moves nothing. With low bits 5, the result matches
// inverting first and then applying code 5.
TEST(FingerprintTransform, WordInvertsBeforeItTransforms) {
  const Pixmap source = RandomOneBit(9, 5, 4);
  const Pixmap inverted = ApplyFingerprintWord(source, 0x8000);
  ASSERT_EQ(inverted.width, 9);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 9; ++x) EXPECT_NE(Bit(inverted, x, y), Bit(source, x, y));
  }
  const Pixmap turned = ApplyFingerprintWord(source, 0x8005);
  EXPECT_TRUE(SamePixels(turned, TransformOneBit(inverted, 5)));
}

// A picture of another depth becomes 1-bit: white stays white, everything else black.
TEST(FingerprintTransform, OtherDepthsBecomeBlackAndWhite) {
  // Pixel 0 stays pure white, pixel 1 has a blue byte of 254, and pixel 2 is black. Only the pure
  // white pixel becomes a 1 bit.
  Pixmap colour;
  ASSERT_TRUE(AllocatePixmap(colour, 3, 1, 24, 255));
  colour.Row(0)[3] = 254;  // pixel 1: almost white
  colour.Row(0)[6] = colour.Row(0)[7] = colour.Row(0)[8] = 0;
  const Pixmap out = ToOneBit(colour, false);
  ASSERT_EQ(out.bits_per_pixel, 1);
  EXPECT_TRUE(Bit(out, 0, 0));
  EXPECT_FALSE(Bit(out, 1, 0));
  EXPECT_FALSE(Bit(out, 2, 0));
  EXPECT_EQ(out.palette, (std::vector<Rgb>{{0, 0, 0}, {255, 255, 255}}));
  // A 1-bit picture whose table is [white, black] keeps its colours, not its bits.
  Pixmap reversed = RandomOneBit(8, 1, 5);
  // The reversed table is normalised to [black, white], so each stored bit flips while the colours
  // stay.
  reversed.palette = {{255, 255, 255}, {0, 0, 0}};
  const Pixmap normal = ToOneBit(reversed, false);
  for (int x = 0; x < 8; ++x) EXPECT_NE(Bit(normal, x, 0), Bit(reversed, x, 0));
  // TransformOneBit given a 24-bit picture returns no pixels.
  EXPECT_TRUE(TransformOneBit(colour, 1).pixels.empty());
}

}  // namespace
}  // namespace tessaroxa::imaging
