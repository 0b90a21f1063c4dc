// The two-tab page control of the side panels: painting, hit test and the state
// word's exports.
#include "ctlpaint/control_bar_win.h"
#include "ctlpaint/font_metrics_win.h"
#include "ctlpaint/gdi_scope_win.h"
#include "ctlpaint/page_buttons.h"
#include "ctlpaint/page_control.h"
#include "ctlpaint/paintvane.h"

namespace cp = tessaroxa::ctlpaint;

namespace {

constexpr COLORREF kOutline = RGB(172, 168, 153);
constexpr COLORREF kHotCaption = RGB(191, 32, 16);
constexpr COLORREF kCheckedFace = RGB(150, 162, 191);
constexpr COLORREF kCheckedCaption = RGB(255, 255, 255);
constexpr COLORREF kButtonHotPen = RGB(49, 105, 198);
constexpr COLORREF kButtonHotFace = RGB(182, 195, 223);
constexpr COLORREF kButtonCheckedFace = RGB(166, 179, 207);
constexpr COLORREF kIconTransparent = RGB(255, 255, 255);

int CaptionWidth(HFONT font, const wchar_t* caption) {
  // A null or empty caption measures 0, so its tab keeps only the padding and slant.
  if (caption == nullptr || caption[0] == L'\0') return 0;
  return cp::TextExtentLessLeading(font, caption).cx;
}

// Painting and hit testing share this path, so both see the same geometry for the same arguments.
// GetClientRect's left and top are 0, so right and bottom serve as width and height.
cp::PageControlLayout Layout(HFONT font, int band_width, TPageBtnStates states,
                             const wchar_t* caption0, const wchar_t* caption1, const RECT& client) {
  return cp::LayoutPageControl(client.right, client.bottom, band_width,
                               CaptionWidth(font, caption0), CaptionWidth(font, caption1), states);
}

// The mark after a checked tab's caption: a small triangle pointing down.
void DrawCheckedMark(HDC dc, int left, int centre_y, COLORREF colour) {
  // Three rows, each shorter by one pixel at both ends: 5, 3 and then 1 pixel wide, since LineTo
  // leaves out the end pixel. The rows start one row above centre_y.
  cp::ScopedPen pen(dc, PS_SOLID, 1, colour);
  for (int row = 0; row < 3; ++row) {
    MoveToEx(dc, left + row, centre_y - 1 + row, nullptr);
    LineTo(dc, left + 5 - row, centre_y - 1 + row);
  }
}

void DrawTab(HDC dc, const cp::PageTab& tab, int state, HBRUSH bk_brush, const wchar_t* caption) {
  const auto corners = tab.Corners();
  POINT points[4];
  for (int i = 0; i < 4; ++i) points[i] = POINT{corners[i].x, corners[i].y};
  COLORREF caption_colour = RGB(0, 0, 0);
  {
    cp::ScopedPen pen(dc, PS_SOLID, 1, kOutline);
    // Hot and checked tabs get their own face and caption colours. A normal tab takes bk_brush, or
    // the stock white brush when that is null, and a black caption.
    if (state == cp::kPageItemHot || state == cp::kPageItemChecked) {
      const bool hot = state == cp::kPageItemHot;
      caption_colour = hot ? kHotCaption : kCheckedCaption;
      cp::ScopedBrush face(dc, hot ? cp::kHotFace : kCheckedFace);
      Polygon(dc, points, 4);
    } else {
      cp::ScopedBrush face(
          dc, bk_brush != nullptr ? bk_brush : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      Polygon(dc, points, 4);
    }
  }
  // The outline and face are drawn even when there is no caption.
  if (caption == nullptr || caption[0] == L'\0') return;
  SetTextColor(dc, caption_colour);
  // The caption box runs from caption_left to the tab's end. DT_NOCLIP lets a long caption run
  // past it.
  RECT text{tab.caption_left, tab.top, tab.end, tab.bottom};
  DrawTextW(dc, caption, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_NOCLIP);
  if (state == cp::kPageItemChecked) {
    RECT measured = text;
    // DT_CALCRECT only measures, moving measured.right to the caption's end. The mark then goes 3
    // pixels after it.
    DrawTextW(dc, caption, -1, &measured, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
    DrawCheckedMark(dc, measured.right + 3, (tab.top + tab.bottom) / 2, caption_colour);
  }
}

void DrawIconButton(HDC dc, const cp::Rect& box, int state, HBITMAP icons, int icon) {
  // Only hot and checked buttons get a frame and face. A normal button shows the background
  // already painted behind it.
  if (state == cp::kPageItemHot || state == cp::kPageItemChecked) {
    cp::PenAndBrush back(dc, 1, kButtonHotPen,
                         state == cp::kPageItemHot ? kButtonHotFace : kButtonCheckedFace);
    Rectangle(dc, box.left, box.top, box.right, box.bottom);
  }
  BITMAP strip{};
  if (icons == nullptr || GetObjectW(icons, sizeof(strip), &strip) == 0) return;
  // The bitmap holds three equal icons side by side. A 48-pixel strip gives 16-pixel icons, with
  // icon 2 taken from x = 32.
  const int width = strip.bmWidth / 3;
  const int height = strip.bmHeight;
  if (width <= 0 || height <= 0) return;
  cp::MemoryDc source(dc, icons);
  if (!source.ok()) return;
  // The icon is centred in the button box.
  const int x = (box.left + box.right - width) / 2;
  const int y = (box.top + box.bottom - height) / 2;
  // White pixels of the icon are left out, so the face behind them shows through.
  GdiTransparentBlt(dc, x, y, width, height, source.dc(), icon * width, 0, width, height,
                    kIconTransparent);
}

}  // namespace

extern "C" BOOL WINAPI DrawUnicodePageControl(HDC dc, HWND wnd, HBRUSH bk_brush, HFONT font,
                                              HBITMAP icons, COLORREF in_color, int band_width,
                                              TPageBtnStates states, const wchar_t* caption0,
                                              const wchar_t* caption1) {
  RECT client{};
  // Fails for a null dc or window, or a client rectangle that cannot be read or is empty.
  if (dc == nullptr || wnd == nullptr || !GetClientRect(wnd, &client)) return FALSE;
  if (client.right <= 0 || client.bottom <= 0) return FALSE;
  const cp::PageControlLayout layout = Layout(font, band_width, states, caption0, caption1, client);
  // RestoreDC at the end puts back the background mode, text colour and font changed below, so the
  // old font is not kept separately.
  const int saved = SaveDC(dc);
  const RECT band{0, 0, band_width, client.bottom};
  if (band_width > 0) {
    // The band is filled only when bk_brush is given. DrawGripBand draws over it.
    if (bk_brush != nullptr) FillRect(dc, &band, bk_brush);
    cp::DrawGripBand(dc, band, true, in_color);
  }
  {
    // The area right of the band is framed in kOutline and filled with in_color.
    cp::PenAndBrush rest(dc, 1, kOutline, in_color);
    Rectangle(dc, band_width, 0, client.right, client.bottom);
  }
  SetBkMode(dc, TRANSPARENT);
  if (font != nullptr) SelectObject(dc, font);
  if (layout.has_tabs) {
    const wchar_t* captions[2] = {caption0, caption1};
    // The lower tab is drawn first, so the upper tab's slant covers it where they overlap.
    const int lower = 1 - layout.upper_tab;
    DrawTab(dc, layout.tabs[lower], cp::PageItemState(states, lower), bk_brush, captions[lower]);
    DrawTab(dc, layout.tabs[layout.upper_tab], cp::PageItemState(states, layout.upper_tab),
            bk_brush, captions[layout.upper_tab]);
  }
  if (layout.has_buttons) {
    for (int i = 0; i < 3; ++i) {
      // Button i is item i + 2 and shows icon i of the strip.
      DrawIconButton(dc, layout.buttons[i], cp::PageItemState(states, i + 2), icons, i);
    }
  }
  RestoreDC(dc, saved);
  return TRUE;
}

// The result matches the painted layout only when the same font, band width, states and captions
// are passed. It returns 255 for no item or an unreadable window.
extern "C" BYTE WINAPI GetButtonOfUnicodePageControl(HWND wnd, int x, int y, HFONT font,
                                                     int band_width, TPageBtnStates states,
                                                     const wchar_t* caption0,
                                                     const wchar_t* caption1) {
  RECT client{};
  if (wnd == nullptr || !GetClientRect(wnd, &client)) return cp::kNoPageItem;
  const cp::PageControlLayout layout = Layout(font, band_width, states, caption0, caption1, client);
  return static_cast<BYTE>(cp::PageControlItemAt(layout, x, y));
}

extern "C" TPageBtnStates WINAPI GetBtnsStateIfMouseMove(BYTE item, TPageBtnStates states) {
  // A BYTE item above 4 clears the hot marks and sets nothing.
  return cp::PageStatesOnMouseMove(item, states);
}

extern "C" TPageBtnStates WINAPI GetBtnsStateIfClick(BYTE item, TPageBtnStates states) {
  return cp::PageStatesOnClick(item, states);
}

// Any non-zero `checked` checks the item.
extern "C" TPageBtnStates WINAPI GetBtnCheckedState(BYTE checked, TPageBtnStates states, int item) {
  return cp::PageStatesWithChecked(checked != 0, states, item);
}

extern "C" bool WINAPI GetBtnChecked(BYTE item, TPageBtnStates states) {
  return cp::PageItemState(states, item) == cp::kPageItemChecked;
}
