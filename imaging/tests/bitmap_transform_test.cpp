/*
 * Checks the Pixmap transforms: ink boxes and crops of 24-bit and 1-bit pictures, rotation by
 * tenths of a degree, the numbered quarter turns and mirrors, and speckle noise. The 24-bit
 * helpers address pixel x of a row at Row(y) + 3x, as blue, green, red bytes.
 */
#include "imaging/bitmap_transform.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tessaroxa::imaging {
namespace {

// EXPECT rather than ASSERT, because the helper returns a value and gtest's fatal assertions need
// a void function.
Pixmap White(int width, int height) {
  Pixmap p;
  EXPECT_TRUE(AllocatePixmap(p, width, height, 24, 255));
  return p;
}

void Paint(Pixmap& p, int x, int y, std::uint8_t b, std::uint8_t g, std::uint8_t r) {
  std::uint8_t* px = p.Row(y) + 3 * x;
  px[0] = b;
  px[1] = g;
  px[2] = r;
}

bool IsWhite(const Pixmap& p, int x, int y) {
  const std::uint8_t* px = p.Row(y) + 3 * x;
  return px[0] == 255 && px[1] == 255 && px[2] == 255;
}

std::uint8_t Red(const Pixmap& p, int x, int y) { return p.Row(y)[3 * x + 2]; }

// An all-white picture gives the whole picture as its box. Right and bottom are exclusive: ink at
// (0,2) and (0,4) gives {0,2,1,5}, and the crop is 1 by 3.
TEST(BitmapTransform, InkBoxAndCrop) {
  Pixmap p = White(10, 6);
  EXPECT_EQ(FindInkBox(p), (InkBox{0, 0, 10, 6}));
  Paint(p, 0, 2, 254, 255, 255);  // anything but pure white is ink
  Paint(p, 0, 4, 0, 0, 0);
  const InkBox box = FindInkBox(p);
  EXPECT_EQ(box, (InkBox{0, 2, 1, 5}));
  const Pixmap cropped = CropTo(p, box);
  EXPECT_EQ(cropped.width, 1);
  EXPECT_EQ(cropped.height, 3);
  EXPECT_FALSE(IsWhite(cropped, 0, 2));
  // Left equals right here, so the box has zero width.
  EXPECT_EQ(CropTo(p, InkBox{3, 0, 3, 6}).width, 10) << "an empty box changes nothing";
}

// 900 tenths turn 200 x 100 into 100 x 200 with the former left edge at the bottom.
TEST(BitmapTransform, QuarterTurnByTenths) {
  // Source (0,y) lands on the bottom row, 199. Source (x,0) lands on column 0, so
  // turned.Row(100)[0] is the blue byte 255 and [2] is the red byte 0.
  Pixmap p = White(200, 100);
  for (int y = 0; y < 100; ++y) Paint(p, 0, y, 0, 0, 255);  // left edge red
  for (int x = 0; x < 200; ++x) Paint(p, x, 0, 255, 0, 0);  // top edge blue
  const Pixmap turned = RotateTenths(p, 900);
  ASSERT_EQ(turned.width, 100);
  ASSERT_EQ(turned.height, 200);
  for (int x = 1; x < 100; x += 9) EXPECT_EQ(Red(turned, x, 199), 255) << x;
  EXPECT_TRUE(IsWhite(turned, 50, 100));
  // The top edge becomes the left column.
  EXPECT_EQ(turned.Row(100)[0], 255);
  EXPECT_EQ(turned.Row(100)[2], 0);
}

TEST(BitmapTransform, FullTurnsLeaveThePictureAlone) {
  Pixmap p = White(7, 5);
  Paint(p, 3, 2, 1, 2, 3);
  // Angles that are whole turns, negative ones included, must return byte-identical pixels.
  for (int angle : {0, 3600, -7200}) {
    const Pixmap same = RotateTenths(p, angle);
    EXPECT_EQ(same.pixels, p.pixels) << angle;
  }
}

// The source's last column and row are sampled rather than left white.
TEST(BitmapTransform, HalfTurnKeepsTheLastColumnAndRow) {
  // The black right column x=8 and bottom row y=6 must become column 0 and row 0 after a half
  // turn. The centre (4,3) stays white.
  Pixmap p = White(9, 7);
  for (int y = 0; y < 7; ++y) Paint(p, 8, y, 0, 0, 0);
  for (int x = 0; x < 9; ++x) Paint(p, x, 6, 0, 0, 0);
  const Pixmap turned = RotateTenths(p, 1800);
  ASSERT_EQ(turned.width, 9);
  ASSERT_EQ(turned.height, 7);
  for (int y = 0; y < 7; ++y) EXPECT_FALSE(IsWhite(turned, 0, y)) << y;
  for (int x = 0; x < 9; ++x) EXPECT_FALSE(IsWhite(turned, x, 0)) << x;
  EXPECT_TRUE(IsWhite(turned, 4, 3));
}

TEST(BitmapTransform, OddAnglesGrowThePictureAndBlendBilinearly) {
  const Pixmap p = White(100, 50);
  // At 45 degrees, the width is round(100 cos45 + 50 sin45) = round(70.71 + 35.36) = 106, and the
  // height is the same. Blending only white neighbours keeps the centre white.
  const Pixmap turned = RotateTenths(p, 450);
  EXPECT_EQ(turned.width, 106);  // round(70.71 + 35.36)
  EXPECT_EQ(turned.height, 106);
  EXPECT_TRUE(IsWhite(turned, 53, 53));
}

TEST(BitmapTransform, SpeckleNoise) {
  Pixmap black;
  // A black 200 by 100 picture with fixed seed 7, so the counts below repeat from run to run. An
  // amount of 0 must change no byte.
  ASSERT_TRUE(AllocatePixmap(black, 200, 100, 24, 0));
  std::mt19937 random(7);
  Pixmap unchanged = black;
  AddSpeckleNoise(unchanged, 0, random);
  EXPECT_EQ(unchanged.pixels, black.pixels);

  Pixmap noised = black;
  AddSpeckleNoise(noised, 10, random);
  int white_top = 0;
  int white_bottom = 0;
  for (int x = 0; x < 200; ++x) {
    white_top += IsWhite(noised, x, 0);
    white_bottom += IsWhite(noised, x, 99);
  }
  // Noise of amount 10 leaves the top row mostly black but the bottom row mostly white.
  EXPECT_LT(white_top, 40);
  EXPECT_GT(white_bottom, 100) << "the last row is mostly white";
}

// Only source pixel (1,0) is red (10). The expected widths show that codes 1 and 2 swap the sides
// of the 4 by 3 picture, and codes 0 and 9 leave it untouched.
TEST(BitmapTransform, QuarterTurnsAndMirrors) {
  Pixmap p = White(4, 3);
  Paint(p, 1, 0, 0, 0, 10);
  struct Case {
    int nibble;
    int width;
    int x;
    int y;
  };
  // Source (1, 0) of a 4 x 3 picture goes to: 1 (y, W-1-x); 2 (H-1-y, x); 3 (W-1-x,
  // H-1-y); 4 (W-1-x, y); 5 (x, H-1-y).
  const Case cases[] = {{1, 3, 0, 2}, {2, 3, 2, 1}, {3, 4, 2, 2}, {4, 4, 2, 0},
                        {5, 4, 1, 2}, {0, 4, 1, 0}, {9, 4, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nibble);
    const Pixmap out = TurnOrMirror(p, c.nibble);
    ASSERT_EQ(out.width, c.width);
    EXPECT_EQ(Red(out, c.x, c.y), 10);
  }
}

// Filled with 0xFF, every bit is 1 (white) and ink is a clear bit. With no ink, the result is the
// whole picture and has_ink is false. Mask 0x20 is the third bit of its byte, so byte 1 gives x =
// 10 and byte 0 gives x = 2, hence {2,1,11,3}.
TEST(BitmapTransform, OneBitInkBox) {
  Pixmap p;
  ASSERT_TRUE(AllocatePixmap(p, 12, 4, 1, 0xFF));
  bool has_ink = true;
  EXPECT_EQ(FindOneBitInkBox(p, has_ink), (InkBox{0, 0, 12, 4}));
  EXPECT_FALSE(has_ink);
  p.Row(1)[1] &= static_cast<std::uint8_t>(~0x20);  // x = 10
  p.Row(2)[0] &= static_cast<std::uint8_t>(~0x20);  // x = 2
  const InkBox box = FindOneBitInkBox(p, has_ink);
  EXPECT_TRUE(has_ink);
  EXPECT_EQ(box, (InkBox{2, 1, 11, 3}));
}

// The byte-wise ink box and crop against a pixel-by-pixel reading, for boxes at every
// bit offset, with padding bits that are not white.
TEST(BitmapTransform, OneBitBoxAndCropAgreeWithThePixels) {
  // Pixel x is bit 7 - x%8 of byte x/8, and a clear bit is ink.
  const auto ink = [](const Pixmap& p, int x, int y) { return !((p.Row(y)[x / 8] >> (7 - x % 8)) & 1); };
  std::uint32_t seed = 7;
  // A linear congruential step with a fixed seed makes every round repeatable. Each value is 15
  // bits.
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) & 0x7FFF);
  };
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    const int width = 1 + next() % 40, height = 1 + next() % 12;
    Pixmap p;
    ASSERT_TRUE(AllocatePixmap(p, static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height), 1, 0xFF));
    // Random low bits reach the padding past the width too, so the box must ignore padding bits
    // that look like ink. Setting six pixels in seven to white then keeps the ink sparse.
    for (std::uint8_t& byte : p.pixels) byte = static_cast<std::uint8_t>(0xF0 | next());  // padding too
    // Keep the ink sparse, so that boxes start anywhere.
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (next() % 7 != 0) p.Row(y)[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    // The box starts inverted (left = width, right = 0), so the first ink pixel sets all four
    // edges.
    InkBox expected{width, height, 0, 0};
    bool any = false;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (ink(p, x, y)) {
          any = true;
          expected = {std::min(expected.left, x), std::min(expected.top, y), std::max(expected.right, x + 1),
                      std::max(expected.bottom, y + 1)};
        }
    bool has_ink = false;
    const InkBox box = FindOneBitInkBox(p, has_ink);
    EXPECT_EQ(has_ink, any);
    // The box is compared only when there is ink.
    if (!any) continue;
    EXPECT_EQ(box, expected);
    // Boxes start at any bit offset, so the crop must move bits across byte boundaries. Each pixel
    // is checked, and so is every bit after the last column.
    const Pixmap cropped = CropOneBit(p, box);
    ASSERT_EQ(cropped.width, box.right - box.left);
    for (int y = 0; y < cropped.height; ++y) {
      for (int x = 0; x < cropped.width; ++x)
        ASSERT_EQ(ink(cropped, x, y), ink(p, box.left + x, box.top + y)) << x << "," << y;
      // The bits after the last column stay 0.
      for (int x = cropped.width; x < static_cast<int>(cropped.stride) * 8; ++x)
        ASSERT_FALSE((cropped.Row(y)[x / 8] >> (7 - x % 8)) & 1) << x;
    }
  }
}

}  // namespace
}  // namespace tessaroxa::imaging
