// Section labels, flat push buttons, and the helpers that let controls paint over
// their parent: its background, their visible part and a focus frame.
#include <vector>

#include "ctlpaint/focus_win.h"
#include "ctlpaint/gdi_scope_win.h"
#include "ctlpaint/paintvane.h"
#include "ctlpaint/push_button.h"
#include "ctlpaint/view_tile.h"

namespace cp = tessaroxa::ctlpaint;

namespace {

// Background colour passed to XorFocusFrame for a frame drawn on a parent.
constexpr COLORREF kParentFocusBackground = RGB(211, 107, 0);

// Returns 0 for a null or empty text, and also when measuring fails, because size starts zeroed.
int DcTextWidth(HDC dc, const wchar_t* text) {
  SIZE size{};
  if (text == nullptr || text[0] == L'\0') return 0;
  GetTextExtentPoint32W(dc, text, lstrlenW(text), &size);
  return size.cx;
}

// The client areas of `parent` and all its ancestors in screen coordinates.
std::vector<cp::Rect> ClientAreasUpFrom(HWND parent) {
  std::vector<cp::Rect> areas;
  const HWND desktop = GetDesktopWindow();
  // Walks up by GA_PARENT until reaching the desktop. If any window fails to report its client
  // area, the whole list is dropped, and ControlVisibleRect then yields an empty rectangle.
  for (HWND wnd = parent; wnd != nullptr && wnd != desktop; wnd = GetAncestor(wnd, GA_PARENT)) {
    RECT client{};
    POINT origin{0, 0};
    if (!GetClientRect(wnd, &client) || !ClientToScreen(wnd, &origin)) return {};
    areas.push_back(
        cp::Rect{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom});
  }
  return areas;
}

}  // namespace

extern "C" BOOL WINAPI UnicodeTileLabelPaint(HDC dc, HFONT font, COLORREF color, int width,
                                             int height, const wchar_t* caption) {
  if (dc == nullptr || width <= 0 || height <= 0) return FALSE;
  // The final RestoreDC undoes the font selection and the text settings.
  const int saved = SaveDC(dc);
  if (font != nullptr) SelectObject(dc, font);
  const cp::TileLabelLayout layout = cp::LayoutTileLabel(width, height, DcTextWidth(dc, caption));
  {
    // Pen and brush are both `color`, so the triangle is solid and the rule matches it.
    cp::PenAndBrush ink(dc, 1, color, color);
    const POINT triangle[3] = {{layout.triangle[0].x, layout.triangle[0].y},
                               {layout.triangle[1].x, layout.triangle[1].y},
                               {layout.triangle[2].x, layout.triangle[2].y}};
    Polygon(dc, triangle, 3);
    MoveToEx(dc, layout.line_left, layout.line_y, nullptr);
    LineTo(dc, layout.line_right, layout.line_y);
  }
  if (caption != nullptr && caption[0] != L'\0') {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    RECT text{layout.caption_left, 0, width, height};
    DrawTextW(dc, caption, -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  RestoreDC(dc, saved);
  return TRUE;
}

extern "C" BOOL WINAPI QelUnicodeButtonPaint(HDC dc, HFONT font, COLORREF text_color, bool enabled,
                                             bool focused, bool new_style, BYTE mouse_state, int l,
                                             int t, int r, int b, const wchar_t* caption) {
  if (dc == nullptr || r <= l || b <= t) return FALSE;
  const cp::ButtonColors colors = cp::PushButtonColors(new_style, enabled, mouse_state);
  // The middle row belongs to the upper colour. For t 0 and b 21, middle is 10, the upper fill
  // covers rows 0-10 and the lower fill rows 11-20.
  const int middle = (t + b) / 2;
  cp::FillSolid(dc, RECT{l, t, r, middle + 1}, colors.upper);
  cp::FillSolid(dc, RECT{l, middle + 1, r, b}, colors.lower);
  cp::FrameSolid(dc, RECT{l, t, r, b}, colors.outline);
  if (caption != nullptr && caption[0] != L'\0') {
    const int saved = SaveDC(dc);
    if (font != nullptr) SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, enabled ? text_color : GetSysColor(COLOR_BTNSHADOW));
    RECT text{l, t, r, b};
    // In mouse_state 2 the caption moves one pixel right and one pixel down.
    if (mouse_state == 2) OffsetRect(&text, 1, 1);
    DrawTextW(dc, caption, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    RestoreDC(dc, saved);
  }
  if (focused) {
    RECT frame{l, t, r, b};
    // The focus frame sits two pixels inside the button's edge.
    InflateRect(&frame, -2, -2);
    cp::XorFocusFrame(dc, frame, RGB(255, 255, 255));
  }
  return TRUE;
}

extern "C" bool WINAPI TransparentDrawControlBkgnd(HDC dc, int left, int top, HWND parent) {
  RECT client{};
  if (dc == nullptr || parent == nullptr || !GetClientRect(parent, &client)) return false;
  const int saved = SaveDC(dc);
  // Without a saved state the viewport offset could not be undone, so nothing is sent.
  if (saved == 0) return false;
  // The parent paints in its own client coordinates; after the move its client
  // area is what the clip rectangle names.
  OffsetViewportOrgEx(dc, -left, -top, nullptr);
  IntersectClipRect(dc, 0, 0, client.right, client.bottom);
  SendMessageW(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  RestoreDC(dc, saved);
  return true;
}

extern "C" void WINAPI ControlVisibleRect(RECT* rect, HWND parent, int l, int t, int r, int b) {
  if (rect == nullptr) return;
  *rect = RECT{};
  if (parent == nullptr || r <= l || b <= t) return;
  POINT origin{0, 0};
  if (!ClientToScreen(parent, &origin)) return;
  std::vector<cp::Rect> clips = ClientAreasUpFrom(parent);
  if (clips.empty()) return;
  RECT desktop{};
  if (GetWindowRect(GetDesktopWindow(), &desktop)) clips.push_back(cp::FromRECT(desktop));
  // The control's rectangle, moved from parent client to screen coordinates, is clipped against
  // each ancestor's client area and the desktop's window rectangle.
  const cp::Rect bounds{l + origin.x, t + origin.y, r + origin.x, b + origin.y};
  *rect = cp::ToRECT(cp::VisiblePartOf(bounds, clips.data(), static_cast<int>(clips.size())));
}

extern "C" BOOL WINAPI ControlParentDrawFocus(HWND parent, int l, int t, int r, int b) {
  if (parent == nullptr) return FALSE;
  // Pending paints first, so that they do not cover the frame or erase half of it.
  UpdateWindow(parent);
  const tessaroxa::WindowDC dc(parent);
  if (!dc) return FALSE;
  const BOOL done = cp::XorFocusFrame(dc.get(), RECT{l, t, r, b}, kParentFocusBackground);
  return done;
}
