// Sizes and painting of edits, spin edits and check boxes.
#include <optional>

#include "ctlpaint/check_box_win.h"
#include "ctlpaint/font_metrics_win.h"
#include "ctlpaint/gdi_scope_win.h"
#include "ctlpaint/paint_values.h"
#include "ctlpaint/paintvane.h"
#include "imaging/pixvane.h"

namespace cp = tessaroxa::ctlpaint;

namespace {

// Colour of the unit text while the edit is enabled; a disabled edit draws it in the system
// button-shadow colour instead.
constexpr COLORREF kUnitTextColour = RGB(96, 80, 208);

}  // namespace

namespace tessaroxa::ctlpaint {

// Width and height come separately from the menu check-mark metrics, each passed through
// CheckBoxSide together with the platform's major version.
SIZE CheckBoxSquare() {
  const int version = GetWin32MajorVersion();
  return SIZE{CheckBoxSide(GetSystemMetrics(SM_CXMENUCHECK), version),
              CheckBoxSide(GetSystemMetrics(SM_CYMENUCHECK), version)};
}

}  // namespace tessaroxa::ctlpaint

extern "C" int WINAPI SpinEditDefButtonWidth() {
  return cp::EvenButtonWidth(GetSystemMetrics(SM_CXVSCROLL));
}

// Combines the vertical border metric, the height of `font` and the height GetHeightOfFont gives
// for a null font into one fixed edit height.
extern "C" int WINAPI SpinEditFixHeight(HFONT font) {
  return cp::SpinEditHeight(GetSystemMetrics(SM_CYBORDER), GetHeightOfFont(font, false),
                            GetHeightOfFont(nullptr, false));
}

// Sizes the text box from the edit's client size, the font height, the 3D flag and the space kept
// free on the right. It reports the box through `rect` when given and installs it with
// EM_SETRECTNP, which sets the formatting rectangle without redrawing.
extern "C" LRESULT WINAPI AdjustTextBoxOfEdit(RECT* rect, HWND edit, HFONT font, bool ctl3d,
                                              int right_reserve) {
  RECT client{};
  // Without a usable client rectangle, `rect` is cleared and no message is sent, so 0 then means
  // nothing was changed.
  if (edit == nullptr || !GetClientRect(edit, &client)) {
    if (rect != nullptr) *rect = RECT{};
    return 0;
  }
  const cp::Rect box = cp::EditTextBox(client.right, client.bottom, GetHeightOfFont(font, false),
                                       ctl3d, right_reserve);
  RECT formatting{box.left, box.top, box.right, box.bottom};
  if (rect != nullptr) *rect = formatting;
  return SendMessageW(edit, EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&formatting));
}

extern "C" BOOL WINAPI DrawSpinEditMetricUnit(HDC dc, HWND edit, HFONT font,
                                              const wchar_t* unit_text, int button_width) {
  if (dc == nullptr || edit == nullptr || unit_text == nullptr) return FALSE;
  RECT area{};
  if (!GetClientRect(edit, &area)) return FALSE;
  // Keeps the unit clear of the spin buttons: a client 100 wide with 17-pixel buttons leaves the
  // unit right-aligned up to x = 80.
  area.right -= button_width + 3;
  const tessaroxa::DcSelection unit_font(dc, font);
  const COLORREF colour = IsWindowEnabled(edit) ? kUnitTextColour : GetSysColor(COLOR_BTNSHADOW);
  const COLORREF old_colour = SetTextColor(dc, colour);
  const int old_mode = SetBkMode(dc, TRANSPARENT);
  DrawTextW(dc, unit_text, -1, &area, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SIZE text{};
  GetTextExtentPoint32W(dc, unit_text, lstrlenW(unit_text), &text);
  // A dotted frame whose other edges fall outside the area: only its right edge
  // shows, as a separator just left of the unit.
  RECT frame = area;
  // With that area and a unit 20 wide, right becomes 50 and the inflation below moves it to 58,
  // two pixels left of where the text starts at 60.
  frame.right -= text.cx + 10;
  InflateRect(&frame, 8, 8);
  // The complement of the unit colour; for RGB(96, 80, 208) it is RGB(159, 175, 47).
  SetTextColor(dc, colour ^ 0xFFFFFF);
  DrawFocusRect(dc, &frame);
  SetBkMode(dc, old_mode);
  SetTextColor(dc, old_colour);
  return TRUE;
}

extern "C" int WINAPI AdjustSizeOfCheckBox(SIZE* size, HFONT font, const wchar_t* caption) {
  const SIZE box = cp::CheckBoxSquare();
  // A null caption is measured as empty text, which still has the font's height.
  const SIZE text = cp::TextExtentLessLeading(font, caption != nullptr ? caption : L"");
  const cp::Size extent = cp::CheckBoxExtent({box.cx, box.cy}, {text.cx, text.cy});
  if (size != nullptr) *size = SIZE{extent.cx, extent.cy};
  return extent.cy;
}

extern "C" BOOL WINAPI PaintBoxOfCheckBox(HWND wnd, HDC dc) {
  if (wnd == nullptr) return FALSE;
  std::optional<tessaroxa::WindowDC> own_dc;
  if (dc == nullptr) dc = own_dc.emplace(wnd).get();
  if (dc == nullptr) return FALSE;
  RECT client{};
  GetClientRect(wnd, &client);
  const SIZE box = cp::CheckBoxSquare();
  // Centres the square vertically: a client 21 high and a 13-pixel square give top 4; an odd gap
  // rounds down.
  const int top = (client.bottom - box.cy) / 2;
  RECT square{0, top, box.cx, top + box.cy};
  RECT painted{};
  PaintBorderOfWincontrol(&painted, wnd, dc, &square, RGB(255, 255, 255));
  return TRUE;
}

// The area is `src`, else the client of `wnd`, else empty, and it is reported even when `dc` is
// null. The etched edge covers the area, and a one-pixel frame in `color` sits just inside it.
extern "C" void WINAPI PaintBorderOfWincontrol(RECT* rect, HWND wnd, HDC dc, const RECT* src,
                                               COLORREF color) {
  RECT area{};
  if (src != nullptr) {
    area = *src;
  } else if (wnd != nullptr) {
    GetClientRect(wnd, &area);
  }
  if (rect != nullptr) *rect = area;
  if (dc == nullptr) return;
  RECT edge = area;
  DrawEdge(dc, &edge, EDGE_ETCHED, BF_RECT | BF_FLAT);
  InflateRect(&area, -1, -1);
  cp::FrameSolid(dc, area, color);
}

extern "C" void WINAPI PaintBorderOfNCWincontrol(int /*unused1*/, HWND wnd, int inflate,
                                                 int /*unused2*/) {
  if (wnd == nullptr) return;
  const tessaroxa::WindowDC dc(wnd, tessaroxa::DcArea::kWholeWindow);
  if (!dc) return;
  RECT window{};
  RECT client{};
  GetWindowRect(wnd, &window);
  GetClientRect(wnd, &client);
  // The client rectangle in window coordinates.
  MapWindowPoints(wnd, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
  // A window at (100, 200) whose client starts at screen (102, 202) yields a client rectangle
  // starting at (2, 2).
  OffsetRect(&client, -window.left, -window.top);
  // Clipping out the client leaves only the non-client pixels open to the edge.
  ExcludeClipRect(dc.get(), client.left, client.top, client.right, client.bottom);
  RECT edge = client;
  InflateRect(&edge, inflate, inflate);
  DrawEdge(dc.get(), &edge, EDGE_ETCHED, BF_RECT | BF_FLAT);
}
