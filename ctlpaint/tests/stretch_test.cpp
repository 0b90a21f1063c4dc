// The bitmap drawing exports on DIB sections.
#include <gtest/gtest.h>

#include "ctlpaint/paintvane.h"
#include "ctlpaint/tests/dib_surface.h"
#include "imaging/pixvane.h"

namespace {

using tessaroxa::ctlpaint::test_support::kBlack;
using tessaroxa::ctlpaint::test_support::kWhite;
// A third colour, so untouched destination pixels can be told apart from copied white ones.
constexpr COLORREF kGreen = RGB(0, 160, 64);

// A 24-bit DIB selected into a memory DC for the scope.
class Surface {
 public:
  Surface(int width, int height, COLORREF fill)
      : bitmap_(Create24BitDIBitmap(width, height)), dc_(CreateCompatibleDC(nullptr)) {
    // The previous object is kept so the destructor can put it back; a bitmap still selected into
    // a DC cannot be deleted.
    old_ = SelectObject(dc_, bitmap_);
    RECT all{0, 0, width, height};
    HBRUSH brush = CreateSolidBrush(fill);
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
  }
  ~Surface() {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
  }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  HDC dc() const { return dc_; }
  // Releases the bitmap from the DC, for use as a source.
  HBITMAP Detach() {
    SelectObject(dc_, old_);
    // Selecting the stock font leaves old_ holding an object for the destructor to restore; the
    // Surface still deletes the bitmap, so the bitmap stays valid only while the Surface lives.
    old_ = SelectObject(dc_, GetStockObject(DEFAULT_GUI_FONT));
    return bitmap_;
  }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }
  // Counts exact matches in the width by height area from the origin; the caller passes the size.
  int Count(COLORREF colour, int width, int height) const {
    int n = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) n += At(x, y) == colour ? 1 : 0;
    }
    return n;
  }

 private:
  HBITMAP bitmap_;
  HDC dc_;
  HGDIOBJ old_;
};

// A 10 x 10 white picture with a black 4 x 4 square at (3, 3).
class Picture {
 public:
  Picture() : surface_(10, 10, kWhite) {
    // FillRect leaves out the right and bottom edges, so the square covers 3..6, 16 pixels.
    RECT square{3, 3, 7, 7};
    FillRect(surface_.dc(), &square, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    bitmap_ = surface_.Detach();
  }
  HBITMAP get() const { return bitmap_; }

 private:
  Surface surface_;
  HBITMAP bitmap_;
};

using StretchFn = BOOL(WINAPI*)(HDC, HBITMAP, int, int, int, int, bool, bool, COLORREF, int);

class TransparentStretchTest : public testing::TestWithParam<StretchFn> {};

// Stretched from 10 to 20 at (5, 5), each picture pixel becomes 2 x 2, so the 16-pixel square
// becomes 64; the green count shows that no white pixel was copied, in colour and in monochrome
// alike.
TEST_P(TransparentStretchTest, WhiteKeepsTheDestinationAndBlackPrints) {
  Picture picture;
  for (const bool monochrome : {false, true}) {
    Surface page(40, 40, kGreen);
    ASSERT_TRUE(
        GetParam()(page.dc(), picture.get(), 5, 5, 20, 20, true, monochrome, kWhite, COLORONCOLOR));
    // Doubled: the square covers (11, 11)-(19, 19).
    EXPECT_EQ(page.At(15, 15), kBlack) << monochrome;
    EXPECT_EQ(page.At(6, 6), kGreen) << monochrome;
    EXPECT_EQ(page.At(2, 2), kGreen) << monochrome;
    EXPECT_EQ(page.Count(kBlack, 40, 40), 64) << monochrome;
    EXPECT_EQ(page.Count(kGreen, 40, 40), 40 * 40 - 64) << monochrome;
  }
}

TEST_P(TransparentStretchTest, OpaqueCopiesTheWholePicture) {
  Picture picture;
  Surface page(40, 40, kGreen);
  ASSERT_TRUE(
      GetParam()(page.dc(), picture.get(), 0, 0, 10, 10, false, false, kWhite, COLORONCOLOR));
  // At its own size the picture copies 16 black and 84 white pixels, and the rest of the page
  // stays green.
  EXPECT_EQ(page.Count(kBlack, 40, 40), 16);
  EXPECT_EQ(page.Count(kWhite, 40, 40), 84);
  EXPECT_EQ(page.At(20, 20), kGreen);
}

// A null DC or bitmap, a zero width, a negative height and a brush passed as a bitmap must each
// fail, and the final count shows that none of them drew.
TEST_P(TransparentStretchTest, RefusesUnusableArguments) {
  Picture picture;
  Surface page(8, 8, kGreen);
  const StretchFn stretch = GetParam();
  EXPECT_FALSE(stretch(nullptr, picture.get(), 0, 0, 4, 4, true, false, kWhite, COLORONCOLOR));
  EXPECT_FALSE(stretch(page.dc(), nullptr, 0, 0, 4, 4, true, false, kWhite, COLORONCOLOR));
  EXPECT_FALSE(stretch(page.dc(), picture.get(), 0, 0, 0, 4, true, false, kWhite, COLORONCOLOR));
  EXPECT_FALSE(stretch(page.dc(), picture.get(), 0, 0, 4, -1, false, false, kWhite, COLORONCOLOR));
  HBRUSH not_a_bitmap = CreateSolidBrush(kBlack);
  EXPECT_FALSE(stretch(page.dc(), reinterpret_cast<HBITMAP>(not_a_bitmap), 0, 0, 4, 4, true, false,
                       kWhite, COLORONCOLOR));
  DeleteObject(not_a_bitmap);
  EXPECT_EQ(page.Count(kGreen, 8, 8), 64);
}

// Both exports run the same three tests.
INSTANTIATE_TEST_SUITE_P(PrintAndDraw, TransparentStretchTest,
                         testing::Values(&StretchPrint, &StretchDraw));

TEST(DrawBitmapExTest, CopiesWithTheRasterOperation) {
  Picture picture;
  Surface page(20, 20, kGreen);
  // SRCAND keeps green under white and turns the square black, giving 16 black and 384 green.
  ASSERT_TRUE(DrawBitmapEx(page.dc(), picture.get(), SRCAND));
  EXPECT_EQ(page.Count(kBlack, 20, 20), 16);
  EXPECT_EQ(page.Count(kGreen, 20, 20), 400 - 16);
  EXPECT_FALSE(DrawBitmapEx(page.dc(), nullptr, SRCCOPY));
}

TEST(CreateCompatibleScreenBitmapTest, SizesAndRefusals) {
  HBITMAP bitmap = CreateCompatibleScreenBitmap(7, 5);
  ASSERT_NE(bitmap, nullptr);
  BITMAP description{};
  // The size is read back from the bitmap itself; a zero width gives no bitmap.
  GetObjectW(bitmap, sizeof(description), &description);
  EXPECT_EQ(description.bmWidth, 7);
  EXPECT_EQ(description.bmHeight, 5);
  DeleteObject(bitmap);
  EXPECT_EQ(CreateCompatibleScreenBitmap(0, 5), nullptr);
}

}  // namespace
