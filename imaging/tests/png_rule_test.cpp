// PNG pictures become bitmaps by their header, and PngBlock records round-trip.
#include <gtest/gtest.h>

#include "imaging/memory_stream.h"
#include "imaging/pixvane.h"
#include "imaging/stream_bytes.h"
#include "imaging/tests/png_maker.h"
#include "imaging/tests/win_test_support.h"

namespace tessaroxa::imaging {
namespace {

using test_support::Facts;
using test_support::MakePng;
using test_support::OwnedBitmap;
using test_support::PixelOf;

// A 4 x 2 PNG of each kind is loaded. 1-bit stays at 1, 2-bit and 4-bit become 4, and 8-bit
// palette stays at 8. Grey and RGB at 8 or 16 bits become 24, and alpha of either kind becomes 32.
TEST(PngRuleTest, BitDepthAndColourTypeChooseTheBitmapDepth) {
  // These 12 bytes are four palette entries of three bytes, enough for 2-bit indices.
  const std::vector<std::uint8_t> two_colours = {0, 0, 0, 255, 255, 255, 10, 20, 30, 40, 50, 60};
  // This is 256 entries of 3 bytes, for 8-bit indices.
  std::vector<std::uint8_t> all_colours(768, 7);
  const struct {
    const char* what;
    int depth, colour_type;
    // Each row is width 4 times the bytes per pixel: 16-bit RGB gives 4 x 6 = 24.
    std::size_t row_bytes;
    std::vector<std::uint8_t> plte;
    int bits;
  } cases[] = {
      {"1-bit grey", 1, 0, 1, {}, 1},
      {"1-bit palette", 1, 3, 1, two_colours, 1},
      {"2-bit grey", 2, 0, 1, {}, 4},
      {"2-bit palette", 2, 3, 1, two_colours, 4},
      {"4-bit palette", 4, 3, 2, two_colours, 4},
      {"8-bit palette", 8, 3, 4, all_colours, 8},
      {"8-bit grey", 8, 0, 4, {}, 24},
      {"16-bit grey", 16, 0, 8, {}, 24},
      {"8-bit RGB", 8, 2, 12, {}, 24},
      {"16-bit RGB", 16, 2, 24, {}, 24},
      {"grey with alpha", 8, 4, 8, {}, 32},
      {"RGBA", 8, 6, 16, {}, 32},
  };
  for (const auto& c : cases) {
    const std::vector<std::uint8_t> rows(c.row_bytes * 2, 0);
    const auto png = MakePng(4, 2, c.depth, c.colour_type, rows, c.plte);
    OwnedBitmap bitmap(ImageLoadFromBuffer(png.data(), static_cast<int>(png.size())));
    ASSERT_TRUE(bitmap) << c.what;
    EXPECT_EQ(Facts(bitmap.get()).bits, c.bits) << c.what;
    EXPECT_EQ(Facts(bitmap.get()).width, 4) << c.what;
  }
}

TEST(PngRuleTest, TwoBitIndicesKeepTheirColours) {
  // Indices 0, 1, 2, 3 in one byte.
  const std::vector<std::uint8_t> plte = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
  const auto png = MakePng(4, 1, 2, 3, {0x1B}, plte);
  OwnedBitmap bitmap(ImageLoadFromBuffer(png.data(), static_cast<int>(png.size())));
  ASSERT_TRUE(bitmap);
  // Pixel 1 is index 1, the second entry, and pixel 3 is index 3, the fourth entry, unchanged
  // through the 4-bit bitmap.
  EXPECT_EQ(PixelOf(bitmap.get(), 1, 0), RGB(255, 0, 0));
  EXPECT_EQ(PixelOf(bitmap.get(), 3, 0), RGB(0, 0, 255));
}

TEST(PngRuleTest, AlphaIsDrawnOntoBlack) {
  const auto png = MakePng(1, 1, 8, 6, {200, 100, 50, 128});
  OwnedBitmap bitmap(ImageLoadFromBuffer(png.data(), static_cast<int>(png.size())));
  ASSERT_TRUE(bitmap);
  // Each channel is multiplied by 128 / 255 and truncated: 200 gives 100, 100 gives 50, and 50
  // gives 25.
  EXPECT_EQ(PixelOf(bitmap.get(), 0, 0), RGB(100, 50, 25));
}

TEST(PngBlockTest, SavedBitmapsReadBackInTheirDepth) {
  for (int bits : {1, 24}) {
    OwnedBitmap original(bits == 1 ? Create1BitDIBitmap(9, 5) : Create24BitDIBitmap(9, 5));
    ASSERT_TRUE(original);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, original.get());
    SetPixel(dc, 2, 3, RGB(255, 255, 255));
    SelectObject(dc, old);
    DeleteDC(dc);

    MemoryStream stream;
    const std::uint8_t leading[] = {1, 2, 3};
    stream.Write(leading, 3);
    // The three leading bytes check that the save appends at the current position. It writes a
    // 4-byte little-endian count and then `count` bytes of PNG, which gives 3 + 4 + count.
    const int count = SaveBitmapToStreamAsPNG(original.get(), &stream);
    ASSERT_GT(count, 0);
    EXPECT_EQ(stream.Size(), 3 + 4 + count);
    EXPECT_EQ(stream.Position(), stream.Size());
    stream.Seek(3);
    EXPECT_EQ(ReadU32Le(stream), static_cast<std::uint32_t>(count));
    stream.Write(leading, 0);
    // Reading from offset 3 takes the count and then the PNG, and must leave the stream at its
    // end.
    stream.Seek(3);
    OwnedBitmap back(ReadPNGFromStreamAsBitmap(&stream));
    ASSERT_TRUE(back);
    EXPECT_EQ(stream.Position(), stream.Size());
    EXPECT_EQ(Facts(back.get()).bits, bits);
    EXPECT_EQ(Facts(back.get()).width, 9);
    EXPECT_EQ(PixelOf(back.get(), 2, 3), RGB(255, 255, 255));
    // Only (2, 3) was painted, so (0, 0) is expected black.
    EXPECT_EQ(PixelOf(back.get(), 0, 0), RGB(0, 0, 0));
  }
}

TEST(PngBlockTest, SavedPngMarksWhiteTransparent) {
  OwnedBitmap original(Create24BitDIBitmap(2, 2));
  MemoryStream stream;
  ASSERT_GT(SaveBitmapToStreamAsPNG(original.get(), &stream), 0);
  const auto& bytes = stream.bytes();
  const std::string text(bytes.begin(), bytes.end());
  // The tRNS chunk's data follows its four type letters.
  const std::size_t trns = text.find("tRNS");
  ASSERT_NE(trns, std::string::npos);
  // Six bytes: red, green and blue of 255 as 16-bit values.
  EXPECT_EQ(text.substr(trns + 4, 6), std::string("\0\xFF\0\xFF\0\xFF", 6));
}

TEST(PngBlockTest, NothingIsWrittenForAHandleThatIsNoBitmap) {
  MemoryStream stream;
  EXPECT_EQ(SaveBitmapToStreamAsPNG(nullptr, &stream), 0);
  // Neither a null handle nor a brush handle yields a bitmap to save, so nothing is written.
  // Reading from the still-empty stream then returns null.
  EXPECT_EQ(
      SaveBitmapToStreamAsPNG(reinterpret_cast<HBITMAP>(GetStockObject(WHITE_BRUSH)), &stream), 0);
  EXPECT_EQ(stream.Size(), 0);
  EXPECT_EQ(ReadPNGFromStreamAsBitmap(&stream), nullptr);
}

}  // namespace
}  // namespace tessaroxa::imaging
