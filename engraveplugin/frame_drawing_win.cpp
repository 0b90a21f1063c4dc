/*
 * Draws the locate frame's shapes on a device context, and measures and erases a dark border line.
 * Each function selects its pen and brush through scoped holders, so the context gets its previous
 * objects back when the function returns.
 */
#include <algorithm>

#include "common/gdi_holders_win.h"
#include "engraveplugin/engrave_job_win.h"

namespace tessaroxa::engraveplugin {

// `frame` picks the shape: 1 a rectangle, 2 an ellipse, 3 a diamond, 4 and 5 triangles pointing
// down and up, 6 and 7 triangles pointing left and right, and any other value draws nothing. Each
// shape is widened by ExtX/ExtY (ExtBase on a triangle's base) beyond the Width by Height box,
// which is shifted down by y.
void DrawLocateFrame(HDC dc, const TLocateFrameGeometry& g, std::int32_t y, std::int32_t frame) {
  const int w = g.Width, h = g.Height, ex = g.ExtX, ey = g.ExtY, eb = g.ExtBase;
  const int hw = w / 2, hh = h / 2;
  OwnedGdi<HPEN> pen(CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
  DcSelection pen_in(dc, pen.get());
  DcSelection brush_in(dc, GetStockObject(WHITE_BRUSH));
  const auto polygon = [&](std::initializer_list<POINT> points) {
    const std::vector<POINT> corners(points);
    Polygon(dc, corners.data(), static_cast<int>(corners.size()));
  };
  switch (frame) {
    case 1:
      Rectangle(dc, -ex, y - ey, w + ex, h + ey + y);
      break;
    case 2:
      Ellipse(dc, -ex, y - ey, w + ex, h + ey + y);
      break;
    case 3:
      // Polygon corners are inclusive, while Rectangle and Ellipse leave out the right and bottom
      // edges, so the far corners here take -1 to end on the same pixel.
      polygon({{hw, y - ey}, {-ex, y + hh}, {hw, h + ey + y - 1}, {w + ex - 1, y + hh}});
      break;
    case 4:
      polygon({{hw, h + ey + y - 1}, {-ex, y - eb}, {w + ex - 1, y - eb}});
      break;
    case 5:
      polygon({{hw, y - ey}, {-ex, h + eb + y - 1}, {w + ex - 1, y + h + eb - 1}});
      break;
    case 6:
      polygon({{-ex, y + hh}, {w + eb - 1, y - ey}, {w + eb - 1, y + h + ey - 1}});
      break;
    case 7:
      polygon({{w + ex - 1, y + hh}, {-eb, y - ey}, {-eb, h + ey + y - 1}});
      break;
    default:
      break;
  }
}

std::int32_t BorderLineWidth(HDC dc, std::int32_t w, std::int32_t h) {
  return BorderLineWidth(w, h, [dc](std::int32_t x, std::int32_t y) {
    // The mask drops GetPixel's top byte, so CLR_INVALID from a point outside the clip region
    // reads as white and is not counted.
    return (GetPixel(dc, x, y) & 0xFFFFFF) != 0xFFFFFF;
  });
}

void EraseBorderLine(HDC dc, RECT rect, std::int32_t n) {
  OwnedGdi<HPEN> pen(CreatePen(PS_SOLID, 1, RGB(255, 255, 255)));
  DcSelection pen_in(dc, pen.get());
  DcSelection brush_in(dc, GetStockObject(NULL_BRUSH));
  // A hollow brush leaves the interior alone. The loop paints one-pixel rings at insets 0 through
  // n+1; for example, n = 3 gives five rings.
  for (std::int32_t k = 0; k <= n + 1; ++k) {
    Rectangle(dc, rect.left + k, rect.top + k, rect.right - k, rect.bottom - k);
  }
}

}  // namespace tessaroxa::engraveplugin
