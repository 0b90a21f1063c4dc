/*
 * Checks the TIFF writer and reader against byte positions worked out by hand. The writer tests
 * call WriteTiff on gradient pictures. They then read the bytes back with ByteReader and
 * ReadTiffDirectory to pin the header, the directory at 8, strip placement, the strip arrays, the
 * resolution rationals and the text after the strips. The reader tests build tiny 2 x 2 files with
 * EightBitTiff and MakeTiff and patch single fields. They then check either the decoded Pixmap or
 * that ReadTiff fails.
 */
#include <gtest/gtest.h>

#include <string>

#include "imaging/byte_reader.h"
#include "imaging/tests/test_pictures.h"
#include "imaging/tiff_directory.h"
#include "imaging/tiff_lzw.h"
#include "imaging/tiff_reader.h"
#include "imaging/tiff_writer.h"

namespace tessaroxa::imaging {
namespace {

using test_support::GradientPicture;
using test_support::MakeTiff;
using test_support::SamePixels;
using test_support::TiffDataOffset;

// TIFF field type codes for SHORT and LONG, the same numbers that TypeSize in the directory reader
// maps to 2 and 4 bytes.
constexpr std::uint16_t kShort = 3;
constexpr std::uint16_t kLong = 4;

TEST(TiffWriterTest, OneStripPictureLiesRightAfterTheDirectory) {
  std::vector<std::uint8_t> file;
  ASSERT_TRUE(WriteTiff(GradientPicture(100, 100), 0, false, file));
  const ByteReader r(file);
  // The header read as one little-endian word, followed by the directory offset 8 and an entry
  // count of 18.
  EXPECT_EQ(*r.U32(0), 0x002A4949u);
  EXPECT_EQ(*r.U32(4), 8u);
  EXPECT_EQ(*r.U16(8), 18);
  // 18 entries end at 8 + 2 + 18 * 12 = 226, where the zero next-directory offset sits; the single
  // strip follows at 230.
  EXPECT_EQ(*r.U32(226), 0u);
  TiffDirectory d;
  ASSERT_TRUE(ReadTiffDirectory(file, d));
  EXPECT_EQ(d.strip_offsets, std::vector<std::uint32_t>{230});
  // 100 * 100 pixels * 3 bytes = 30000, all in one strip because rows_per_strip equals the height.
  EXPECT_EQ(d.strip_byte_counts, std::vector<std::uint32_t>{30000});
  EXPECT_EQ(d.rows_per_strip, 100u);
  EXPECT_EQ(d.compression, 1u);
  // Software text after the strip, no rationals at resolution 0.
  EXPECT_EQ(*r.U32(210), 230u + 30000u);
  // Offset 210 is the value field of entry 16 (10 + 16 * 12 + 8); the 22 text bytes run from 30230
  // to the end of the file.
  EXPECT_EQ(std::string(file.begin() + 30230, file.begin() + 30252), "Dovrane: Tessaroxa V12");
  EXPECT_EQ(file.size(), 30252u);
  // The value fields of entries 12 and 13 stay 0 when the resolution passed is 0.
  EXPECT_EQ(*r.U32(162), 0u);
  EXPECT_EQ(*r.U32(174), 0u);
}

// Each case has strip_bytes = row_bytes * rows_per_strip and strip_count = height / rows_per_strip
// rounded up. For 200 x 100 that is 600-byte rows and 54 rows of 32400 bytes per strip, so 100 /
// 54 rounds up to 2 strips; a 60000-byte row still gets one row per strip.
TEST(TiffWriterTest, StripLayouts) {
  const struct {
    std::uint32_t width, height, row_bytes, rows_per_strip, strip_bytes, strips;
  } cases[] = {
      {100, 100, 300, 100, 30000, 1},
      {200, 100, 600, 54, 32400, 2},
      {1, 1, 3, 1, 3, 1},
      {20000, 3, 60000, 1, 60000, 3},  // a row larger than the target strip
  };
  for (const auto& c : cases) {
    const TiffStripLayout layout = PlanTiffStrips(c.width, c.height);
    EXPECT_EQ(layout.row_bytes, c.row_bytes);
    EXPECT_EQ(layout.rows_per_strip, c.rows_per_strip);
    EXPECT_EQ(layout.strip_bytes, c.strip_bytes);
    EXPECT_EQ(layout.strip_count, c.strips) << c.width << "x" << c.height;
  }
}

TEST(TiffWriterTest, TwoStripsKeepTheirArraysAfterTheDirectory) {
  std::vector<std::uint8_t> file;
  ASSERT_TRUE(WriteTiff(GradientPicture(200, 100), 300, false, file));
  const ByteReader r(file);
  // Entries 7 and 11 point at the arrays; the strips follow them.
  EXPECT_EQ(*r.U32(10 + 7 * 12 + 8), 230u);
  EXPECT_EQ(*r.U32(10 + 11 * 12 + 8), 238u);
  // Two strips need two 4-byte offsets at 230 and two counts at 238, so the first strip starts at
  // 238 + 8 = 246 and the second 32400 bytes later.
  EXPECT_EQ(*r.U32(230), 246u);
  EXPECT_EQ(*r.U32(234), 246u + 32400u);
  EXPECT_EQ(*r.U32(238), 32400u);
  // The last strip holds the remaining 100 - 54 = 46 rows, that is 60000 - 32400 = 27600 bytes.
  EXPECT_EQ(*r.U32(242), 60000u - 32400u);
  // Rationals 300/1 after the Software text, resolution unit inch.
  const std::uint32_t x_at = *r.U32(162);
  // The 22 text bytes follow the 60000 strip bytes; the x and y rationals sit side by side, 8
  // bytes each.
  EXPECT_EQ(x_at, 246u + 60000u + 22u);
  EXPECT_EQ(*r.U32(174), x_at + 8);
  EXPECT_EQ(*r.U32(x_at), 300u);
  EXPECT_EQ(*r.U32(x_at + 4), 1u);
  EXPECT_EQ(*r.U32(x_at + 8), 300u);
  EXPECT_EQ(*r.U32(x_at + 12), 1u);
  // Entry 15 holds the SHORT resolution unit 2.
  EXPECT_EQ(*r.U16(10 + 15 * 12 + 8), 2);
}

// Compression 5 is LZW. The sizes include 1 x 1 and 333 x 211, whose rows are an odd 999 bytes
// long, and every strip offset must be even.
TEST(TiffWriterTest, LzwStripsStartAtEvenOffsetsAndReadBackExactly) {
  for (auto [w, h] : {std::pair{1, 1}, {200, 100}, {333, 211}}) {
    const Pixmap picture = GradientPicture(w, h);
    std::vector<std::uint8_t> file;
    ASSERT_TRUE(WriteTiff(picture, 96, true, file));
    TiffDirectory d;
    ASSERT_TRUE(ReadTiffDirectory(file, d));
    EXPECT_EQ(d.compression, 5u);
    for (std::uint32_t offset : d.strip_offsets) EXPECT_EQ(offset % 2, 0u);
    Pixmap back;
    ASSERT_TRUE(ReadTiff(file, back));
    EXPECT_TRUE(SamePixels(back, picture)) << w << "x" << h;
  }
}

TEST(TiffWriterTest, RefusesWhatTheFieldsCannotHold) {
  std::vector<std::uint8_t> file;
  Pixmap wide;
  // A 70000 x 1 picture at 24 bits allocates without trouble, so the refusal comes from WriteTiff
  // itself; an 8-bit picture is refused too.
  ASSERT_TRUE(AllocatePixmap(wide, 70000, 1, 24));
  EXPECT_FALSE(WriteTiff(wide, 0, true, file));
  Pixmap grey;
  ASSERT_TRUE(AllocatePixmap(grey, 4, 4, 8));
  EXPECT_FALSE(WriteTiff(grey, 0, true, file));
}

TEST(TiffReaderTest, ReadsUncompressedFilesBackExactly) {
  // 500 rows of 111 bytes are more than the 54 rows of 600 bytes that the layout cases put in one
  // strip, so this round trip crosses strip boundaries.
  const Pixmap picture = GradientPicture(37, 500);
  std::vector<std::uint8_t> file;
  ASSERT_TRUE(WriteTiff(picture, 0, false, file));
  Pixmap back;
  ASSERT_TRUE(ReadTiff(file, back));
  EXPECT_TRUE(SamePixels(back, picture));
}

TEST(TiffReaderTest, ColourMapComponentsScaleLinearly) {
  // v / 257 rounded: 32768 is the middle, 7408 the dark grey other readers show as 29.
  const struct {
    std::uint16_t value;
    int expected;
  } cases[] = {{0, 0}, {128, 0}, {129, 1}, {7408, 29}, {32768, 128}, {65407, 255}, {65535, 255}};
  for (const auto& c : cases) EXPECT_EQ(TiffColourMapComponent(c.value), c.expected) << c.value;
}

// A 2 x 2 picture of 8-bit samples with its pixels right after the directory.
Bytes EightBitTiff(std::uint16_t photometric, std::uint16_t compression, const Bytes& pixels,
                   std::vector<test_support::TiffEntry> extra = {}) {
  // Width 2, height 2, 8 bits, the given compression and photometric, one strip offset patched
  // below and one byte count equal to the data size.
  std::vector<test_support::TiffEntry> entries = {
      {256, kShort, 1, 2},
      {257, kShort, 1, 2},
      {258, kShort, 1, 8},
      {259, kShort, 1, compression},
      {262, kShort, 1, photometric},
      {273, kLong, 1, 0},
      {279, kLong, 1, static_cast<std::uint32_t>(pixels.size())},
  };
  entries.insert(entries.end(), extra.begin(), extra.end());
  // The data offset depends on the final entry count, so it is set after the extras are appended;
  // 7 entries put the data at 8 + 2 + 84 + 4 = 98.
  entries[5].value = TiffDataOffset(entries.size());
  return MakeTiff(entries, pixels);
}

TEST(TiffReaderTest, GreyPicturesKeepEightBitsWithAGreyPalette) {
  for (std::uint16_t photometric : {0, 1}) {
    Pixmap p;
    ASSERT_TRUE(ReadTiff(EightBitTiff(photometric, 1, {0, 1, 254, 255}), p));
    EXPECT_EQ(p.bits_per_pixel, 8);
    ASSERT_EQ(p.palette.size(), 256u);
    // Photometric 0 maps sample 0 to white and 1 maps it to black, while sample 255 stays index
    // 255 either way.
    const Rgb zero = photometric == 0 ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
    EXPECT_EQ(p.palette[0], zero);
    EXPECT_EQ(p.Row(1)[1], 255);
  }
}

TEST(TiffReaderTest, ColourMappedPicturesBecomeTwentyFourBits) {
  Bytes map(3 * 256 * 2, 0);
  // Entry 1: red 65535, green 32768, blue 0.
  map[2] = 0xFF;
  // The map holds 256 red, then 256 green, then 256 blue 16-bit little-endian values. Bytes 2 and
  // 3 make red entry 1, and byte 512 + 3 is the high byte of green entry 1, giving 0x8000.
  map[3] = 0xFF;
  map[512 + 3] = 0x80;
  const Bytes pixels = {1, 0, 0, 1};
  Bytes data = pixels;
  data.insert(data.end(), map.begin(), map.end());
  std::vector<test_support::TiffEntry> extra = {{320, kShort, 768, 0}};
  Bytes file = EightBitTiff(3, 1, data, extra);
  // The colour map follows the four pixels.
  const std::uint32_t map_at = TiffDataOffset(8) + 4;
  // With 8 entries the data starts at 110 and the map at 114. Entry 7's value field is at 8 + 2 +
  // 84 + 8, and its low byte alone holds 114.
  file[8 + 2 + 7 * 12 + 8] = static_cast<std::uint8_t>(map_at);
  Pixmap p;
  ASSERT_TRUE(ReadTiff(file, p));
  EXPECT_EQ(p.bits_per_pixel, 24);
  // Pixel (0,0) has index 1, and rows store blue, green, red; 32768 scales to 128.
  EXPECT_EQ(p.Row(0)[0], 0);    // blue
  EXPECT_EQ(p.Row(0)[1], 128);  // green
  EXPECT_EQ(p.Row(0)[2], 255);  // red
  // Byte 5 is the red of pixel (1,0), index 0, whose map entry is all zero.
  EXPECT_EQ(p.Row(0)[5], 0);
}

TEST(TiffReaderTest, OtherCompressionsGiveAWhitePictureOfTheSize) {
  // None of these codes is decoded, yet ReadTiff still succeeds and every pixel is white.
  for (std::uint16_t compression : {2, 3, 7, 32773}) {
    Pixmap p;
    ASSERT_TRUE(ReadTiff(EightBitTiff(1, compression, {1, 2, 3, 4}), p)) << compression;
    EXPECT_EQ(p.width, 2);
    EXPECT_EQ(p.palette[p.Row(0)[0]], (Rgb{255, 255, 255}));
    EXPECT_EQ(p.palette[p.Row(1)[1]], (Rgb{255, 255, 255}));
  }
}

TEST(TiffReaderTest, PredictorIsUndonePerChannel) {
  // Row 0 as differences: 10, +5; row 1: 200, -1.
  Pixmap p;
  ASSERT_TRUE(ReadTiff(EightBitTiff(1, 1, {10, 5, 200, 255}, {{317, kShort, 1, 2}}), p));
  // Each sample adds the one to its left modulo 256: 10 + 5 = 15, and 200 + 255 = 455 - 256 = 199.
  EXPECT_EQ(p.Row(0)[1], 15);
  EXPECT_EQ(p.Row(1)[1], 199);
}

TEST(TiffReaderTest, FilesThatLieFail) {
  const Bytes good = EightBitTiff(1, 1, {1, 2, 3, 4});
  Pixmap p;
  ASSERT_TRUE(ReadTiff(good, p));
  const struct {
    const char* what;
    std::size_t at;
    std::uint32_t value;
  } lies[] = {
      {"directory offset past the end", 4, 100000},
      {"entry count past the end", 8, 9000},
      {"strip offset past the end", 8 + 2 + 5 * 12 + 8, 0xFFFFFFF0u},
      {"strip byte count past the end", 8 + 2 + 6 * 12 + 8, 1000},
      {"strip count larger than the file", 8 + 2 + 5 * 12 + 4, 0x40000000},
      {"width beyond the pixel limit", 8 + 2 + 0 * 12 + 8, 0xFFFF},
      {"16 bits per sample", 8 + 2 + 2 * 12 + 8, 16},
  };
  for (const auto& lie : lies) {
    Bytes bad = good;
    // The entry count is 16 bits, so only bytes 8 and 9 change; a 32-bit write would also
    // overwrite the first entry's tag.
    if (lie.at == 8) {
      bad[8] = static_cast<std::uint8_t>(lie.value);
      bad[9] = static_cast<std::uint8_t>(lie.value >> 8);
    } else {
      PutU32Le(bad, lie.at, lie.value);
    }
    if (std::string(lie.what) == "width beyond the pixel limit") {
      // Height too: 65535 x 65535 bytes is over the limit.
      PutU32Le(bad, 8 + 2 + 1 * 12 + 8, 0xFFFF);
    }
    EXPECT_FALSE(ReadTiff(bad, p)) << lie.what;
  }
  // 40 bytes stop before the 98 bytes that the directory's 7 entries and next offset need.
  EXPECT_FALSE(ReadTiff(Bytes(good.begin(), good.begin() + 40), p));
  EXPECT_FALSE(ReadTiff({}, p));
}

}  // namespace
}  // namespace tessaroxa::imaging
