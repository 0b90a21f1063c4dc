// The drawing page: background, millimetre grid, printable-area lines and the page
// shadow.
#include "ctlpaint/drawing_page_win.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "common/numeric.h"
#include "ctlpaint/drawing_page.h"
#include "ctlpaint/gdi_scope_win.h"
#include "ctlpaint/paintvane.h"

namespace {

namespace cp = tessaroxa::ctlpaint;

// Used as the grid line colour and also set as the DC's background colour.
constexpr COLORREF kGridColor = RGB(243, 243, 243);
constexpr COLORREF kPageViewLineColor = RGB(127, 176, 255);
constexpr COLORREF kOtherViewLineColor = RGB(255, 128, 192);
// View mode 1 picks the page-view line colour and is the only mode that paints the shadow.
constexpr int kPageViewMode = 1;

// The panel's client rectangle less what its ancestors and the desktop hide, in
// the panel's client coordinates.
RECT VisibleClientArea(HWND panel) {
  // Works in screen coordinates: the panel's client rectangle is cut down by each ancestor's
  // client rectangle and then the desktop's. If nothing overlaps, the result is empty.
  RECT visible{};
  GetClientRect(panel, &visible);
  MapWindowPoints(panel, nullptr, reinterpret_cast<POINT*>(&visible), 2);
  for (HWND ancestor = GetParent(panel); ancestor != nullptr; ancestor = GetParent(ancestor)) {
    RECT client{};
    GetClientRect(ancestor, &client);
    MapWindowPoints(ancestor, nullptr, reinterpret_cast<POINT*>(&client), 2);
    IntersectRect(&visible, &visible, &client);
  }
  RECT desktop{};
  GetClientRect(GetDesktopWindow(), &desktop);
  IntersectRect(&visible, &visible, &desktop);
  MapWindowPoints(nullptr, panel, reinterpret_cast<POINT*>(&visible), 2);
  return visible;
}

// xs and ys hold the line positions in pixels, x_count and y_count their lengths; numbered decides
// whether odd lines get labels.
struct Grid {
  const int* xs;
  int x_count;
  const int* ys;
  int y_count;
  double cell;
  bool numbered;
};

void DrawNumber(HDC dc, int x, int y, int number) {
  const std::wstring text = std::to_wstring(number);
  TextOutW(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

void DrawGrid(HDC dc, const Grid& grid, const RECT& clip, const RECT& visible) {
  const tessaroxa::OwnedGdi<HPEN> solid(CreatePen(PS_SOLID, 1, kGridColor));
  const tessaroxa::OwnedGdi<HPEN> dotted(CreatePen(PS_DOT, 1, kGridColor));
  // Declared after the pens, so the DC's own pen is back before they are deleted.
  const tessaroxa::DcSelection keep_pen(dc, solid.get());
  const cp::IndexRange columns = cp::GridLineRange(clip.left, clip.right, grid.cell, grid.x_count);
  for (int i = columns.first; i <= columns.last; ++i) {
    // Even indexes are drawn dotted and odd ones solid and labelled with i + 1, so the labels read
    // 2, 4, 6 and so on.
    const bool odd = i % 2 != 0;
    SelectObject(dc, odd ? solid.get() : dotted.get());
    // Lines run across the whole visible area, not just the clip box; the DC's clipping still
    // bounds what appears.
    cp::Line(dc, grid.xs[i], visible.top, grid.xs[i], visible.bottom);
    if (odd && grid.numbered) DrawNumber(dc, grid.xs[i] + 1, visible.top, i + 1);
  }
  const cp::IndexRange rows = cp::GridLineRange(clip.top, clip.bottom, grid.cell, grid.y_count);
  for (int j = rows.first; j <= rows.last; ++j) {
    const bool odd = j % 2 != 0;
    SelectObject(dc, odd ? solid.get() : dotted.get());
    cp::Line(dc, visible.left, grid.ys[j], visible.right, grid.ys[j]);
    if (odd && grid.numbered) DrawNumber(dc, visible.left + 2, grid.ys[j], j + 1);
  }
}

// Rounds with Round and clamps to the int range, so a huge page size cannot overflow the cast.
int ClampedPixels(double value) {
  return static_cast<int>(std::clamp<std::int64_t>(tessaroxa::Round(value), INT_MIN, INT_MAX));
}

// Draws dotted lines on the four printable edges, each running from 0 to the page's extent in
// pixels; for example, a page height of 297 mm at 4 pixels per millimetre gives 1188.
void DrawPrintableLines(HDC dc, const RECT& printable, int view_mode, double px_per_mm,
                        double page_width, double page_height) {
  const cp::ScopedPen pen(dc, PS_DOT, 1,
                          view_mode == kPageViewMode ? kPageViewLineColor : kOtherViewLineColor);
  const int down = ClampedPixels(page_height * px_per_mm);
  const int across = ClampedPixels(page_width * px_per_mm);
  cp::Line(dc, printable.left, 0, printable.left, down);
  cp::Line(dc, printable.right, 0, printable.right, down);
  cp::Line(dc, 0, printable.top, across, printable.top);
  cp::Line(dc, 0, printable.bottom, across, printable.bottom);
}

}  // namespace

namespace tessaroxa::ctlpaint {

// First fills a 4 by 3 block at the bottom-left and a 3 by 4 block at the top-right with the
// parent brush. It then draws three L-shaped lines along the bottom and right edges; the outermost
// (n = 1) is the lightest and the innermost the darkest.
void PaintPageShadow(HDC dc, int width, int height, HBRUSH parent_brush) {
  if (parent_brush != nullptr) {
    const RECT below{0, height - 3, 4, height};
    const RECT beside{width - 3, 0, width, 4};
    FillRect(dc, &below, parent_brush);
    FillRect(dc, &beside, parent_brush);
  }
  const COLORREF shades[3] = {RGB(71, 71, 71), RGB(51, 51, 51), RGB(26, 26, 26)};
  for (int n = 1; n <= 3; ++n) {
    const ScopedPen pen(dc, PS_SOLID, 1, shades[n - 1]);
    MoveToEx(dc, 3, height - n, nullptr);
    LineTo(dc, width - n, height - n);
    LineTo(dc, width - n, 2);
  }
}

}  // namespace tessaroxa::ctlpaint

// Paints the clip box with the background, then the grid when enabled, then the printable lines
// unless the clip box lies inside the printable area. Numbers appear only when zoom is above 50
// and tick_text is set, the same threshold at which GridCell switches to 5 mm cells.
extern "C" bool WINAPI QelDrawPanelPaint(HDC dc, HWND panel, HBRUSH bk_brush, int view_mode,
                                         const int* grid_x, int grid_x_high, const int* grid_y,
                                         int grid_y_high, int zoom, bool grid, bool tick_text,
                                         int l, int t, int r, int b, double px_per_mm,
                                         double page_width, double page_height) {
  if (dc == nullptr || panel == nullptr) return false;
  const int saved = SaveDC(dc);
  SetROP2(dc, R2_COPYPEN);
  SetBkColor(dc, kGridColor);
  SetBkMode(dc, TRANSPARENT);
  RECT clip{};
  GetClipBox(dc, &clip);
  if (bk_brush != nullptr) FillRect(dc, &clip, bk_brush);
  if (grid) {
    // A null array counts as having no lines, so that axis draws none.
    const Grid lines{grid_x,
                     grid_x != nullptr ? cp::OpenArrayCount(grid_x_high) : 0,
                     grid_y,
                     grid_y != nullptr ? cp::OpenArrayCount(grid_y_high) : 0,
                     cp::GridCell(px_per_mm, zoom),
                     zoom > 50 && tick_text};
    DrawGrid(dc, lines, clip, VisibleClientArea(panel));
  }
  const RECT printable{l, t, r, b};
  if (cp::PrintableLinesNeeded({clip.left, clip.top, clip.right, clip.bottom}, {l, t, r, b})) {
    DrawPrintableLines(dc, printable, view_mode, px_per_mm, page_width, page_height);
  }
  // Undoes the raster operation, background colour and mode set above.
  RestoreDC(dc, saved);
  return true;
}

// Works only in page view. The whole-window DC lets the shadow land in the panel's bottom and
// right edges, over any border.
extern "C" BOOL WINAPI QelDrawPanelPaintShadow(HWND panel, HBRUSH parent_brush, int view_mode) {
  if (panel == nullptr || view_mode != kPageViewMode) return FALSE;
  const tessaroxa::WindowDC dc(panel, tessaroxa::DcArea::kWholeWindow);
  if (!dc) return FALSE;
  RECT window{};
  GetWindowRect(panel, &window);
  cp::PaintPageShadow(dc.get(), window.right - window.left, window.bottom - window.top,
                      parent_brush);
  return TRUE;
}
