// The control bar's frame and grip band, painted in its non-client area.
#include "ctlpaint/control_bar_win.h"

#include "ctlpaint/gdi_scope_win.h"
#include "ctlpaint/page_control.h"
#include "ctlpaint/paintvane.h"

namespace tessaroxa::ctlpaint {

// Draws lines two pixels apart, from offsets.first up to but not including offsets.end, measured
// from the band's left or top. GripLineOffsets takes the offsets from the band's width for
// vertical lines and from its height for horizontal ones.
void DrawGripBand(HDC dc, const RECT& band, bool vertical_lines, COLORREF colour) {
  ScopedPen pen(dc, PS_SOLID, 1, colour);
  if (vertical_lines) {
    const GripOffsets offsets = GripLineOffsets(band.right - band.left);
    for (int x = band.left + offsets.first; x < band.left + offsets.end; x += 2) {
      MoveToEx(dc, x, band.top, nullptr);
      LineTo(dc, x, band.bottom);
    }
  } else {
    const GripOffsets offsets = GripLineOffsets(band.bottom - band.top);
    for (int y = band.top + offsets.first; y < band.top + offsets.end; y += 2) {
      MoveToEx(dc, band.left, y, nullptr);
      LineTo(dc, band.right, y);
    }
  }
}

// Fails on a null DC or an empty frame. A vertical bar gets a sunken inner edge on its left and
// right only, and a horizontal bar gets a raised inner edge all round; the nested frames and then
// the grip band follow.
bool PaintControlBarFrame(HDC dc, const ControlBarFrame& frame, HBRUSH bk_brush, COLORREF color,
                          COLORREF band_color) {
  if (dc == nullptr || !ControlBarHasFrame(frame)) return false;
  const bool vertical = frame.orientation == ControlBarOrientation::kVertical;
  RECT rect{0, 0, frame.width, frame.height};
  if (frame.border_width > 0) {
    if (vertical) {
      DrawEdge(dc, &rect, BDR_SUNKENINNER, BF_LEFT | BF_RIGHT);
      if (bk_brush != nullptr) {
        // DrawEdge leaves the top and bottom rows of a vertical bar alone, so they are filled with
        // the background.
        const RECT top_row{0, 0, frame.width, 1};
        const RECT bottom_row{0, frame.height - 1, frame.width, frame.height};
        FillRect(dc, &top_row, bk_brush);
        FillRect(dc, &bottom_row, bk_brush);
      }
    } else {
      DrawEdge(dc, &rect, BDR_RAISEDINNER, BF_RECT);
    }
    RECT nested = rect;
    // Each pass steps one pixel further in; for example, border width 3 gives frames at insets 1
    // and 2.
    for (int i = 0; i < ControlBarNestedFrames(frame); ++i) {
      InflateRect(&nested, -1, -1);
      FrameSolid(dc, nested, color);
    }
  }
  const RECT band = ToRECT(ControlBarGripBand(frame));
  if (band.right > band.left && band.bottom > band.top) {
    if (bk_brush != nullptr) FillRect(dc, &band, bk_brush);
    // The lines run along the band: across a vertical bar's top, down a
    // horizontal bar's left side.
    DrawGripBand(dc, band, !vertical, band_color);
  }
  return true;
}

}  // namespace tessaroxa::ctlpaint

namespace cp = tessaroxa::ctlpaint;

// Builds the frame from the window's outer size and paints it on a whole-window DC. Returns FALSE
// when there is nothing to draw or no DC.
extern "C" BOOL WINAPI QelControlBarNCPaint(HWND wnd, int border_width, int bevel_width,
                                            int bevel_kind, HBRUSH bk_brush,
                                            TControlBarOrientation orientation, COLORREF color,
                                            COLORREF band_color) {
  RECT window{};
  if (wnd == nullptr || !GetWindowRect(wnd, &window)) return FALSE;
  cp::ControlBarFrame frame;
  frame.width = window.right - window.left;
  frame.height = window.bottom - window.top;
  frame.border_width = border_width;
  frame.bevel_width = bevel_width;
  frame.bevel_kind = bevel_kind;
  // Any orientation other than cbVert counts as horizontal.
  frame.orientation = orientation == cbVert ? cp::ControlBarOrientation::kVertical
                                            : cp::ControlBarOrientation::kHorizontal;
  if (!cp::ControlBarHasFrame(frame)) return FALSE;
  const tessaroxa::WindowDC dc(wnd, tessaroxa::DcArea::kWholeWindow);
  if (!dc) return FALSE;
  // The client area is the bar's own to paint.
  RECT client{};
  POINT origin{0, 0};
  // The client origin in screen coordinates, less the window's top-left, places the client area
  // inside the window DC. If either call fails, no area is excluded.
  if (GetClientRect(wnd, &client) && ClientToScreen(wnd, &origin)) {
    const int x = origin.x - window.left;
    const int y = origin.y - window.top;
    ExcludeClipRect(dc.get(), x, y, x + client.right, y + client.bottom);
  }
  const bool done = cp::PaintControlBarFrame(dc.get(), frame, bk_brush, color, band_color);
  return done ? TRUE : FALSE;
}
