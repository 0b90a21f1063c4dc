// Resolution, font and scroll-position helpers.
#include "common/gdi_holders_win.h"
#include "common/numeric.h"
#include "ctlpaint/font_metrics_win.h"
#include "ctlpaint/paint_values.h"
#include "ctlpaint/paintvane.h"

namespace cp = tessaroxa::ctlpaint;

// Gives the horizontal pixels per inch of the window's DC, or 0 when no DC can be had.
// CreateFontFromHFONT passes a null window here.
extern "C" int WINAPI GetDCPixelsPerInch(HWND wnd) {
  const tessaroxa::WindowDC dc(wnd);
  if (!dc) return 0;
  const int pixels = GetDeviceCaps(dc.get(), LOGPIXELSX);
  return pixels;
}

extern "C" HFONT WINAPI CreateFontFromHFONT(HFONT font, int escapement, int point_size,
                                            const wchar_t* face_name) {
  LOGFONTW description{};
  // Starts from the description of `font`, so every field not set below is kept. A null or
  // unreadable font gives nullptr.
  if (font == nullptr || GetObjectW(font, sizeof(description), &description) == 0) return nullptr;
  // Escapement and orientation take the same angle, in tenths of a degree.
  description.lfEscapement = escapement;
  description.lfOrientation = escapement;
  // Points to pixels: 9 points at 96 pixels per inch gives 12, so lfHeight is -12. A negative
  // height asks for the character height rather than the cell height.
  const double pixels = static_cast<double>(point_size) * GetDCPixelsPerInch(nullptr) / 72.0;
  description.lfHeight = -static_cast<LONG>(tessaroxa::Round(pixels));
  // lstrcpynW cuts the name to LF_FACESIZE - 1 characters and adds the terminating zero.
  if (face_name != nullptr) lstrcpynW(description.lfFaceName, face_name, LF_FACESIZE);
  // The caller owns the new font and must delete it.
  return CreateFontIndirectW(&description);
}

extern "C" void WINAPI GetTextSize(SIZE* size, HFONT font, const wchar_t* text) {
  // A null size is ignored. GetTextWidth returns only the width of the same measurement.
  if (size == nullptr) return;
  *size = cp::TextExtentLessLeading(font, text);
}

extern "C" int WINAPI GetTextWidth(HFONT font, const wchar_t* text) {
  return cp::TextExtentLessLeading(font, text).cx;
}

extern "C" int WINAPI GetHeightOfFont(HFONT font, bool less_leading) {
  TEXTMETRICW metrics{};
  if (!cp::FontMetrics(font, &metrics)) return 0;
  // For example, a tmHeight of 16 with an internal leading of 3 gives 13 when less_leading is set.
  // Unreadable metrics give 0.
  return metrics.tmHeight - (less_leading ? metrics.tmInternalLeading : 0);
}

extern "C" BOOL WINAPI GetControlNewTopLeft(HWND wnd, int left, int top, int width, int height,
                                            int* new_left, int* new_top) {
  RECT client{};
  // On FALSE, neither output is written.
  if (wnd == nullptr || new_left == nullptr || new_top == nullptr || !GetClientRect(wnd, &client)) {
    return FALSE;
  }
  *new_left = cp::ClampedContentOffset(client.right - client.left, width, left);
  *new_top = cp::ClampedContentOffset(client.bottom - client.top, height, top);
  return TRUE;
}

extern "C" void WINAPI GetScrollByDelta(POINT* delta, HWND wnd, int l, int t, int r, int b,
                                        bool hbar_visible, bool vbar_visible, int* scroll_pos,
                                        int dx, int dy) {
  if (delta == nullptr) return;
  *delta = POINT{};
  RECT client{};
  if (wnd == nullptr || scroll_pos == nullptr || !GetClientRect(wnd, &client)) return;
  // scroll_pos holds two entries: [0] for the horizontal axis and [1] for the vertical. An axis
  // whose bar is visible takes its request into that entry and adds nothing to the delta.
  delta->x = cp::ScrollAxisDelta(client.left, client.right, l, r, hbar_visible, scroll_pos[0], dx);
  delta->y = cp::ScrollAxisDelta(client.top, client.bottom, t, b, vbar_visible, scroll_pos[1], dy);
}

extern "C" void WINAPI GetControlNewPositionEx(POINT* p, bool hbar_visible, bool vbar_visible,
                                               int hpos, int vpos) {
  if (p == nullptr) return;
  // With a bar visible, the control sits at minus that bar's position. Otherwise it sits at 0.
  p->x = hbar_visible ? -hpos : 0;
  p->y = vbar_visible ? -vpos : 0;
}
