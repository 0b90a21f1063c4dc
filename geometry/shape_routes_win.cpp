// Stand-in until the draw routines of the shape kinds are written: every shape counts as
// drawn and nothing is painted.
#include "geometry/shape_routes_win.h"

namespace tessaroxa::geometry {

bool DrawShapeOfKind(HDC /*dc*/, double* /*geometry*/, int /*geometry_high*/, POINT* /*points*/,
                     int /*points_high*/, const COLORREF* /*colors*/, int /*colors_high*/,
                     HBITMAP /*pattern*/, HRGN* /*rgn*/, DWORD* /*style*/, int /*kind*/) {
  return true;
}

}  // namespace tessaroxa::geometry
