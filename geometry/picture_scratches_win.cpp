// Stand-in until the scratch routines are written: pictures get no strips.
#include "geometry/picture_scratches_win.h"

namespace tessaroxa::geometry {

void BuildPictureScratches(PointSpan /*points*/, const ElementGeometry& /*g*/,
                           ElementStyle /*style*/) {}

void DrawPictureScratches(HBITMAP /*picture*/, ConstPointSpan /*points*/,
                          const ElementGeometry& /*g*/, ElementStyle /*style*/,
                          COLORREF /*color*/) {}

}  // namespace tessaroxa::geometry
