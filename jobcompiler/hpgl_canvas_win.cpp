#include "jobcompiler/hpgl_canvas_win.h"

#include <vector>

#include "jobcompiler/hpgl_parser.h"

namespace tessaroxa::jobcompiler {
namespace {

HPEN PenFor(HpglPen pen) {
  const LOGBRUSH brush{BS_SOLID, RGB(0, 0, 0), 0};
  return ExtCreatePen(static_cast<DWORD>(PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_MITER) |
                          static_cast<DWORD>(pen.LineType),
                      static_cast<DWORD>(std::max(1, pen.Width)), &brush, 0, nullptr);
}

}  // namespace

// Draws every polyline moved by (dx, dy), with the drawing's pens or thin.
void DrawPolylines(HDC dc, const THPGLGraphic& graphic, bool with_pens, std::int32_t dx,
                   std::int32_t dy) {
  SetMiterLimit(dc, 3.75f, nullptr);
  HPEN pen = with_pens ? PenFor({1, kSolid}) : CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ old_pen = SelectObject(dc, pen);
  std::vector<POINT> points;
  for (const TPoints& polyline : graphic.Polylines()) {
    if (IsPenAttribute(polyline)) {
      if (!with_pens) continue;
      HPEN next = PenFor(PenOf(polyline));
      if (next == nullptr) continue;
      SelectObject(dc, next);
      DeleteObject(pen);
      pen = next;
      continue;
    }
    if (polyline.size() < 2) continue;
    points.clear();
    for (const TPoint p : polyline) points.push_back({p.X + dx, p.Y + dy});
    Polyline(dc, points.data(), static_cast<int>(points.size()));
  }
  SelectObject(dc, old_pen);
  DeleteObject(pen);
}

}  // namespace tessaroxa::jobcompiler
