#include "geometry/picture_scratches_win.h"

#include "geometry/draw_helpers_win.h"
#include "geometry/element_kind.h"
#include "geometry/point_layout.h"
#include "geometry/scratches.h"
#include "geometry/shape_marks_win.h"

namespace tessaroxa::geometry {

void BuildPictureScratches(PointSpan points, const ElementGeometry& g, ElementStyle style) {
  // Picture coordinates: the strips cross the picture's own box, whose origin is its
  // top-left corner, so they move with the picture.
  const double w = g.Value(kGeoWidth), h = g.Value(kGeoHeight);
  ScratchStrips(points, ShapePointCount(style, ekImage), style, w, h, w / 2, h / 2);
}

void DrawPictureScratches(HBITMAP picture, ConstPointSpan points, const ElementGeometry& g,
                          ElementStyle style, COLORREF color) {
  if (picture == nullptr) return;
  MemoryDC mem(nullptr);
  if (!mem) return;
  DcSelection use_picture(mem.get(), picture);
  if (!use_picture.ok()) return;
  DrawScratches(mem.get(), true, points, nullptr, color, style, 0, g.Value(kGeoResolution) / 1440.0,
                g.Value(kGeoScratchWidth));
}

}  // namespace tessaroxa::geometry
