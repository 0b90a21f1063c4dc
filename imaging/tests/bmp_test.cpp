// BMP files in the forms GDI reads: core headers, run-length rows and bit fields.
#include <gtest/gtest.h>

#include "imaging/byte_writer.h"
#include "imaging/pixvane.h"
#include "imaging/tests/bomb_pictures.h"
#include "imaging/tests/win_test_support.h"

namespace tessaroxa::imaging {
namespace {

using test_support::BmpWithExtra;
using test_support::Facts;
using test_support::OwnedBitmap;
using test_support::PixelOf;

HBITMAP Load(const Bytes& bytes) {
  return ImageLoadFromBuffer(bytes.data(), static_cast<int>(bytes.size()));
}

TEST(BmpTest, RunLengthRowsAreExpanded) {
  // Colours: 0 black, 1 red, 2 green. Bottom row: four reds; top row: two greens,
  // two reds; then the end of the bitmap.
  const Bytes table = {0, 0, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0};
  const Bytes rle = {4, 1, 0, 0, 2, 2, 2, 1, 0, 1};
  OwnedBitmap bitmap(Load(BmpWithExtra(4, 2, 8, 1, 3, table, rle)));
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(Facts(bitmap.get()).bits, 8);
  EXPECT_EQ(PixelOf(bitmap.get(), 0, 1), RGB(255, 0, 0));
  EXPECT_EQ(PixelOf(bitmap.get(), 1, 0), RGB(0, 255, 0));
  EXPECT_EQ(PixelOf(bitmap.get(), 3, 0), RGB(255, 0, 0));
}

TEST(BmpTest, BitFieldsAndTopDownRows) {
  // 16 bits, 5-6-5: one red pixel, one blue, rows top-down.
  Bytes masks;
  for (std::uint32_t mask : {0xF800u, 0x07E0u, 0x001Fu}) AppendU32Le(masks, mask);
  OwnedBitmap bitmap(Load(BmpWithExtra(2, -1, 16, 3, 0, masks, {0x00, 0xF8, 0x1F, 0x00})));
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(Facts(bitmap.get()).bits, 16);
  EXPECT_EQ(PixelOf(bitmap.get(), 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(PixelOf(bitmap.get(), 1, 0), RGB(0, 0, 255));
}

TEST(BmpTest, CoreHeaderWithThreeByteColours) {
  Bytes f = {'B', 'M'};
  AppendU32Le(f, 14 + 12 + 6 + 4);
  AppendU32Le(f, 0);
  AppendU32Le(f, 14 + 12 + 6);
  AppendU32Le(f, 12);
  AppendU16Le(f, 3);
  AppendU16Le(f, 1);
  AppendU16Le(f, 1);
  AppendU16Le(f, 1);
  f.insert(f.end(), {0, 0, 255, 255, 0, 0});  // red, blue (B, G, R)
  f.insert(f.end(), {0x40, 0, 0, 0});         // pixels: red, blue, red
  OwnedBitmap bitmap(Load(f));
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(Facts(bitmap.get()).bits, 1);
  EXPECT_EQ(PixelOf(bitmap.get(), 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(PixelOf(bitmap.get(), 1, 0), RGB(0, 0, 255));
}

}  // namespace
}  // namespace tessaroxa::imaging
