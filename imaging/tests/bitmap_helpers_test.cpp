/*
 * Checks the Windows bitmap helpers: the two DIB-section creators, the Monochrome test and the
 * file-filter text builder. Bitmaps live in OwnedBitmap, and their pixels are read back through
 * PixelOf.
 */
#include <gtest/gtest.h>

#include <string>

#include "imaging/pixvane.h"
#include "imaging/tests/win_test_support.h"

namespace tessaroxa::imaging {
namespace {

using test_support::Facts;
using test_support::OwnedBitmap;
using test_support::PixelOf;

// New sections read as zero-filled (black even at the far corner 6,2). A positive biHeight means
// bottom-up rows, and BI_RGB means uncompressed.
TEST(BitmapHelpersTest, NewDibSectionsAreBlackAndBottomUp) {
  OwnedBitmap colour(Create24BitDIBitmap(7, 3));
  OwnedBitmap mono(Create1BitDIBitmap(7, 3));
  ASSERT_TRUE(colour);
  ASSERT_TRUE(mono);
  for (const auto& [bitmap, bits] : {std::pair{colour.get(), 24}, std::pair{mono.get(), 1}}) {
    DIBSECTION section{};
    ASSERT_EQ(GetObjectW(bitmap, sizeof(section), &section), static_cast<int>(sizeof(section)));
    EXPECT_EQ(section.dsBmih.biBitCount, bits);
    EXPECT_GT(section.dsBmih.biHeight, 0);
    EXPECT_EQ(section.dsBmih.biCompression, static_cast<DWORD>(BI_RGB));
    EXPECT_EQ(PixelOf(bitmap, 6, 2), RGB(0, 0, 0));
  }
  // The colour table of a 1-bit section is read through a memory DC that has it selected. The
  // previous object is put back before the DC is deleted.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, mono.get());
  RGBQUAD table[2] = {};
  EXPECT_EQ(GetDIBColorTable(dc, 0, 2, table), 2u);
  SelectObject(dc, old);
  DeleteDC(dc);
  EXPECT_EQ(table[1].rgbRed, 255);
  EXPECT_EQ(table[0].rgbRed, 0);
  // Zero or negative sizes, and 2^30 by 2^30 pixels, give nullptr from both creators.
  for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-1, 5}, {1 << 30, 1 << 30}}) {
    EXPECT_EQ(Create24BitDIBitmap(w, h), nullptr);
    EXPECT_EQ(Create1BitDIBitmap(w, h), nullptr);
  }
}

// A device-dependent bitmap with one plane of one bit also counts. Null and a stock pen, which is
// not a bitmap, do not.
TEST(BitmapHelpersTest, MonochromeMeansOnePlaneOfOneBit) {
  OwnedBitmap colour(Create24BitDIBitmap(2, 2));
  OwnedBitmap mono(Create1BitDIBitmap(2, 2));
  OwnedBitmap ddb(CreateBitmap(4, 4, 1, 1, nullptr));
  EXPECT_FALSE(Monochrome(colour.get()));
  EXPECT_TRUE(Monochrome(mono.get()));
  EXPECT_TRUE(Monochrome(ddb.get()));
  EXPECT_FALSE(Monochrome(nullptr));
  EXPECT_FALSE(Monochrome(reinterpret_cast<HBITMAP>(GetStockObject(BLACK_PEN))));
}

// The call returns the buffer it filled, or nullptr when given none. Asking for 6 puts an "All"
// entry before the two types, and 0x7FFF yields 658 characters, which fit in the 1024 here.
TEST(BitmapHelpersTest, FilterTextsFitTheCallersBuffer) {
  wchar_t buffer[1024];
  EXPECT_EQ(GetImageFileFilter(8, buffer), buffer);
  EXPECT_EQ(std::wstring(buffer), L"Portable Network(*.png)|*.png");
  GetImageFileFilter(0, buffer);
  EXPECT_EQ(std::wstring(buffer), L"");
  GetImageFileFilter(6, buffer);
  EXPECT_EQ(
      std::wstring(buffer),
      L"All(*.bmp;*.emf)|*.bmp;*.emf|Windows Bitmap(*.bmp)|*.bmp|Windows32 MetaFile(*.emf)|*.emf");
  GetImageFileFilter(0x7FFF, buffer);
  EXPECT_EQ(std::wstring(buffer).size(), 658u);
  EXPECT_EQ(GetImageFileFilter(8, nullptr), nullptr);
}

}  // namespace
}  // namespace tessaroxa::imaging
