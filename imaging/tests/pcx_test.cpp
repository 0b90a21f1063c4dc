/*
 * Tests the PCX code from three sides. It checks the run-length coder byte by byte, the writer's
 * header, rows and trailing palette for a tiny 24-bit picture, and write-then-read round trips at
 * awkward widths. It also builds files by hand to check the reader's 8-bit, 1-bit and 4-plane
 * pictures, its palette rules for versions 2, 3 and 5, its handling of runs at row ends, and its
 * rejection of malformed files.
 */
#include <gtest/gtest.h>

#include "imaging/byte_reader.h"
#include "imaging/pcx_reader.h"
#include "imaging/pcx_writer.h"
#include "imaging/tests/test_pictures.h"

namespace tessaroxa::imaging {
namespace {

using test_support::GradientPicture;
using test_support::SamePixels;

// Runs of two or more equal bytes, and single bytes of 0xC0 or above, become a count byte 0xC0 | n
// followed by the value, with n at most 63. Other single bytes are copied as they are. So 100
// bytes code as 0xFF (63) and 0xE5 (37), and 64 bytes code as a run of 63 plus one literal 0x20.
TEST(PcxRunsTest, RunLengthRules) {
  const struct {
    const char* what;
    Bytes plane;
    Bytes coded;
  } cases[] = {
      {"100 equal bytes: 63 + 37", Bytes(100, 0x11), {0xFF, 0x11, 0xE5, 0x11}},
      {"single low byte as it is", {0x90}, {0x90}},
      {"single high byte with a count", {0xD0}, {0xC1, 0xD0}},
      {"two equal bytes", {0x05, 0x05}, {0xC2, 0x05}},
      {"literals", {1, 2, 3}, {1, 2, 3}},
      {"0xC0 itself", {0xC0, 0x01}, {0xC1, 0xC0, 0x01}},
      {"63 then 1", Bytes(64, 0x20), {0xFF, 0x20, 0x20}},
  };
  for (const auto& c : cases) {
    Bytes out;
    AppendPcxRuns(c.plane, out);
    EXPECT_EQ(out, c.coded) << c.what;
  }
}

TEST(PcxWriterTest, OneColourThreeByOnePicture) {
  Pixmap p;
  ASSERT_TRUE(AllocatePixmap(p, 3, 1, 24));
  for (int x = 0; x < 3; ++x) {
    p.Row(0)[3 * x] = 0x30;      // blue
    p.Row(0)[3 * x + 1] = 0x20;  // green
    p.Row(0)[3 * x + 2] = 0x10;  // red
  }
  Bytes file;
  ASSERT_TRUE(WritePcx(p, 300, file));
  const ByteReader r(file);
  // Expected header fields: manufacturer 0x0A, version 5, encoding 1, 8 bits per plane, xmax 2
  // (width 3 minus 1), ymax 0, and 300 in both resolution fields. After them come 3 planes at byte
  // 65, 3 bytes per line at 66, and 1 at 68.
  EXPECT_EQ(*r.U8(0), 0x0A);
  EXPECT_EQ(*r.U8(1), 5);
  EXPECT_EQ(*r.U8(2), 1);
  EXPECT_EQ(*r.U8(3), 8);
  EXPECT_EQ(*r.U16(8), 2);   // xmax
  EXPECT_EQ(*r.U16(10), 0);  // ymax
  EXPECT_EQ(*r.U16(12), 300);
  EXPECT_EQ(*r.U16(14), 300);
  EXPECT_EQ(*r.U8(65), 3);
  EXPECT_EQ(*r.U16(66), 3);
  EXPECT_EQ(*r.U16(68), 1);
  const Bytes row(file.begin() + 128, file.begin() + 134);
  // The row is written plane by plane, red then green then blue, each plane a run of three equal
  // bytes.
  EXPECT_EQ(row, (Bytes{0xC3, 0x10, 0xC3, 0x20, 0xC3, 0x30}));
  // 128 header bytes + 6 row bytes + 769 trailing bytes: the marker 12, then 768 zero palette
  // bytes, even for this 24-bit picture.
  ASSERT_EQ(file.size(), 128u + 6 + 769);
  EXPECT_EQ(file[134], 12);
  EXPECT_EQ(Bytes(file.begin() + 135, file.end()), Bytes(768, 0));
}

TEST(PcxWriterTest, OddWidthsRoundTrip) {
  // Width 63 fills exactly one maximal run, 64 needs a second run, and 1 and 101 give odd byte
  // counts.
  for (int width : {1, 63, 64, 101}) {
    const Pixmap picture = GradientPicture(width, 7);
    Bytes file;
    ASSERT_TRUE(WritePcx(picture, 96, file));
    Pixmap back;
    ASSERT_TRUE(ReadPcx(file, back));
    EXPECT_TRUE(SamePixels(back, picture)) << width;
  }
}

// A PCX header for a picture of the given depth and size.
Bytes PcxHeader(std::uint8_t version, std::uint8_t bits, std::uint8_t planes, int width, int height,
                std::uint16_t bytes_per_line) {
  Bytes h(128, 0);
  h[0] = 0x0A;
  h[1] = version;
  h[2] = 1;
  h[3] = bits;
  // One 32-bit write fills xmax (low word, width - 1) and ymax (high word, height - 1); xmin and
  // ymin stay 0 from the zero fill.
  PutU32Le(h, 8, static_cast<std::uint32_t>((width - 1) | (height - 1) << 16));
  h[65] = planes;
  h[66] = static_cast<std::uint8_t>(bytes_per_line);
  h[67] = static_cast<std::uint8_t>(bytes_per_line >> 8);
  return h;
}

Bytes Palette256(std::uint8_t base) {
  Bytes palette(768);
  // Byte i is base + i, wrapping at 256.
  for (std::size_t i = 0; i < 768; ++i) palette[i] = static_cast<std::uint8_t>(base + i);
  return palette;
}

TEST(PcxReaderTest, TwoHundredFiftySixColoursFromTheLast769Bytes) {
  Bytes file = PcxHeader(5, 8, 1, 2, 1, 2);
  // 0x01 is a literal, and 0xC1 0xC5 is a run of one, needed because 0xC5 is at least 0xC0.
  file.insert(file.end(), {0x01, 0xC1, 0xC5});  // pixels 1 and 0xC5
  file.push_back(12);
  const Bytes palette = Palette256(0);
  file.insert(file.end(), palette.begin(), palette.end());
  Pixmap p;
  ASSERT_TRUE(ReadPcx(file, p));
  EXPECT_EQ(p.bits_per_pixel, 8);
  EXPECT_EQ(p.Row(0)[0], 1);
  EXPECT_EQ(p.Row(0)[1], 0xC5);
  // Components keep six bits: value div 4, times 4.
  EXPECT_EQ(p.palette[1], (Rgb{0, 4, 4}));
  EXPECT_EQ(p.palette[2], (Rgb{4, 4, 8}));
}

TEST(PcxReaderTest, PaletteAfterTheRowsWhenTheMarkerIsMissing) {
  Bytes file = PcxHeader(5, 8, 1, 1, 1, 1);
  file.push_back(0x07);
  file.push_back(0x99);  // not the marker: the palette starts one byte later
  const Bytes palette = Palette256(40);
  file.insert(file.end(), palette.begin(), palette.end());
  Pixmap p;
  ASSERT_TRUE(ReadPcx(file, p));
  // The palette bytes 40, 41, 42 each keep six bits and come back as 40, 40, 40.
  EXPECT_EQ(p.palette[0], (Rgb{40, 40, 40}));
  // With one byte fewer the file is too short to hold both the row and 768 palette bytes, and the
  // read is expected to fail.
  file.resize(file.size() - 1);
  EXPECT_FALSE(ReadPcx(file, p));
}

TEST(PcxReaderTest, OneBitAndSixteenColourPictures) {
  Bytes mono = PcxHeader(5, 1, 1, 10, 1, 2);
  // Ten 1-bit pixels in 2 bytes per line, both written as literals. The row is expected to stay
  // packed, with a black and white palette.
  mono.insert(mono.end(), {0xA5, 0x40});
  Pixmap p;
  ASSERT_TRUE(ReadPcx(mono, p));
  EXPECT_EQ(p.bits_per_pixel, 1);
  EXPECT_EQ(p.palette, (std::vector<Rgb>{{0, 0, 0}, {255, 255, 255}}));
  EXPECT_EQ(p.Row(0)[0], 0xA5);

  // Four planes of one bit: pixel 0 takes bit 7 of each plane, plane 0 lowest.
  Bytes sixteen = PcxHeader(3, 1, 4, 2, 1, 1);
  // The four planes are 0x80, 0x40, a run of one 0xC0, and 0x00. Bit 7 gives 1, 0, 1, 0 for planes
  // 0..3, so pixel 0 is 0101; bit 6 gives 0, 1, 1, 0, so pixel 1 is 0110.
  sixteen.insert(sixteen.end(), {0x80, 0x40, 0xC1, 0xC0, 0x00});
  ASSERT_TRUE(ReadPcx(sixteen, p));
  EXPECT_EQ(p.bits_per_pixel, 4);
  EXPECT_EQ(p.Row(0)[0], 0x56);  // pixel 0 = 0101, pixel 1 = 0110
  // Version 3: the default palette, each 6-bit component as c x 4 + 3.
  EXPECT_EQ(p.palette[7], (Rgb{171, 171, 171}));
  EXPECT_EQ(p.palette[15], (Rgb{255, 255, 255}));
  EXPECT_EQ(p.palette[0], (Rgb{3, 3, 3}));
}

TEST(PcxReaderTest, VersionTwoScalesSmallComponents) {
  Bytes file = PcxHeader(2, 1, 4, 1, 1, 1);
  file[16] = 3;    // red of entry 0: 3 x 85 = 255 -> 63
  file[17] = 100;  // green: 100 div 4 = 25
  file.insert(file.end(), {0, 0, 0, 0});
  Pixmap p;
  ASSERT_TRUE(ReadPcx(file, p));
  // After the reduction each component becomes c x 4 + 3: red 63 gives 255, green 25 gives 103,
  // and blue 0 gives 3.
  EXPECT_EQ(p.palette[0], (Rgb{255, 103, 3}));
}

TEST(PcxReaderTest, RunsStopAtTheEndOfTheRow) {
  // A run of 5 in a row of 3 bytes (one plane): the next row starts afresh.
  Bytes file = PcxHeader(5, 8, 1, 3, 2, 3);
  // 0xC5 0x09 is a run of five nines, but only three fit in row 0 and the extra two are expected
  // to be dropped. Row 1 is then the literals 1, 2, 3.
  file.insert(file.end(), {0xC5, 0x09, 0x01, 0x02, 0x03});
  file.push_back(12);
  const Bytes palette = Palette256(0);
  file.insert(file.end(), palette.begin(), palette.end());
  Pixmap p;
  ASSERT_TRUE(ReadPcx(file, p));
  EXPECT_EQ(p.Row(0)[2], 9);
  EXPECT_EQ(p.Row(1)[0], 1);
}

TEST(PcxReaderTest, FilesThatLieFail) {
  const struct {
    const char* what;
    Bytes file;
  } cases[] = {
      {"not 0x0A",
       [] {
         Bytes f = PcxHeader(5, 8, 3, 1, 1, 1);
         f[0] = 0x0B;
         f.resize(131);
         return f;
       }()},
      {"bits per pixel 2",
       [] {
         Bytes f = PcxHeader(5, 2, 1, 1, 1, 1);
         f.resize(140);
         return f;
       }()},
      {"bytes per line below the width",
       [] {
         // Ten pixels cannot fit in 4 bytes per line.
         Bytes f = PcxHeader(5, 8, 3, 10, 1, 4);
         f.resize(200);
         return f;
       }()},
      {"rows cut short",
       [] {
         // 2 x 2 pixels in 3 planes of 2 bytes need 12 row bytes, but only 3 follow.
         Bytes f = PcxHeader(5, 8, 3, 2, 2, 2);
         f.insert(f.end(), {1, 2, 3});
         return f;
       }()},
      {"run value missing",
       [] {
         Bytes f = PcxHeader(5, 8, 3, 1, 1, 1);
         // The last byte is a count with no value after it.
         f.insert(f.end(), {1, 2, 0xC1});
         return f;
       }()},
      {"huge size, tiny file",
       [] {
         // The header declares 65535 x 65535 pixels, far more than a 200-byte file can hold.
         Bytes f = PcxHeader(5, 8, 3, 65535, 65535, 65535);
         f.resize(200);
         return f;
       }()},
      {"header cut short", Bytes{0x0A, 5, 1, 8}},
      {"window upside down",
       [] {
         Bytes f = PcxHeader(5, 8, 3, 1, 1, 1);
         // xmin becomes 5 while xmax stays 0, so the window runs backwards.
         PutU32Le(f, 4, 5);
         f.resize(140);
         return f;
       }()},
  };
  for (const auto& c : cases) {
    Pixmap p;
    EXPECT_FALSE(ReadPcx(c.file, p)) << c.what;
  }
}

}  // namespace
}  // namespace tessaroxa::imaging
