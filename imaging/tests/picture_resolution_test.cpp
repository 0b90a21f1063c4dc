/*
 * These tests check how resolution is written into pictures. PixelsPerMetre converts dots per
 * inch, WriteBmp stores the result in both BMP resolution fields while keeping 1 and 24 bits, and
 * SetJfifDensity rewrites a JFIF density in place. CorrectMetafileResolution rescales a metafile
 * header to a new dpi, or leaves it byte for byte when it refuses. U32At reads the little-endian
 * words back out.
 */
#include <gtest/gtest.h>

#include "imaging/bmp_layout.h"
#include "imaging/byte_writer.h"
#include "imaging/picture_resolution.h"
#include "imaging/tests/test_pictures.h"

namespace tessaroxa::imaging {
namespace {

std::uint32_t U32At(const Bytes& b, std::size_t at) {
  // The top byte is widened before its shift by 24, since promoting it to int could overflow. The
  // lower bytes fit in int.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

TEST(PictureResolutionTest, PixelsPerMetreIsOneAboveTheTruncatedValue) {
  // 300 / 0.0254 = 11811.02, truncated to 11811, plus one. 96 gives 3779.52 to 3779 + 1, and 0
  // gives 1.
  EXPECT_EQ(PixelsPerMetre(300), 11812);
  EXPECT_EQ(PixelsPerMetre(96), 3780);
  EXPECT_EQ(PixelsPerMetre(0), 1);
}

TEST(PictureResolutionTest, BmpKeepsItsDepthAndCarriesTheResolution) {
  Pixmap mono;
  AllocatePixmap(mono, 9, 3, 1, 0);
  mono.palette = {{0, 0, 0}, {255, 255, 255}};
  // The top bit is the leftmost pixel, so row 1 starts with palette entry 1.
  mono.Row(1)[0] = 0x80;
  for (const Pixmap& picture : {mono, test_support::GradientPicture(5, 4)}) {
    Bytes file;
    ASSERT_TRUE(WriteBmp(picture, PixelsPerMetre(300), file));
    EXPECT_EQ(U32At(file, 38), 11812u);
    EXPECT_EQ(U32At(file, 42), 11812u);
    BmpLayout layout;
    ASSERT_TRUE(ParseBmp(file, layout));
    EXPECT_EQ(layout.bit_count, picture.bits_per_pixel);
    EXPECT_EQ(layout.width, picture.width);
    EXPECT_EQ(layout.height, picture.height);
    // The last row of the file is the picture's first.
    EXPECT_TRUE(std::equal(
        picture.Row(0), picture.Row(0) + picture.stride,
        file.begin() + static_cast<std::ptrdiff_t>(layout.bits_offset +
                                                   picture.stride * (picture.height - 1))));
  }
  Bytes file;
  Pixmap rgba;
  AllocatePixmap(rgba, 2, 2, 32);
  // A 32-bit pixmap is refused.
  EXPECT_FALSE(WriteBmp(rgba, 1, file));
}

TEST(PictureResolutionTest, JfifDensityInDotsPerInch) {
  Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F',
                0,    1,    1,    0,    0,    1,    0,   1,   0,   0};
  ASSERT_TRUE(SetJfifDensity(jpeg, 600));
  // Byte 13, seven past the 'J', is the density unit, where 1 means dots per inch. The two
  // big-endian densities follow, and 600 = 0x0258 each.
  EXPECT_EQ(jpeg[6 + 7], 1);
  EXPECT_EQ((Bytes{jpeg.begin() + 14, jpeg.begin() + 18}), (Bytes{0x02, 0x58, 0x02, 0x58}));
  Bytes other = {0xFF, 0xD8, 'J', 'F', 'I', 'F', 'X', 0, 0, 0, 0, 0, 0, 0};
  const Bytes before = other;
  // The letters appear but not in a JFIF segment, and such a buffer must stay unchanged.
  EXPECT_FALSE(SetJfifDensity(other, 600));
  EXPECT_EQ(other, before);
  Bytes cut = {'J', 'F', 'I', 'F', 0, 1, 1};
  EXPECT_FALSE(SetJfifDensity(cut, 600));
}

// The frame's right and bottom are at 32 and 36, the device size in pixels at 72 and 76, and in
// millimetres at 80 and 84.
Bytes MetafileHeader(std::int32_t device_mm_x) {
  Bytes h(kMetafileHeaderBytes, 0);
  PutU32Le(h, 0, 1);
  PutU32Le(h, 40, 0x464D4520);
  PutU32Le(h, 24 + 8, 1000);  // frame right, bottom
  PutU32Le(h, 24 + 12, 500);
  PutU32Le(h, 72, 1920);  // device pixels
  PutU32Le(h, 76, 1080);
  PutU32Le(h, 80, static_cast<std::uint32_t>(device_mm_x));
  PutU32Le(h, 84, 285);
  return h;
}

TEST(PictureResolutionTest, MetafileHeaderRescaledFromTheScreenResolution) {
  Bytes header = MetafileHeader(508);  // 96 dpi on both axes
  // 300 / 96 = 3.125. The frame is divided by it (500 gives 160), device pixels are multiplied
  // (1080 gives 3375), and millimetres stay as they are.
  ASSERT_TRUE(CorrectMetafileResolution(header, 300));
  EXPECT_EQ(U32At(header, 32), 320u);  // trunc(1000 / 3.125)
  EXPECT_EQ(U32At(header, 36), 160u);
  EXPECT_EQ(U32At(header, 72), 6000u);  // trunc(1920 x 3.125)
  EXPECT_EQ(U32At(header, 76), 3375u);
  EXPECT_EQ(U32At(header, 80), 508u);
}

TEST(PictureResolutionTest, MetafileHeaderThatDoesNotFitIsLeftAlone) {
  struct Case {
    Bytes header;
    std::int32_t dpi;
  };
  Bytes wrong_signature = MetafileHeader(508);
  wrong_signature[40] = 0;
  Bytes short_header = MetafileHeader(508);
  short_header.pop_back();
  // The refused cases are a dpi of 0 or -300, zero millimetres, a wrong word at 40, a header one
  // byte short, and 900000 millimetres.
  for (Case c :
       {Case{MetafileHeader(508), 0}, Case{MetafileHeader(508), -300}, Case{MetafileHeader(0), 300},
        Case{wrong_signature, 300}, Case{short_header, 300}, Case{MetafileHeader(900000), 300}}) {
    const Bytes before = c.header;
    EXPECT_FALSE(CorrectMetafileResolution(c.header, c.dpi));
    EXPECT_EQ(c.header, before);
  }
}

}  // namespace
}  // namespace tessaroxa::imaging
