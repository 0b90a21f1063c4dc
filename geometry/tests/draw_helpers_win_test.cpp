/*
 * Tests for the GDI helpers: pen and brush creation from element styles, moving regions and the
 * brush origin between logical and device coordinates, and filling the current path with a pattern
 * bitmap. Pens are read back through their EXTLOGPEN and brushes through their LOGBRUSH, both with
 * GetObjectW. Region and pixel results are checked on a SectionCanvas whose window and viewport
 * origins are set apart on purpose. Pens, brushes and pattern bitmaps are deleted right after they
 * are checked.
 */
#include "geometry/draw_helpers_win.h"

#include <gtest/gtest.h>

#include <vector>

#include "geometry/tests/section_win.h"

namespace tessaroxa::geometry {
namespace {

// The EXTLOGPEN fields the tests compare; all stay zero when the pen cannot be read.
struct PenInfo {
  DWORD style = 0;
  DWORD width = 0;
  UINT brush_style = 0;
  DWORD entries = 0;
};

PenInfo ReadPen(HPEN pen) {
  // An EXTLOGPEN ends in a variable-length style array, so the size is asked for first with a null
  // buffer, then the object is read into a buffer of that size.
  const int size = GetObjectW(pen, 0, nullptr);
  if (size <= 0) return {};
  std::vector<unsigned char> buffer(static_cast<std::size_t>(size));
  GetObjectW(pen, size, buffer.data());
  const auto* ext = reinterpret_cast<const EXTLOGPEN*>(buffer.data());
  return {ext->elpPenStyle, ext->elpWidth, ext->elpBrushStyle, ext->elpNumEntries};
}

TEST(DrawHelpersWinTest, NullPenForNoWidthOrNullStyle) {
  const HGDIOBJ null_pen = GetStockObject(NULL_PEN);
  // Both results are compared by handle with the stock null pen, so there is no new object to
  // delete.
  EXPECT_EQ(CreateElementPen(PS_SOLID, 0, kPenFlatMiter, 0, nullptr, nullptr, 0), null_pen);
  EXPECT_EQ(CreateElementPen(PS_NULL, 4, kPenFlatMiter, 0, nullptr, nullptr, 0), null_pen);
}

TEST(DrawHelpersWinTest, GeometricPensKeepStyleEndsAndDashes) {
  const DWORD dashes[] = {6, 2, 1, 2};
  const HBITMAP pattern = CreateBitmap(8, 8, 1, 1, nullptr);
  ASSERT_NE(pattern, nullptr);
  struct Case {
    DWORD style, end_join;
    HBITMAP pattern;
    int dash_count;
    DWORD expect_style;
    UINT expect_brush;
    DWORD expect_entries;
  };
  // Every pen comes out geometric and 5 wide, with exactly the end cap and join bits passed in. A
  // pattern bitmap gives a BS_PATTERN brush, and dash entries are kept only for user style 7 with
  // more than one entry.
  const Case cases[] = {
      {PS_DASH, kPenFlatMiter, nullptr, 0, PS_DASH, BS_SOLID, 0},
      {PS_SOLID, kPenFlatBevel, pattern, 0, PS_SOLID, BS_PATTERN, 0},
      {PS_USERSTYLE, kPenRoundEnds, nullptr, 4, PS_USERSTYLE, BS_SOLID, 4},
      {PS_DOT, kPenFlatMiter, nullptr, 4, PS_DOT, BS_SOLID, 0},  // dashes for style 7 only
      // Style 7 with a single entry has no dash pattern to follow: it draws solid.
      {PS_USERSTYLE, kPenFlatMiter, nullptr, 1, PS_SOLID, BS_SOLID, 0},
  };
  for (const auto& c : cases) {
    const HPEN pen =
        CreateElementPen(c.style, 5, c.end_join, 0x123456, c.pattern, dashes, c.dash_count);
    ASSERT_NE(pen, nullptr) << c.style;
    const PenInfo info = ReadPen(pen);
    EXPECT_EQ(info.style & PS_TYPE_MASK, static_cast<DWORD>(PS_GEOMETRIC));
    EXPECT_EQ(info.style & PS_STYLE_MASK, c.expect_style);
    EXPECT_EQ(info.style & (PS_ENDCAP_MASK | PS_JOIN_MASK), c.end_join);
    EXPECT_EQ(info.width, 5u);
    EXPECT_EQ(info.brush_style, c.expect_brush);
    EXPECT_EQ(info.entries, c.expect_entries);
    DeleteObject(pen);
  }
  DeleteObject(pattern);
}

TEST(DrawHelpersWinTest, BrushesByStyle) {
  const HBITMAP pattern = CreateBitmap(8, 8, 1, 1, nullptr);
  ASSERT_NE(pattern, nullptr);
  struct Case {
    DWORD style;
    HBITMAP pattern;
    UINT expect_style;
    ULONG_PTR expect_hatch;
  };
  // Style 2 gives a horizontal hatch and 7 a diagonal cross; 8 falls back to solid. With a pattern
  // bitmap the result is a pattern brush even though style 3 is passed.
  const Case cases[] = {
      {0, nullptr, BS_SOLID, 0},
      {2, nullptr, BS_HATCHED, HS_HORIZONTAL},
      {7, nullptr, BS_HATCHED, HS_DIAGCROSS},
      {8, nullptr, BS_SOLID, 0},
      {3, pattern, BS_PATTERN, 0},
  };
  for (const auto& c : cases) {
    const HBRUSH brush = CreateElementBrush(c.style, 0x00FF00, c.pattern);
    ASSERT_NE(brush, nullptr) << c.style;
    LOGBRUSH info{};
    // GetObjectW returns the number of bytes it copied, so anything but the full LOGBRUSH size
    // means the brush could not be read.
    ASSERT_EQ(GetObjectW(brush, sizeof(info), &info), static_cast<int>(sizeof(info)));
    EXPECT_EQ(info.lbStyle, c.expect_style) << c.style;
    if (c.expect_style == BS_HATCHED) {
      EXPECT_EQ(info.lbHatch, c.expect_hatch) << c.style;
    }
    DeleteObject(brush);
  }
  // BS_NULL maps to the stock null brush, compared by handle.
  EXPECT_EQ(CreateElementBrush(BS_NULL, 0, nullptr), GetStockObject(NULL_BRUSH));
  DeleteObject(pattern);
}

TEST(DrawHelpersWinTest, RegionAndBrushOriginFollowTheLogicalOrigin) {
  SectionCanvas canvas(32, 8, 8);
  ASSERT_TRUE(canvas.ok());
  SetWindowOrgEx(canvas.dc(), 10, 20, nullptr);
  SetViewportOrgEx(canvas.dc(), 3, 4, nullptr);
  // The logical origin is the window origin minus the viewport origin, which is the logical point
  // shown at device pixel (0, 0): 10 - 3 = 7 and 20 - 4 = 16.
  const POINT origin = LogicalOrigin(canvas.dc());
  EXPECT_EQ(origin.x, 7);
  EXPECT_EQ(origin.y, 16);

  const OwnedGdi<HRGN> rgn(CreateRectRgn(0, 0, 5, 5));
  // Aligning shifts the region by the logical origin, so (0, 0, 5, 5) becomes (7, 16, 12, 21). A
  // null DC or a null region is refused.
  ASSERT_TRUE(AlignRegionToDC(canvas.dc(), rgn.get()));
  RECT box{};
  GetRgnBox(rgn.get(), &box);
  EXPECT_EQ(box.left, 7);
  EXPECT_EQ(box.top, 16);
  EXPECT_EQ(box.right, 12);
  EXPECT_EQ(box.bottom, 21);
  EXPECT_FALSE(AlignRegionToDC(nullptr, rgn.get()));
  EXPECT_FALSE(AlignRegionToDC(canvas.dc(), nullptr));
  // And back: logical units to device units, as a clip region is given.
  ASSERT_TRUE(RegionToDevice(canvas.dc(), rgn.get()));
  GetRgnBox(rgn.get(), &box);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.top, 0);
  EXPECT_FALSE(RegionToDevice(nullptr, rgn.get()));

  // The brush origin is stored in device units: logical (100, 50) minus (7, 16) gives (93, 34).
  ASSERT_TRUE(SetBrushOriginAt(canvas.dc(), POINT{100, 50}));
  POINT brush_origin{};
  GetBrushOrgEx(canvas.dc(), &brush_origin);
  EXPECT_EQ(brush_origin.x, 93);
  EXPECT_EQ(brush_origin.y, 34);
}

TEST(DrawHelpersWinTest, FillPathWithPatternPaintsThePathOnly) {
  SectionCanvas canvas(32, 16, 16);
  ASSERT_TRUE(canvas.ok());
  const OwnedGdi<HBITMAP> black(CreateCompatibleBitmap(canvas.dc(), 4, 4));  // starts black
  ASSERT_TRUE(black);
  // Without a path in the DC there is nothing to fill, so the call fails and leaves the canvas
  // untouched.
  EXPECT_FALSE(FillPathWithPattern(canvas.dc(), black.get()));  // no path yet
  BeginPath(canvas.dc());
  Rectangle(canvas.dc(), 2, 2, 10, 10);
  EndPath(canvas.dc());
  ASSERT_TRUE(FillPathWithPattern(canvas.dc(), black.get()));
  // The rectangle path spans 2 to 10. Pixels inside it take the black pattern, while (12, 12) and
  // (0, 5) lie outside and stay white.
  EXPECT_EQ(canvas.At(2, 2), 0u);
  EXPECT_EQ(canvas.At(8, 8), 0u);
  EXPECT_EQ(canvas.At(12, 12), 0xFFFFFFu);
  EXPECT_EQ(canvas.At(0, 5), 0xFFFFFFu);
}

}  // namespace
}  // namespace tessaroxa::geometry
