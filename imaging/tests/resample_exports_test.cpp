// The resampling and thumbnail exports, as importers call them.
#include <gtest/gtest.h>

#include "imaging/dib_win.h"
#include "imaging/pixvane.h"
#include "imaging/tests/test_pictures.h"
#include "imaging/tests/win_test_support.h"

namespace tessaroxa::imaging {
namespace {

using test_support::Facts;
using test_support::OwnedBitmap;
using test_support::PixelOf;
using test_support::PixelsOf;
using test_support::TempFile;

bool SamePicture(HBITMAP a, HBITMAP b) {
  return test_support::SamePixels(PixelsOf(a), PixelsOf(b));
}

TEST(ResampleExportsTest, DynamicKernelChoiceByRatio) {
  OwnedBitmap source(PixmapToBitmap(test_support::GradientPicture(300, 300)));
  const Pixmap before = PixelsOf(source.get());
  struct Case {
    int size;
    int kernel;  // -1: refused
  };
  for (const Case& c : {Case{100, 1}, Case{250, 4}, Case{200, 3}, Case{290, -1}, Case{60, -1}}) {
    OwnedBitmap dynamic(DynamicAntiAliased(source.get(), c.size, c.size, nullptr));
    if (c.kernel < 0) {
      EXPECT_FALSE(dynamic) << c.size;
      continue;
    }
    ASSERT_TRUE(dynamic) << c.size;
    EXPECT_EQ(Facts(dynamic.get()).width, c.size);
    OwnedBitmap chosen(AntiAliasedStretchBlt(source.get(), c.kernel, c.size, c.size, nullptr));
    EXPECT_TRUE(SamePicture(dynamic.get(), chosen.get())) << c.size;
  }
  EXPECT_TRUE(test_support::SamePixels(PixelsOf(source.get()), before));
}

TEST(ResampleExportsTest, AAStretchBltIsTheTriangleKernel) {
  OwnedBitmap source(PixmapToBitmap(test_support::GradientPicture(90, 60)));
  OwnedBitmap plain(AAStretchBlt(source.get(), 30, 20));
  OwnedBitmap triangle(AntiAliasedStretchBlt(source.get(), 1, 30, 20, nullptr));
  ASSERT_TRUE(plain);
  EXPECT_EQ(Facts(plain.get()).height, 20);
  EXPECT_TRUE(SamePicture(plain.get(), triangle.get()));
}

TEST(ResampleExportsTest, RefusalsGiveZero) {
  OwnedBitmap source(PixmapToBitmap(test_support::GradientPicture(90, 60)));
  const bool set = true;
  const bool clear = false;
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  EXPECT_EQ(AntiAliasedStretchBlt(source.get(), 1, 1, 20, nullptr), nullptr);
  EXPECT_EQ(AntiAliasedStretchBlt(source.get(), 1, 30, 1, nullptr), nullptr);
  EXPECT_EQ(AntiAliasedStretchBlt(source.get(), 1, 30, 20, &set), nullptr);
  EXPECT_EQ(AntiAliasedStretchBlt(source.get(), 7, 30, 20, nullptr), nullptr);
  EXPECT_EQ(AntiAliasedStretchBlt(source.get(), 1, 91, 20, nullptr), nullptr);
  EXPECT_EQ(AntiAliasedStretchBlt(source.get(), 1, 30, 61, nullptr), nullptr);
  EXPECT_EQ(AntiAliasedStretchBlt(nullptr, 1, 30, 20, nullptr), nullptr);
  EXPECT_EQ(AntiAliasedStretchBlt(reinterpret_cast<HBITMAP>(brush), 1, 30, 20, nullptr), nullptr);
  EXPECT_EQ(DynamicAntiAliased(source.get(), 30, 20, &set), nullptr);
  OwnedBitmap allowed(AntiAliasedStretchBlt(source.get(), 1, 30, 20, &clear));
  EXPECT_TRUE(allowed);
  DeleteObject(brush);
}

TEST(ResampleExportsTest, ScaleSizeThroughPointers) {
  int w = 0, h = 0;
  EXPECT_TRUE(ScaleSize(100, 100, 400, 200, &w, &h));
  EXPECT_EQ(w, 100);
  EXPECT_EQ(h, 50);
  EXPECT_FALSE(ScaleSize(100, 100, 80, 60, &w, &h));
  EXPECT_EQ(w, 80);
  EXPECT_EQ(h, 60);
  EXPECT_FALSE(ScaleSize(100, 100, 80, 60, nullptr, nullptr));
}

// A 1-bit file: black on the left half, white on the right.
std::vector<std::uint8_t> MonoFile(int width, int height) {
  OwnedBitmap bitmap(Create1BitDIBitmap(width, height));
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap.get());
  const RECT right{width / 2, 0, width, height};
  FillRect(dc, &right, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SelectObject(dc, old);
  DeleteDC(dc);
  TempFile file(L"mono_source.bmp", {});
  SaveToFileAsAnyImage(file.path(), bitmap.get(), 96, false);
  std::vector<std::uint8_t> bytes;
  HANDLE h = CreateFileW(file.path(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  bytes.resize(GetFileSize(h, nullptr));
  DWORD count = 0;
  ReadFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &count, nullptr);
  CloseHandle(h);
  return bytes;
}

TEST(ThumbnailTest, OneBitPicturesShowTheirBlackInTheMonoColour) {
  TempFile file(L"seal.bmp", MonoFile(200, 100));
  const COLORREF red = RGB(232, 0, 0);
  OwnedBitmap small(LoadThumbFromFile(file.path(), red, 50, 50, nullptr));
  ASSERT_TRUE(small);
  EXPECT_EQ(Facts(small.get()).width, 50);
  EXPECT_EQ(Facts(small.get()).height, 25);
  EXPECT_EQ(PixelOf(small.get(), 2, 10), red);
  EXPECT_EQ(PixelOf(small.get(), 47, 10), RGB(255, 255, 255));
  OwnedBitmap whole(LoadThumbFromFile(file.path(), red, 400, 400, nullptr));
  ASSERT_TRUE(whole);
  EXPECT_EQ(Facts(whole.get()).width, 200);
  EXPECT_EQ(PixelOf(whole.get(), 2, 10), red);
}

TEST(ThumbnailTest, AbortMissingFilesAndVeryThinPictures) {
  TempFile file(L"seal2.bmp", MonoFile(200, 100));
  const bool set = true;
  EXPECT_EQ(LoadThumbFromFile(file.path(), 0, 50, 50, &set), nullptr);
  EXPECT_EQ(LoadThumbFromFile(L"Z:\\no\\such.bmp", 0, 50, 50, nullptr), nullptr);
  EXPECT_EQ(LoadThumbFromFile(nullptr, 0, 50, 50, nullptr), nullptr);
  // A picture a few pixels wide shrunk under the bell kernel's width.
  TempFile thin(L"thin.bmp", MonoFile(4, 400));
  OwnedBitmap thumb(LoadThumbFromFile(thin.path(), 0, 100, 100, nullptr));
  EXPECT_FALSE(thumb);  // 4 x 400 fits as 1 x 100: a side of 1 is refused
  TempFile narrow(L"narrow.bmp", MonoFile(6, 300));
  OwnedBitmap narrow_thumb(LoadThumbFromFile(narrow.path(), 0, 100, 100, nullptr));
  ASSERT_TRUE(narrow_thumb);
  EXPECT_EQ(Facts(narrow_thumb.get()).width, 2);
}

}  // namespace
}  // namespace tessaroxa::imaging
