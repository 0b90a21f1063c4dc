/*
 * Checks that ReadJobBitmap turns a Windows bitmap handle into a JobPicture: monochrome DIBs of
 * either row order come back with their bits unchanged, 24-bit colour and monochrome device
 * bitmaps are reduced to black and white, and null, non-bitmap and deleted handles give no
 * picture. Each handle is deleted before the result is checked, so a failed assertion cannot leave
 * a GDI object behind.
 */
#include "jobcompiler/job_bitmap_win.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "jobcompiler/tests/picture_bitmap_win.h"
#include "jobcompiler/tests/picture_fixture.h"

namespace tessaroxa::jobcompiler {
namespace {

using test_support::MonochromeBitmap;
using test_support::PictureFromText;
using test_support::PictureToText;

// Nine columns need more than one byte per 1-bit row, so the reader has to stop at the width
// inside a padded row.
const std::vector<std::string_view> kRows = {"##....#..", ".#.......", "......###"};

TEST(JobBitmapTest, MonochromeBitmapsAreCopiedTheRightWayUp) {
  const JobPicture picture = PictureFromText(kRows);
  for (const bool top_down : {false, true}) {
    // The top-down bitmap also gets the inverted palette, so one pass covers both a reversed row
    // order and a swapped palette.
    HBITMAP bitmap = MonochromeBitmap(picture, top_down, /*inverted=*/top_down);
    ASSERT_NE(bitmap, nullptr);
    const std::optional<JobPicture> copy = ReadJobBitmap(bitmap);
    DeleteObject(bitmap);
    ASSERT_TRUE(copy) << top_down;
    EXPECT_EQ(copy->Width, 9);
    EXPECT_EQ(copy->Height, 3);
    // Bits as they are, whatever the palette says (bit 0 is black to the compilers).
    EXPECT_EQ(PictureToText(*copy), PictureToText(picture)) << top_down;
    EXPECT_EQ(copy->Bits.size(), picture.Bits.size());
  }
}

TEST(JobBitmapTest, ColourBitmapsBecomeBlackAndWhite) {
  // Four columns: black, dark grey, light grey, white, in a 24-bit DIB section.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 4;
  // A negative height makes the DIB top-down, so offset y * 12 below is row y from the top; four
  // pixels of three bytes fill 12 bytes, already a multiple of four, so the rows have no padding.
  info.bmiHeader.biHeight = -2;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(bitmap, nullptr);
  const std::uint8_t levels[4] = {0, 60, 200, 255};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) {
      std::memset(static_cast<std::uint8_t*>(bits) + y * 12 + x * 3, levels[x], 3);
    }
  }
  const std::optional<JobPicture> copy = ReadJobBitmap(bitmap);
  DeleteObject(bitmap);
  ASSERT_TRUE(copy);
  // Levels 0 and 60 come out black and 200 and 255 white.
  EXPECT_EQ(PictureToText(*copy), (std::vector<std::string>{"##..", "##.."}));

  // A monochrome device bitmap: set bits are white.
  const BYTE rows[4] = {0x3F, 0x00, 0xC0, 0x00};  // rows of two bytes
  // Device bitmap rows are padded to two bytes, so 0x3F and 0xC0 start the two rows; their top
  // four bits, 0011 and 1100, are the pixels from left to right.
  HBITMAP device = CreateBitmap(4, 2, 1, 1, rows);
  ASSERT_NE(device, nullptr);
  const std::optional<JobPicture> mono = ReadJobBitmap(device);
  DeleteObject(device);
  ASSERT_TRUE(mono);
  EXPECT_EQ(PictureToText(*mono), (std::vector<std::string>{"##..", "..##"}));
}

TEST(JobBitmapTest, HandlesWithoutPixelsAreRefused) {
  EXPECT_FALSE(ReadJobBitmap(nullptr));
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 0));
  // A live handle of another GDI type.
  EXPECT_FALSE(ReadJobBitmap(reinterpret_cast<HBITMAP>(brush)));
  DeleteObject(brush);
  HBITMAP gone = CreateBitmap(2, 2, 1, 1, nullptr);
  DeleteObject(gone);
  // The handle value is kept after DeleteObject, so it names an object that is gone.
  EXPECT_FALSE(ReadJobBitmap(gone));
}

}  // namespace
}  // namespace tessaroxa::jobcompiler
