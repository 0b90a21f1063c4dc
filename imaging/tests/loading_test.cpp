// The loading exports: how each picks its decoder, and what each kind gives.
#include <gtest/gtest.h>

#include "imaging/byte_writer.h"
#include "imaging/memory_stream.h"
#include "imaging/pcx_writer.h"
#include "imaging/pixvane.h"
#include "imaging/tests/png_maker.h"
#include "imaging/tests/test_pictures.h"
#include "imaging/tests/win_test_support.h"
#include "imaging/tiff_writer.h"

namespace tessaroxa::imaging {
namespace {

using test_support::BitmapFacts;
using test_support::Facts;
using test_support::MakePng;
using test_support::OwnedBitmap;
using test_support::PixelOf;
using test_support::TempFile;

// A 3 x 2 RGB PNG: first pixel red.
Bytes SmallPng() {
  // 3 pixels x 3 bytes x 2 rows = 18 bytes, all 0x40 except the first pixel's red.
  Bytes rows(3 * 3 * 2, 0x40);
  rows[0] = 0xFF;
  rows[1] = 0;
  rows[2] = 0;
  // Width 3, height 2, bit depth 8 and PNG colour type 2, which is truecolour RGB.
  return MakePng(3, 2, 8, 2, rows);
}

Bytes SmallTiff(bool compress) {
  Bytes file;
  // The return value of WriteTiff is ignored here; a failed write would show up as a load failure
  // in the tests.
  WriteTiff(test_support::GradientPicture(40, 30), 0, compress, file);
  return file;
}

// A 2 x 1 24-bit BMP file, bottom-up: blue, then white.
Bytes SmallBmp() {
  // File size 14 + 40 + 8 = 62: the 14-byte file header, the 40-byte info header, and one row of 2
  // x 3 = 6 pixel bytes padded to 8. Pixel data starts at offset 14 + 40 = 54.
  Bytes f = {'B', 'M'};
  AppendU32Le(f, 14 + 40 + 8);
  AppendU32Le(f, 0);
  AppendU32Le(f, 14 + 40);
  AppendU32Le(f, 40);
  // Width 2 and a positive height of 1, so the rows are stored bottom-up. The next fields are one
  // plane and 24 bits per pixel, and the loop then zeroes the six remaining info-header fields.
  AppendU32Le(f, 2);
  AppendU32Le(f, 1);
  AppendU16Le(f, 1);
  AppendU16Le(f, 24);
  for (int i = 0; i < 6; ++i) AppendU32Le(f, 0);
  // Pixels are stored as B, G, R: FF 00 00 is blue and FF FF FF is white, followed by two padding
  // bytes.
  f.insert(f.end(), {0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0});
  return f;
}

HBITMAP LoadBuffer(const Bytes& bytes) {
  return ImageLoadFromBuffer(bytes.data(), static_cast<int>(bytes.size()));
}

TEST(LoadingTest, ExtensionsChooseTheDecoderOfAFile) {
  const Bytes png = SmallPng();
  const struct {
    const wchar_t* name;
    Bytes bytes;
    bool loads;
  } cases[] = {
      {L"a.png", png, true},
      {L"a.PNG", png, true},
      {L"photo.jpg", png, false},  // PNG bytes behind a JPEG name: the extension decides
      {L"scan.Dib", SmallBmp(), true},
      {L"scan.bmp", SmallBmp(), true},
      {L"plot.plt", png, false},
      {L"noextension", png, false},
      {L"picture.tif", SmallTiff(true), true},
      {L"picture.TIFF", SmallTiff(false), true},
  };
  for (const auto& c : cases) {
    TempFile file(c.name, c.bytes);
    OwnedBitmap bitmap(ImageLoadFromFile(file.path()));
    // Each case is identified in a failure message by the length of its name.
    EXPECT_EQ(static_cast<bool>(bitmap), c.loads) << std::wstring(c.name).size();
  }
  // A path to a missing folder and a null path are both expected to give null.
  EXPECT_EQ(ImageLoadFromFile(L"C:\\no\\such\\folder\\picture.png"), nullptr);
  EXPECT_EQ(ImageLoadFromFile(nullptr), nullptr);
}

TEST(LoadingTest, TheFirstBytesChooseTheDecoderOfAStream) {
  const Bytes png = SmallPng();
  OwnedBitmap from_buffer(LoadBuffer(png));
  ASSERT_TRUE(from_buffer);
  const BitmapFacts facts = Facts(from_buffer.get());
  EXPECT_EQ(facts.width, 3);
  EXPECT_EQ(facts.height, 2);
  EXPECT_EQ(PixelOf(from_buffer.get(), 0, 0), RGB(255, 0, 0));
  OwnedBitmap bmp(LoadBuffer(SmallBmp()));
  ASSERT_TRUE(bmp);
  EXPECT_EQ(Facts(bmp.get()).bits, 24);
  // The single bottom-up row maps to y = 0, and the first stored pixel, blue, is expected at x =
  // 0.
  EXPECT_EQ(PixelOf(bmp.get(), 0, 0), RGB(0, 0, 255));
  EXPECT_EQ(LoadBuffer(Bytes{'B', 'M'}), nullptr);  // shorter than four bytes
  // Sixty-four 'B' bytes start with "BBBB", which matches no signature.
  EXPECT_EQ(LoadBuffer(Bytes(64, 0x42)), nullptr);
  EXPECT_EQ(ImageLoadFromBuffer(nullptr, 10), nullptr);
  EXPECT_EQ(ImageLoadFromStream(nullptr), nullptr);
}

TEST(LoadingTest, AStreamIsReadFromPositionZeroWhateverItsPosition) {
  MemoryStream stream(SmallPng());
  // The stream is left at its end before loading, so the loader is expected to read from position
  // zero anyway.
  stream.Seek(stream.Size());
  OwnedBitmap bitmap(ImageLoadFromStream(&stream));
  EXPECT_TRUE(bitmap);
}

TEST(LoadingTest, AZipBitmapStreamIsLeftUnchanged) {
  Bytes zip = SmallPng();
  // The first four bytes are overwritten with the zip bitmap signature, with the PNG body after
  // them. The picture is still expected to load, and the stream's bytes are expected to stay
  // exactly as given.
  zip[0] = 0xE6;
  zip[1] = 'Y';
  zip[2] = 'Z';
  zip[3] = 'I';
  MemoryStream stream(zip);
  OwnedBitmap bitmap(ImageLoadFromStream(&stream));
  EXPECT_TRUE(bitmap);
  EXPECT_EQ(stream.bytes(), zip);
  TempFile file(L"logo.yzi", zip);
  OwnedBitmap from_file(ImageLoadFromFile(file.path()));
  EXPECT_TRUE(from_file);
}

TEST(LoadingTest, TiffAndPcxPicturesKeepTheirPixels) {
  const Pixmap picture = test_support::GradientPicture(40, 30);
  Bytes pcx;
  ASSERT_TRUE(WritePcx(picture, 96, pcx));
  for (const Bytes& file : {SmallTiff(true), SmallTiff(false), pcx}) {
    OwnedBitmap bitmap(LoadBuffer(file));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(Facts(bitmap.get()).bits, 24);
    // Pixmap rows hold B, G, R per pixel, so RGB takes px[2], px[1], px[0]; (39, 29) is the last
    // pixel of the 40 x 30 picture.
    const std::uint8_t* px = picture.Row(29) + 3 * 39;
    EXPECT_EQ(PixelOf(bitmap.get(), 39, 29), RGB(px[2], px[1], px[0]));
  }
}

TEST(LoadingTest, BigEndianTiffIsNotRead) {
  // The header is rewritten as "MM" with 42 and first IFD offset 8 both big-endian, while the rest
  // of the file stays little-endian. It is expected to fail from a buffer and from a .tif file
  // alike.
  Bytes motorola = SmallTiff(false);
  motorola[0] = motorola[1] = 'M';
  motorola[2] = 0;
  motorola[3] = 0x2A;
  motorola[4] = motorola[5] = motorola[6] = 0;
  motorola[7] = 8;
  EXPECT_EQ(LoadBuffer(motorola), nullptr);
  TempFile file(L"motorola.tif", motorola);
  EXPECT_EQ(ImageLoadFromFile(file.path()), nullptr);
}

// A seal file or document holding the small PNG as its preview, or none.
Bytes SealFile(std::uint32_t presence) {
  // Layout: signature, zeros up to byte 208, a presence word at 208, the PNG's length at 212, and
  // the PNG from 216. Presence 0 is expected to give no picture.
  Bytes file = {'.', 'Y', 'Z', 'L'};
  file.resize(208, 0);
  AppendU32Le(file, presence);
  const Bytes png = SmallPng();
  AppendU32Le(file, static_cast<std::uint32_t>(png.size()));
  file.insert(file.end(), png.begin(), png.end());
  return file;
}

Bytes Document(std::uint32_t preview_offset, std::uint32_t presence) {
  // Layout: signature, the preview offset at 12, a presence word at 296, the PNG's length at 300,
  // and the PNG from 304. Only offset 296 with presence 1 is expected to load; offset 0, presence
  // 0, and an offset far past the end are all expected to fail.
  Bytes file = {'.', 'D', 'Y', 'Z'};
  file.resize(300, 0);
  PutU32Le(file, 12, preview_offset);
  PutU32Le(file, 296, presence);
  const Bytes png = SmallPng();
  AppendU32Le(file, static_cast<std::uint32_t>(png.size()));
  file.insert(file.end(), png.begin(), png.end());
  return file;
}

TEST(LoadingTest, PreviewsOfSealFilesAndDocuments) {
  const struct {
    const wchar_t* name;
    Bytes bytes;
    bool loads;
  } cases[] = {
      {L"seal.yzl", SealFile(1), true},       {L"seal.yzl", SealFile(0), false},
      {L"page.dyz", Document(296, 1), true},  {L"page.dyz", Document(0, 1), false},
      {L"page.dyz", Document(296, 0), false}, {L"page.dyz", Document(0xFFFFFF00u, 1), false},
  };
  for (const auto& c : cases) {
    OwnedBitmap by_stream(LoadBuffer(c.bytes));
    EXPECT_EQ(static_cast<bool>(by_stream), c.loads);
    TempFile file(c.name, c.bytes);
    OwnedBitmap by_file(ImageLoadFromFile(file.path()));
    EXPECT_EQ(static_cast<bool>(by_file), c.loads);
  }
}

TEST(LoadingTest, CorruptPicturesGiveZero) {
  Bytes png = SmallPng();
  png.resize(png.size() - 20);
  Bytes tiff = SmallTiff(true);
  // Bytes 4..7 of a little-endian TIFF hold the first IFD offset; 0x7FFFFFFF points far beyond the
  // file.
  PutU32Le(tiff, 4, 0x7FFFFFFF);
  // A PCX signature padded out to a 128-byte header, with no row data after it.
  Bytes pcx = {0x0A, 5, 1, 8};
  pcx.resize(128, 0);
  // The five literal vectors each carry a recognised signature (JPEG, GIF, placeable metafile, and
  // the 1, 0, 0, 0 start that maps to the metafile type) but too few bytes to decode.
  for (const Bytes& bytes :
       {png, tiff, pcx, Bytes{0xFF, 0xD8, 0xFF, 0xE0, 1, 2}, Bytes{'G', 'I', 'F', '8', '9'},
        Bytes{0xD7, 0xCD, 0xC6, 0x9A, 0, 0}, Bytes{1, 0, 0, 0, 0, 0}}) {
    EXPECT_EQ(LoadBuffer(bytes), nullptr) << bytes.size();
  }
}

}  // namespace
}  // namespace tessaroxa::imaging
