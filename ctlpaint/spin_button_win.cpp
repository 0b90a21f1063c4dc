// The flat up-down button of the spin edits.
#include <algorithm>
#include <optional>

#include "common/gdi_holders_win.h"
#include "ctlpaint/paintvane.h"

namespace {

enum class Pointing { kUp, kDown, kLeft, kRight };

// A filled black triangle of height `size` centred in `box`.
void DrawTriangle(HDC dc, const RECT& box, Pointing pointing, int size) {
  // An odd size adds a pixel on the tip side. Size 3 at centre (10,10) pointing up gives a base on
  // row 11 from x 7 to 13 and the tip at row 10 - 1 - 1 = 8.
  const int cx = (box.left + box.right) / 2;
  const int cy = (box.top + box.bottom) / 2;
  POINT points[3];
  switch (pointing) {
    case Pointing::kUp:
      points[0] = {cx - size, cy + size / 2};
      points[1] = {cx + size, cy + size / 2};
      points[2] = {cx, cy - size / 2 - size % 2};
      break;
    case Pointing::kDown:
      points[0] = {cx - size, cy - size / 2};
      points[1] = {cx + size, cy - size / 2};
      points[2] = {cx, cy + size / 2 + size % 2};
      break;
    case Pointing::kLeft:
      points[0] = {cx + size / 2, cy - size};
      points[1] = {cx + size / 2, cy + size};
      points[2] = {cx - size / 2 - size % 2, cy};
      break;
    case Pointing::kRight:
      points[0] = {cx - size / 2, cy - size};
      points[1] = {cx - size / 2, cy + size};
      points[2] = {cx + size / 2 + size % 2, cy};
      break;
  }
  // Stock black pen and brush make the polygon solid black.
  const tessaroxa::DcSelection black_pen(dc, GetStockObject(BLACK_PEN));
  const tessaroxa::DcSelection black_brush(dc, GetStockObject(BLACK_BRUSH));
  Polygon(dc, points, 3);
}

void DrawHalf(HDC dc, RECT box, Pointing pointing, int size) {
  // Each half is filled with the button-face colour and given a flat etched edge before its
  // triangle is drawn.
  FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
  RECT edge = box;
  DrawEdge(dc, &edge, EDGE_ETCHED, BF_RECT | BF_FLAT);
  DrawTriangle(dc, box, pointing, size);
}

}  // namespace

extern "C" BOOL WINAPI PaintFlatSpinButton(HWND wnd, HDC dc, bool horizontal) {
  if (wnd == nullptr) return FALSE;
  std::optional<tessaroxa::WindowDC> own_dc;
  // Without a caller's DC, the window's own DC is held in own_dc until the call returns.
  if (dc == nullptr) dc = own_dc.emplace(wnd).get();
  if (dc == nullptr) return FALSE;
  RECT client{};
  GetClientRect(wnd, &client);
  // One eighth of the client width, at least 1: a width of 16 gives 2.
  const int size = std::max<int>(1, (client.right - client.left) / 8);
  RECT first = client;
  RECT second = client;
  if (horizontal) {
    // Both halves meet at the midpoint: a width of 16 splits at 8, where the first half ends and
    // the second begins.
    first.right = second.left = (client.left + client.right) / 2;
    DrawHalf(dc, first, Pointing::kLeft, size);
    DrawHalf(dc, second, Pointing::kRight, size);
  } else {
    first.bottom = second.top = (client.top + client.bottom) / 2;
    DrawHalf(dc, first, Pointing::kUp, size);
    DrawHalf(dc, second, Pointing::kDown, size);
  }
  return TRUE;
}
