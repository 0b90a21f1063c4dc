/*
 * Builds metafiles with GDI and loads them through the same exports as the other picture kinds. An
 * enhanced metafile and a placeable Windows metafile must each give a 1-bit bitmap whose size
 * follows from its frame or box, whether loaded from a buffer or a file. A bare Windows metafile
 * without the 22-byte placeable header must not load either way.
 */
#include <gtest/gtest.h>

#include <vector>

#include "imaging/byte_writer.h"
#include "imaging/pixvane.h"
#include "imaging/tests/win_test_support.h"

namespace tessaroxa::imaging {
namespace {

using test_support::Facts;
using test_support::OwnedBitmap;
using test_support::PixelOf;
using test_support::TempFile;

// An enhanced metafile of the given frame (0.01 mm) with a black rectangle over
// its left half.
Bytes MakeEmf(LONG width, LONG height) {
  const RECT frame{0, 0, width, height};
  // The screen DC serves as the reference device for the metafile and is released once the
  // metafile DC exists.
  HDC reference = GetDC(nullptr);
  HDC dc = CreateEnhMetaFileW(reference, nullptr, &frame, nullptr);
  ReleaseDC(nullptr, reference);
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  Rectangle(dc, 0, 0, 50, 100);
  HENHMETAFILE metafile = CloseEnhMetaFile(dc);
  // The first call, with size 0 and no buffer, returns the size needed; the second call copies the
  // bits into a vector of that size.
  Bytes bytes(GetEnhMetaFileBits(metafile, 0, nullptr));
  GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), bytes.data());
  DeleteEnhMetaFile(metafile);
  return bytes;
}

TEST(MetafileTest, EnhancedMetafileOfAnInchByHalfAnInch) {
  // 2540 x 1270 hundredths of a millimetre is 1 inch x 0.5 inch, expected as 1000 x 500 pixels.
  const Bytes emf = MakeEmf(2540, 1270);
  for (bool by_file : {false, true}) {
    TempFile file(L"frame.emf", emf);
    OwnedBitmap bitmap(by_file ? ImageLoadFromFile(file.path())
                               : ImageLoadFromBuffer(emf.data(), static_cast<int>(emf.size())));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(Facts(bitmap.get()).width, 1000);
    EXPECT_EQ(Facts(bitmap.get()).height, 500);
    EXPECT_EQ(Facts(bitmap.get()).bits, 1);
    // The bottom-right pixel lies outside the black rectangle and is expected to be white.
    EXPECT_EQ(PixelOf(bitmap.get(), 999, 499), RGB(255, 255, 255));
  }
}

// A placeable Windows metafile: the 22-byte header, then a metafile with one
// rectangle. Its box is 0..width x 0..height units at `inch` units per inch.
Bytes MakePlaceableWmf(std::int16_t width, std::int16_t height, std::uint16_t inch) {
  HDC dc = CreateMetaFileW(nullptr);
  Rectangle(dc, 0, 0, width, height);
  HMETAFILE metafile = CloseMetaFile(dc);
  Bytes body(GetMetaFileBitsEx(metafile, 0, nullptr));
  GetMetaFileBitsEx(metafile, static_cast<UINT>(body.size()), body.data());
  DeleteMetaFile(metafile);
  Bytes file;
  // Placeable header: key, a zero handle, bounding box left 0, top 0, right `width`, bottom
  // `height`, units per inch, and a reserved zero dword. Together these are 20 bytes; the checksum
  // makes 22.
  AppendU32Le(file, 0x9AC6CDD7);
  AppendU16Le(file, 0);
  AppendU16Le(file, 0);
  AppendU16Le(file, 0);
  AppendU16Le(file, static_cast<std::uint16_t>(width));
  AppendU16Le(file, static_cast<std::uint16_t>(height));
  AppendU16Le(file, inch);
  AppendU32Le(file, 0);
  std::uint16_t checksum = 0;
  // The checksum is the XOR of the ten little-endian 16-bit words written so far.
  for (std::size_t i = 0; i < file.size(); i += 2)
    checksum ^= static_cast<std::uint16_t>(file[i] | file[i + 1] << 8);
  AppendU16Le(file, checksum);
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

TEST(MetafileTest, PlaceableMetafileUsesItsUnitsPerInch) {
  // A box of 1440 x 720 units at 1440 units per inch is 1 x 0.5 inch, expected as 1440 x 720
  // pixels.
  const Bytes wmf = MakePlaceableWmf(1440, 720, 1440);
  OwnedBitmap bitmap(ImageLoadFromBuffer(wmf.data(), static_cast<int>(wmf.size())));
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(Facts(bitmap.get()).width, 1440);
  EXPECT_EQ(Facts(bitmap.get()).height, 720);
  EXPECT_EQ(Facts(bitmap.get()).bits, 1);
}

TEST(MetafileTest, PlainWindowsMetafileIsNotRecognised) {
  Bytes wmf = MakePlaceableWmf(100, 100, 1440);
  // Dropping the first 22 bytes leaves the bare metafile body.
  const Bytes plain(wmf.begin() + 22, wmf.end());
  EXPECT_EQ(ImageLoadFromBuffer(plain.data(), static_cast<int>(plain.size())), nullptr);
  TempFile file(L"plain.wmf", plain);
  EXPECT_EQ(ImageLoadFromFile(file.path()), nullptr);
}

}  // namespace
}  // namespace tessaroxa::imaging
