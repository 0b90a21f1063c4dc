// Export of the one drawing entry point of shapes and pictures.
#include "common/export_guard.h"
#include "geometry/element_geometry.h"
#include "geometry/element_kind.h"
#include "geometry/picture_route_win.h"
#include "geometry/shape_draw.h"
#include "geometry/shape_routes_win.h"
#include "geometry/shapecore.h"

namespace geo = tessaroxa::geometry;

namespace {

// A null DC counts as outside, so ShapeDraw then reports success without drawing.
bool OutsideClip(HDC dc, const geo::ElementGeometry& g) {
  const geo::BoundsRect box = geo::ElementDeviceBox(g);
  const RECT r{box.left, box.top, box.right, box.bottom};
  return dc == nullptr || RectVisible(dc, &r) == 0;
}

}  // namespace

// Only a null Style gives false here. Otherwise this returns what the chosen drawing route
// returns, or true when the element is clipped out.
extern "C" bool WINAPI ShapeDraw(HDC dc, double* geometry, int geometry_high, POINT* points,
                                 int points_high, const COLORREF* colors, int colors_high,
                                 HBITMAP pattern, HRGN* rgn, DWORD* style, int kind) {
  return tessaroxa::Guarded([&] {
    if (style == nullptr) return false;
    // Styles and kinds for which DrawnWithoutClipTest holds skip the visibility test.
    if (!geo::DrawnWithoutClipTest(*style, kind)) {
      // Geometry_high is the last index, hence high + 1 doubles. A null array or a negative high
      // gives empty geometry.
      const geo::ElementGeometry g =
          geometry == nullptr || geometry_high < 0
              ? geo::ElementGeometry{}
              : geo::ElementGeometry({geometry, static_cast<std::size_t>(geometry_high) + 1});
      // Nothing of it would show: not drawing it is all there is to do.
      if (OutsideClip(dc, g)) return true;
    }
    // Kinds ekEllipse through ekRuleLines are shapes. Every other kind goes to the picture route,
    // which is not given the kind.
    if (kind >= geo::ekEllipse && kind <= geo::ekRuleLines) {
      return geo::DrawShapeOfKind(dc, geometry, geometry_high, points, points_high, colors,
                                  colors_high, pattern, rgn, style, kind);
    }
    return geo::DrawPictureElement(dc, geometry, geometry_high, points, points_high, colors,
                                   colors_high, pattern, rgn, style);
  });
}
