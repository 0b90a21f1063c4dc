// The scroll box's flat border and button band in its non-client area. The box
// keeps the state word and pressed part; these exports update them and repaint
// the parts that changed.
#include <windowsx.h>

#include <algorithm>
#include <vector>

#include "common/numeric.h"
#include "ctlpaint/gdi_scope_win.h"
#include "ctlpaint/paintvane.h"
#include "ctlpaint/scroll_band.h"
#include "ctlpaint/status_bar_win.h"

namespace cp = tessaroxa::ctlpaint;

namespace {

constexpr COLORREF kPressedFace = RGB(150, 162, 191);
constexpr COLORREF kMiddleActiveLine = RGB(49, 105, 198);
// Arrow and marker colours indexed by part state: normal, hot, pressed.
constexpr COLORREF kArrows[] = {RGB(49, 122, 166), RGB(255, 255, 112), RGB(143, 48, 32)};

// bevel fills the strip and the normal middle button; border draws the strip's edge lines and the
// end buttons' outlines.
struct BandColors {
  COLORREF bevel;
  COLORREF border;
};

// The band's geometry from the window rectangle; false when the window is gone.
bool ReadBand(HWND wnd, int button_size, int bevel_width, bool vertical, cp::BandGeometry& band,
              RECT* window = nullptr) {
  RECT r{};
  if (wnd == nullptr || !GetWindowRect(wnd, &r)) return false;
  // The size comes from the window rectangle, non-client area included, so the geometry's origin
  // is the window's top-left corner.
  band = {r.right - r.left, r.bottom - r.top, button_size, bevel_width, vertical};
  if (window != nullptr) *window = r;
  return true;
}

// The part under a non-client message's point, in screen coordinates.
std::uint8_t PartUnder(HWND wnd, WPARAM hit_code, LPARAM lparam, int button_size, int bevel_width,
                       bool vertical) {
  cp::BandGeometry band;
  RECT window{};
  // Only messages whose hit code marks the band can yield a part. The point is moved from screen
  // to window coordinates: screen (310, 205) with the window at (300, 120) becomes (10, 85).
  if (static_cast<LRESULT>(hit_code) != HTSCROLLBAND ||
      !ReadBand(wnd, button_size, bevel_width, vertical, band, &window)) {
    return cp::kNoBandPart;
  }
  return cp::BandPartAt(band, GET_X_LPARAM(lparam) - window.left,
                        GET_Y_LPARAM(lparam) - window.top);
}

void Outline(HDC dc, const RECT& rect, COLORREF line, COLORREF face) {
  cp::PenAndBrush ink(dc, 1, line, face);
  Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
}

// Filled without an outline, unlike FillTriangle: the arrows keep their exact size.
void Triangle(HDC dc, const POINT (&points)[3], COLORREF color) {
  cp::ScopedPen no_outline(dc, PS_NULL, 0, 0);
  cp::ScopedBrush fill(dc, color);
  Polygon(dc, points, 3);
}

// An arrow centred on `r`, pointing away from the band's middle for end buttons.
void Arrow(HDC dc, const RECT& r, std::uint8_t part, COLORREF color) {
  // The size comes from the button's extent across the arrow, its height for left and right. A
  // 12-pixel button gives half = depth = 3; the up arrow's base then runs from cx-3 to cx+4 at
  // cy+1, with its tip at cy-2. The minimum of 1 keeps an arrow on tiny buttons.
  const int cx = (r.left + r.right) / 2;
  const int cy = (r.top + r.bottom) / 2;
  const bool sideways = part == cp::kBandLeft || part == cp::kBandRight;
  const int across = sideways ? r.bottom - r.top : r.right - r.left;
  // Half the button's width wide, a quarter of it high.
  const int half = std::max(1, across / 4);
  const int depth = std::max(1, across / 4);
  POINT p[3];
  switch (part) {
    case cp::kBandUp:
      p[0] = {cx - half, cy + depth / 2}, p[1] = {cx + half + 1, cy + depth / 2},
      p[2] = {cx, cy - depth / 2 - 1};
      break;
    case cp::kBandDown:
      p[0] = {cx - half, cy - depth / 2}, p[1] = {cx + half + 1, cy - depth / 2},
      p[2] = {cx, cy + depth / 2 + 1};
      break;
    case cp::kBandLeft:
      p[0] = {cx + depth / 2, cy - half}, p[1] = {cx + depth / 2, cy + half + 1},
      p[2] = {cx - depth / 2 - 1, cy};
      break;
    default:  // right
      p[0] = {cx - depth / 2, cy - half}, p[1] = {cx - depth / 2, cy + half + 1},
      p[2] = {cx + depth / 2 + 1, cy};
      break;
  }
  Triangle(dc, p, color);
}

// The middle button's marker: a small triangle right (vertical band) or up.
void Marker(HDC dc, const RECT& r, bool vertical, COLORREF color) {
  // Unlike Arrow, the marker's size does not depend on the button. The vertical marker spans x
  // from cx-1 to cx+3 and y from cy-3 to cy+4.
  const int cx = (r.left + r.right) / 2;
  const int cy = (r.top + r.bottom) / 2;
  POINT points[3];
  if (vertical) {
    points[0] = {cx - 1, cy - 3}, points[1] = {cx - 1, cy + 4}, points[2] = {cx + 3, cy};
  } else {
    points[0] = {cx - 3, cy + 2}, points[1] = {cx + 4, cy + 2}, points[2] = {cx, cy - 2};
  }
  Triangle(dc, points, color);
}

// One part in its state, `offset` moving window coordinates into the DC's.
void PaintPart(HDC dc, const cp::BandGeometry& band, std::uint8_t part, int part_state,
               BandColors colors, POINT offset) {
  // Hot and pressed faces override the defaults. A normal middle button takes the bevel colour,
  // blending with the strip, and normal end buttons take the system button face. Clamping maps any
  // state above 2 to the pressed arrow colour. The middle outline switches to the active line
  // colour whenever the part is not normal; end buttons always use the border colour.
  cp::Rect r = cp::BandPaintRect(band, part);
  const RECT rect{r.left + offset.x, r.top + offset.y, r.right + offset.x, r.bottom + offset.y};
  const COLORREF face = part_state == cp::kPartHot       ? cp::kHotFace
                        : part_state == cp::kPartPressed ? kPressedFace
                        : part == cp::kBandMiddle        ? colors.bevel
                                                         : GetSysColor(COLOR_BTNFACE);
  const COLORREF arrow = kArrows[std::clamp(part_state, 0, 2)];
  if (part == cp::kBandMiddle) {
    Outline(dc, rect, part_state == cp::kPartNormal ? colors.bevel : kMiddleActiveLine, face);
    Marker(dc, rect, band.vertical, arrow);
  } else {
    Outline(dc, rect, colors.border, face);
    Arrow(dc, rect, part, arrow);
  }
}

// With narrower buttons or bevel the strip is still painted but its parts are not, while hit tests
// still find them.
bool PartsPaintable(int button_size, int bevel_width) {
  return button_size >= 9 && bevel_width >= 9;
}

// Repaints the listed parts at once on the window DC.
void RepaintParts(HWND wnd, const cp::BandGeometry& band, const std::vector<std::uint8_t>& parts,
                  std::uint16_t state, BandColors colors) {
  // Draws straight onto the whole-window DC without invalidating anything. The offset is zero
  // because part rectangles are already in window coordinates.
  if (parts.empty() || !PartsPaintable(band.button_size, band.bevel_width)) return;
  const tessaroxa::WindowDC dc(wnd, tessaroxa::DcArea::kWholeWindow);
  if (!dc) return;
  for (std::uint8_t part : parts) {
    PaintPart(dc.get(), band, part, cp::PartState(state, part), colors, POINT{0, 0});
  }
}

// The whole band, parts normal, drawn off screen and copied to `dc`.
void PaintBand(HDC dc, const cp::BandGeometry& band, BandColors colors) {
  // The strip is composed in a memory DC its own size and copied in one BitBlt; nothing is drawn
  // if that DC fails. Part rectangles are shifted by minus the strip's corner. With h = 80 and v =
  // 10 the horizontal strip is {0, 69, w, 80}, so the offset is -69 and the left button's top 69
  // lands at 0. The first and last lines are the strip's two long edges in border colour.
  const cp::Rect strip = cp::BandStrip(band);
  const int w = strip.right - strip.left;
  const int h = strip.bottom - strip.top;
  if (w <= 0 || h <= 0) return;
  cp::MemoryDc offscreen(dc, w, h);
  if (offscreen.ok()) {
    HDC memory = offscreen.dc();
    cp::FillSolid(memory, RECT{0, 0, w, h}, colors.bevel);
    const RECT first = band.vertical ? RECT{0, 0, 1, h} : RECT{0, 0, w, 1};
    const RECT last = band.vertical ? RECT{w - 1, 0, w, h} : RECT{0, h - 1, w, h};
    cp::FillSolid(memory, first, colors.border);
    cp::FillSolid(memory, last, colors.border);
    const POINT offset{-strip.left, -strip.top};
    const std::uint8_t ends[2] = {band.vertical ? cp::kBandUp : cp::kBandLeft,
                                  band.vertical ? cp::kBandDown : cp::kBandRight};
    if (PartsPaintable(band.button_size, band.bevel_width)) {
      for (std::uint8_t part : {ends[0], ends[1], cp::kBandMiddle}) {
        PaintPart(memory, band, part, cp::kPartNormal, colors, offset);
      }
    }
    BitBlt(dc, strip.left, strip.top, w, h, memory, 0, 0, SRCCOPY);
  }
}

// Sides not in the set are still painted, in the window colour, so an earlier border does not
// linger.
void BorderLine(HDC dc, const RECT& line, bool in_set, COLORREF border, COLORREF color) {
  cp::FillSolid(dc, line, in_set ? border : color);
}

// Runs one tracking step on the caller's state and repaints what changed.
template <typename Step>
void Track(HWND wnd, TScrollBandState* state, TScrollBandPart* pressed, int button_size,
           int bevel_width, bool vertical, BandColors colors, Step step) {
  // The caller's words are copied in, stepped, and written back before any repaint. The state is
  // therefore updated even when the window rectangle cannot be read and nothing is repainted.
  cp::BandTracking tracking;
  tracking.state = *state;
  tracking.pressed = *pressed;
  const std::vector<std::uint8_t> changed = step(tracking);
  *state = tracking.state;
  *pressed = tracking.pressed;
  cp::BandGeometry band;
  if (ReadBand(wnd, button_size, bevel_width, vertical, band)) {
    RepaintParts(wnd, band, changed, tracking.state, colors);
  }
}

}  // namespace

extern "C" void WINAPI ScrollBoxNCPaint(HWND wnd, COLORREF color, COLORREF border_color,
                                        COLORREF bevel_color, TBorders borders, BYTE border_style,
                                        int bevel_width, int bevel_kind, int button_size,
                                        TScrollBandState /*state*/, bool vertical_band) {
  cp::BandGeometry band;
  if (!ReadBand(wnd, button_size, bevel_width, vertical_band, band)) return;
  const tessaroxa::WindowDC dc(wnd, tessaroxa::DcArea::kWholeWindow);
  if (!dc) return;
  const int w = band.width, h = band.height;
  // Style 1 draws four one-pixel edges; border bits 1, 2, 4 and 8 select left, top, right and
  // bottom for the border colour.
  if (border_style == 1) {
    BorderLine(dc.get(), RECT{0, 0, 1, h}, borders & 1, border_color, color);
    BorderLine(dc.get(), RECT{0, 0, w, 1}, borders & 2, border_color, color);
    BorderLine(dc.get(), RECT{w - 1, 0, w, h}, borders & 4, border_color, color);
    BorderLine(dc.get(), RECT{0, h - 1, w, h}, borders & 8, border_color, color);
  }
  if (cp::BandActive(bevel_kind, bevel_width))
    PaintBand(dc.get(), band, {bevel_color, border_color});
}

extern "C" void WINAPI ScrollBoxNCHitTest(HWND wnd, LPARAM lparam, int bevel_width, int bevel_kind,
                                          bool vertical_band, LRESULT* hit_result) {
  RECT window{};
  // *hit_result is only ever set to the band's code; outside the band the caller's value is left
  // as it was.
  if (hit_result == nullptr || !cp::BandActive(bevel_kind, bevel_width) || wnd == nullptr ||
      !GetWindowRect(wnd, &window)) {
    return;
  }
  if (cp::InBandHitArea(cp::FromRECT(window), bevel_width, vertical_band, GET_X_LPARAM(lparam),
                        GET_Y_LPARAM(lparam))) {
    *hit_result = HTSCROLLBAND;
  }
}

extern "C" void WINAPI ScrollBoxLButtonDown(HWND wnd, WPARAM wparam, LPARAM lparam,
                                            COLORREF bevel_color, COLORREF border_color,
                                            TScrollBandState* state, int bevel_width,
                                            int bevel_kind, int button_size,
                                            TScrollBandPart* pressed_part, bool vertical_band,
                                            bool designing, bool non_client) {
  if (wnd == nullptr) return;
  // Focus is taken for any press outside design mode, client-area presses included, before the
  // band checks. Only non-client presses go on to band tracking.
  if (!designing && GetFocus() != wnd) SetFocus(wnd);
  if (!non_client || state == nullptr || pressed_part == nullptr ||
      !cp::BandActive(bevel_kind, bevel_width)) {
    return;
  }
  const std::uint8_t hit = PartUnder(wnd, wparam, lparam, button_size, bevel_width, vertical_band);
  Track(wnd, state, pressed_part, button_size, bevel_width, vertical_band,
        {bevel_color, border_color}, [&](cp::BandTracking& t) { return cp::PressPart(t, hit); });
}

extern "C" int WINAPI ScrollBoxNCMouseMove(HWND wnd, WPARAM wparam, LPARAM lparam,
                                           COLORREF bevel_color, COLORREF border_color,
                                           TScrollBandState* state, int bevel_width, int bevel_kind,
                                           int button_size, TScrollBandPart* pressed_part,
                                           bool vertical_band) {
  if (state == nullptr || pressed_part == nullptr || !cp::BandActive(bevel_kind, bevel_width)) {
    return cp::kNoBandPart;
  }
  const std::uint8_t hit = PartUnder(wnd, wparam, lparam, button_size, bevel_width, vertical_band);
  Track(wnd, state, pressed_part, button_size, bevel_width, vertical_band,
        {bevel_color, border_color}, [&](cp::BandTracking& t) { return cp::HoverPart(t, hit); });
  // Returns the part under the point, or kNoBandPart when the point is off the band or the band is
  // inactive.
  return hit;
}

extern "C" TScrollBandPart WINAPI ScrollBoxNCMouseUp(HWND wnd, WPARAM wparam, LPARAM lparam,
                                                     COLORREF bevel_color, COLORREF border_color,
                                                     TScrollBandState* state, int bevel_width,
                                                     int bevel_kind, int button_size,
                                                     TScrollBandPart* pressed_part,
                                                     bool vertical_band) {
  if (state == nullptr || pressed_part == nullptr || !cp::BandActive(bevel_kind, bevel_width)) {
    return cp::kNoBandPart;
  }
  const std::uint8_t hit = PartUnder(wnd, wparam, lparam, button_size, bevel_width, vertical_band);
  std::uint8_t clicked = cp::kNoBandPart;
  Track(wnd, state, pressed_part, button_size, bevel_width, vertical_band,
        {bevel_color, border_color},
        [&](cp::BandTracking& t) { return cp::ReleasePart(t, hit, clicked); });
  // Non-none only when the press and release fell on the same part.
  return clicked;
}

extern "C" int WINAPI ScrollBoxNCMouseLeave(HWND wnd, COLORREF bevel_color, COLORREF border_color,
                                            TScrollBandState* state, int bevel_width,
                                            int bevel_kind, int button_size,
                                            TScrollBandPart* pressed_part, bool vertical_band) {
  if (state == nullptr || pressed_part == nullptr || !cp::BandActive(bevel_kind, bevel_width)) {
    return cp::kNoBandPart;
  }
  // Reports the part that was reset, the previously active one, or none.
  std::uint8_t left = cp::kNoBandPart;
  Track(wnd, state, pressed_part, button_size, bevel_width, vertical_band,
        {bevel_color, border_color}, [&](cp::BandTracking& t) {
          auto changed = cp::LeaveBand(t);
          if (!changed.empty()) left = changed.front();
          return changed;
        });
  return left;
}

extern "C" TScrollBandPart WINAPI ScrollBoxNCDblClk(HWND wnd, WPARAM wparam, LPARAM lparam,
                                                    int bevel_width, int bevel_kind,
                                                    int button_size, bool vertical_band) {
  // Only reports the part; the tracking state is left alone.
  if (!cp::BandActive(bevel_kind, bevel_width)) return cp::kNoBandPart;
  return PartUnder(wnd, wparam, lparam, button_size, bevel_width, vertical_band);
}

extern "C" int WINAPI GetScrollBarButtonSize(HFONT font) {
  const tessaroxa::OwnedGdi<HFONT> small(CreateFontFromHFONT(font, 0, 6, L"Small Fonts"));
  if (!small) return 0;
  const int h = GetHeightOfFont(small.get(), false);
  // b is pixels per millimetre, rounded: at 96 pixels per inch, 96 / 25.4 = 3.78 rounds to 4,
  // giving a size of font height + 10. It returns 0 when the small font cannot be created.
  const int b =
      static_cast<int>(tessaroxa::Round(GetDCPixelsPerInch(nullptr) / tessaroxa::kMmPerInch));
  return b + b / 2 + h + 4;
}
