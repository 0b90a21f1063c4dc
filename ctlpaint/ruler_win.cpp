// The designer's rulers and their cursor marker.
#include <string>

#include "ctlpaint/gdi_scope_win.h"
#include "ctlpaint/paintvane.h"
#include "ctlpaint/ruler.h"

namespace {

namespace cp = tessaroxa::ctlpaint;

// Any value other than rtVertRuler is treated as a horizontal ruler.
cp::RulerType TypeOf(TRulerType type) {
  return type == rtVertRuler ? cp::RulerType::kVertical : cp::RulerType::kHorizontal;
}

void FillWith(HDC dc, const cp::Rect& rect, COLORREF color) {
  cp::FillSolid(dc, cp::ToRECT(rect), color);
}

// A tick is stored as a position along the ruler plus a span across it. The horizontal ruler draws
// a vertical line at x = pos, and the vertical ruler draws a horizontal line at y = pos.
void DrawTickLine(HDC dc, bool horizontal, const cp::RulerTick& tick) {
  if (horizontal) {
    MoveToEx(dc, tick.pos, tick.across_from, nullptr);
    LineTo(dc, tick.pos, tick.across_to);
  } else {
    MoveToEx(dc, tick.across_from, tick.pos, nullptr);
    LineTo(dc, tick.across_to, tick.pos);
  }
}

// The label starts half its estimated width before the tick: the average character width times the
// digit count. For example, label 12 at tick 100 with width 6 starts at 100 - 6 * 2 / 2 = 94. Its
// colour is chosen from that starting point, not from the tick. On the vertical ruler, along
// becomes y and across becomes x.
void DrawLabel(HDC dc, const cp::RulerArgs& args, const cp::RulerTick& tick,
               int average_char_width) {
  const std::wstring text = std::to_wstring(tick.label);
  const int along = cp::RulerLabelLeft(tick.pos, average_char_width, static_cast<int>(text.size()));
  const int across = cp::RulerLabelTop(args);
  SetTextColor(dc, cp::RulerLabelColor(args, along));
  if (args.type == cp::RulerType::kHorizontal) {
    TextOutW(dc, along, across, text.c_str(), static_cast<int>(text.size()));
  } else {
    TextOutW(dc, across, along, text.c_str(), static_cast<int>(text.size()));
  }
}

// The ticks are computed once and used for both the lines and the labels. The black pen's scope
// ends before the font is selected. At zoom 45 or below it returns before touching the font or
// text metrics. A transparent background keeps labels from painting boxes over the background
// bands, and mode and colour are restored afterwards.
void DrawTicks(HDC dc, HFONT font, const cp::RulerArgs& args) {
  const std::vector<cp::RulerTick> ticks = cp::RulerTicks(args);
  const bool horizontal = args.type == cp::RulerType::kHorizontal;
  {
    const tessaroxa::DcSelection black(dc, GetStockObject(BLACK_PEN));
    for (const cp::RulerTick& tick : ticks) DrawTickLine(dc, horizontal, tick);
  }
  if (!cp::RulerShowsLabels(args.zoom)) return;
  const tessaroxa::DcSelection label_font(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  const int old_mode = SetBkMode(dc, TRANSPARENT);
  const COLORREF old_color = GetTextColor(dc);
  for (const cp::RulerTick& tick : ticks) {
    if (tick.kind == cp::TickKind::kLabelled) DrawLabel(dc, args, tick, metrics.tmAveCharWidth);
  }
  SetTextColor(dc, old_color);
  SetBkMode(dc, old_mode);
}

// The triangle is drawn with the XOR raster operation, so drawing it twice at the same place
// restores the pixels underneath. DrawRulerPositionFlag erases an old marker this way. The null
// pen leaves only the fill, and the first three corners from RulerMarker are used.
void DrawMarker(HDC dc, cp::RulerType type, int thickness, int top_inset, int bottom_inset, int pos,
                COLORREF color) {
  const std::vector<cp::IntPoint> corners =
      cp::RulerMarker(type, thickness, top_inset, bottom_inset, pos);
  POINT points[3];
  for (int i = 0; i < 3; ++i) points[i] = POINT{corners[i].x, corners[i].y};
  const int old_rop = SetROP2(dc, R2_XORPEN);
  {
    const tessaroxa::DcSelection no_outline(dc, GetStockObject(NULL_PEN));
    const cp::ScopedBrush fill(dc, color);
    Polygon(dc, points, 3);
  }
  SetROP2(dc, old_rop);
}

}  // namespace

// Fails with FALSE, drawing nothing, for a null DC or window or a window without a parent.
// Otherwise it paints in three steps: the background fills in the order RulerBackground returns
// them, then the ticks and labels, then the marker. The marker is drawn only when a position is
// given, using the client size across the ruler as its thickness.
extern "C" BOOL WINAPI QelRulerPaint(HDC dc, HWND wnd, HFONT font, TRulerType ruler_type,
                                     int margin_pos_a, int margin_pos_b, int tick_start_pos,
                                     int tick_end_pos, int size_start_pos, int size_end_pos,
                                     int top_inset, int bottom_inset, int zoom, int* position,
                                     double px_per_mm_at_zoom, COLORREF marker_color) {
  if (dc == nullptr || wnd == nullptr || GetParent(wnd) == nullptr) return FALSE;
  RECT client{};
  GetClientRect(wnd, &client);
  cp::RulerArgs args;
  args.type = TypeOf(ruler_type);
  args.width = client.right - client.left;
  args.height = client.bottom - client.top;
  args.margin_a = margin_pos_a;
  args.margin_b = margin_pos_b;
  args.tick_start = tick_start_pos;
  args.tick_end = tick_end_pos;
  args.size_start = size_start_pos;
  args.size_end = size_end_pos;
  args.top_inset = top_inset;
  args.bottom_inset = bottom_inset;
  args.zoom = zoom;
  args.px_per_mm = px_per_mm_at_zoom;
  for (const cp::ColoredRect& fill : cp::RulerBackground(args)) FillWith(dc, fill.rect, fill.color);
  DrawTicks(dc, font, args);
  if (position != nullptr) {
    const int thickness = args.type == cp::RulerType::kHorizontal ? args.height : args.width;
    DrawMarker(dc, args.type, thickness, top_inset, bottom_inset, *position, marker_color);
  }
  return TRUE;
}

// Moves the XOR marker by redrawing it at *last_pos to erase it, then drawing it at new_pos and
// storing new_pos. Pass erase_old only when a marker is actually shown at *last_pos; otherwise the
// first draw adds a stray triangle instead of removing one.
extern "C" BOOL WINAPI DrawRulerPositionFlag(HDC dc, TRulerType ruler_type, int top_inset,
                                             int bottom_inset, int width, int height,
                                             COLORREF color, int* last_pos, int new_pos,
                                             bool erase_old) {
  if (dc == nullptr || last_pos == nullptr) return FALSE;
  const cp::RulerType type = TypeOf(ruler_type);
  const int thickness = type == cp::RulerType::kHorizontal ? height : width;
  if (erase_old) DrawMarker(dc, type, thickness, top_inset, bottom_inset, *last_pos, color);
  DrawMarker(dc, type, thickness, top_inset, bottom_inset, new_pos, color);
  *last_pos = new_pos;
  return TRUE;
}
