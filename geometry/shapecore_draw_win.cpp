// Exports of the drawing entry points: shape bounds, the film negative, handle freeing
// and the small value routines.
#include "common/export_guard.h"
#include "common/gdi_holders_win.h"
#include "geometry/element_geometry.h"
#include "geometry/element_kind.h"
#include "geometry/shape_bounds.h"
#include "geometry/shapecore.h"

namespace geo = tessaroxa::geometry;

extern "C" void WINAPI GetShapeBounds(const double* geometry, int geometry_high, HRGN rgn, int kind,
                                      RECT* r) {
  tessaroxa::Guarded([&] {
    if (r == nullptr) return;
    if (kind == geo::ekPath || kind == geo::ekPathText) {
      // Paths have no box of their own: their outline region is their extent.
      if (rgn == nullptr || GetRgnBox(rgn, r) == 0) *r = RECT{};
      return;
    }
    const geo::BoundsRect b = geo::ShapeBounds(geo::GeometryOf(geometry, geometry_high));
    *r = RECT{b.left, b.top, b.right, b.bottom};
  });
}

extern "C" BOOL WINAPI FilmDraw(HDC dc, int width, int height, COLORREF color) {
  return tessaroxa::Guarded([&]() -> BOOL {
    if (dc == nullptr || width <= 0 || height <= 0) return FALSE;
    const tessaroxa::OwnedGdi<HBRUSH> brush(CreateSolidBrush(color));
    if (!brush) return FALSE;
    const tessaroxa::DcSelection use_brush(dc, brush.get());
    const tessaroxa::DcSelection no_pen(dc, GetStockObject(NULL_PEN));
    const int old_rop = SetROP2(dc, R2_NOT);
    // A null pen leaves out the right and bottom edge, so the rectangle reaches one
    // pixel further to invert the last column and row too.
    const BOOL drawn = Rectangle(dc, 0, 0, width + 1, height + 1);
    SetROP2(dc, old_rop);
    return drawn;
  });
}

extern "C" bool WINAPI DeleteGDIObject(HGDIOBJ* handle) {
  return tessaroxa::Guarded([&] {
    if (handle == nullptr || *handle == nullptr) return true;
    if (DeleteObject(*handle) == 0) return false;
    *handle = nullptr;
    return true;
  });
}

extern "C" double WINAPI MaxF(double a, double b) { return a > b ? a : b; }
extern "C" double WINAPI MinF(double a, double b) { return a < b ? a : b; }
extern "C" bool WINAPI EqualPoint(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }
