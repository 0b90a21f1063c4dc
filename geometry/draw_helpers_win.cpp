/*
 * Builds the GDI pens and brushes an element is drawn with, and moves regions and brush origins
 * between a DC's logical and device coordinates. The three alignment helpers share LogicalOrigin
 * and read only origins, never extents. FillPathWithPattern consumes the DC's current path.
 */
#include "geometry/draw_helpers_win.h"

namespace tessaroxa::geometry {

namespace {

constexpr DWORD kUserDashStyle = PS_USERSTYLE;  // 7
constexpr DWORD kFirstHatchStyle = 2;

}  // namespace

HPEN CreateElementPen(DWORD pen_style, DWORD width, DWORD end_join, COLORREF color, HBITMAP pattern,
                      const DWORD* dashes, int dash_count) {
  // This is checked first, so neither the colour nor the pattern matters for an invisible outline.
  if (width == 0 || pen_style == PS_NULL) return static_cast<HPEN>(GetStockObject(NULL_PEN));
  LOGBRUSH brush{BS_SOLID, color, 0};
  // A pattern replaces the colour: the brush then carries the bitmap handle with colour 0.
  if (pattern != nullptr) brush = LOGBRUSH{BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(pattern)};
  const bool user_dashes = pen_style == kUserDashStyle && dashes != nullptr && dash_count > 1;
  // A user style without its entries would be refused outright; drawing it solid keeps
  // the shape visible.
  const DWORD style = pen_style == kUserDashStyle && !user_dashes ? PS_SOLID : pen_style;
  // PS_GEOMETRIC is what allows widths above one pixel and the end and join flags. The dash array
  // is passed only with the user style.
  return ExtCreatePen(PS_GEOMETRIC | style | end_join, width, &brush,
                      user_dashes ? static_cast<DWORD>(dash_count) : 0,
                      user_dashes ? dashes : nullptr);
}

HBRUSH CreateElementBrush(DWORD style, COLORREF color, HBITMAP pattern) {
  if (pattern != nullptr) return CreatePatternBrush(pattern);
  if (style == BS_NULL) return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  // Style 2 maps to hatch 0 and the last accepted style to HS_DIAGCROSS. The unsigned subtraction
  // runs only after the lower bound has been checked.
  if (style >= kFirstHatchStyle && style - kFirstHatchStyle <= HS_DIAGCROSS)
    return CreateHatchBrush(static_cast<int>(style - kFirstHatchStyle), color);
  return CreateSolidBrush(color);
}

POINT LogicalOrigin(HDC dc) {
  POINT window{};
  POINT viewport{};
  GetWindowOrgEx(dc, &window);
  GetViewportOrgEx(dc, &viewport);
  return {window.x - viewport.x, window.y - viewport.y};
}

bool AlignRegionToDC(HDC dc, HRGN rgn) {
  if (dc == nullptr || rgn == nullptr) return false;
  const POINT origin = LogicalOrigin(dc);
  // Adding the origin moves a device-based region into logical units; RegionToDevice below undoes
  // this.
  return OffsetRgn(rgn, origin.x, origin.y) != ERROR;
}

bool RegionToDevice(HDC dc, HRGN rgn) {
  if (dc == nullptr || rgn == nullptr) return false;
  const POINT origin = LogicalOrigin(dc);
  // Example: a logical x of 110, with window origin 100 and viewport origin 0, becomes device x
  // 10.
  return OffsetRgn(rgn, -origin.x, -origin.y) != ERROR;
}

bool SetBrushOriginAt(HDC dc, POINT device_point) {
  if (dc == nullptr) return false;
  const POINT origin = LogicalOrigin(dc);
  // Example: a point x of 50 in a DC whose logical origin is 20 sets the brush origin x to 30.
  return SetBrushOrgEx(dc, device_point.x - origin.x, device_point.y - origin.y, nullptr) != 0;
}

bool FillPathWithPattern(HDC dc, HBITMAP pattern) {
  if (dc == nullptr || pattern == nullptr) return false;
  // PathToRegion takes the path out of the DC, and the holders free the region and the brush on
  // every return.
  const OwnedGdi<HRGN> region(PathToRegion(dc));
  if (!region) return false;
  const OwnedGdi<HBRUSH> brush(CreatePatternBrush(pattern));
  if (!brush) return false;
  return FillRgn(dc, region.get(), brush.get()) != 0;
}

}  // namespace tessaroxa::geometry
