// Painting of the status bar from the paint record its control fills, and the two
// fast paths (progress bar, position text) it calls between full paints.
#include <algorithm>
#include <optional>

#include "common/gdi_holders_win.h"
#include "ctlpaint/gdi_scope_win.h"
#include "ctlpaint/paintvane.h"
#include "ctlpaint/status_bar_win.h"
#include "ctlpaint/status_layout.h"

namespace cp = tessaroxa::ctlpaint;

// Callers built for the 32-bit target push the record as 104 32-bit slots.
static_assert(sizeof(void*) != 4 || sizeof(TStatusBarPaintRecord) == 104 * 4);

namespace {

constexpr COLORREF kSeparator = RGB(185, 183, 159);
constexpr COLORREF kInfo = RGB(0, 128, 255);
constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kLampOn = RGB(0, 240, 0);
constexpr COLORREF kLampOff = RGB(0, 81, 0);
constexpr COLORREF kProgressFrame = RGB(172, 168, 153);
constexpr COLORREF kProgressBlock = RGB(15, 48, 255);
constexpr COLORREF kArrowBoxLine = RGB(0, 128, 255);
constexpr COLORREF kArrowBoxFill = RGB(235, 235, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// LineTo leaves out the end point, so each line stops one pixel short of (x2, y2).
void Line(HDC dc, COLORREF color, int x1, int y1, int x2, int y2) {
  cp::ScopedPen pen(dc, PS_SOLID, 1, color);
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

// Null texts are skipped. The text colour set here is not restored; the callers either save the DC
// state around this call or restore the colour themselves.
void Text(HDC dc, const wchar_t* text, RECT rect, COLORREF color, UINT align) {
  if (text == nullptr) return;
  SetTextColor(dc, color);
  DrawTextW(dc, text, -1, &rect, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// Runs from row 4 to row height - 3, because LineTo stops before height - 2.
void Separator(HDC dc, int x, int height) { Line(dc, kSeparator, x, 4, x, height - 2); }

// The frame, the background and the two end arrows.
void DrawFrame(HDC dc, HBRUSH background, bool inward, int width, int height) {
  // Two top rules and a white left edge are drawn, then the background from (1,2), then black
  // dividers height - 2 pixels in from each end.
  Line(dc, RGB(158, 191, 245), 1, 0, width, 0);
  Line(dc, RGB(216, 232, 252), 0, 1, width, 1);
  Line(dc, kWhite, 0, 0, 0, height);
  const RECT area{1, 2, width, height};
  if (background != nullptr) FillRect(dc, &area, background);
  Line(dc, RGB(0, 0, 0), height - 2, 4, height - 2, height - 2);
  Line(dc, RGB(0, 0, 0), width - (height - 2), 4, width - (height - 2), height - 2);
  // At height 22 this gives tall 16, wide 8, left 6 and mid 12. The inward left arrow is then
  // (6,4), (6,20), (14,12), and the right one mirrors it starting at width - 14.
  const int tall = std::max(2, height - 6);
  const int wide = tall / 2;
  const int left = std::max(1, (height - 2 - wide) / 2);
  const int right = width - left - wide;
  const int mid = 4 + tall / 2;
  // Inward: the left arrow points right and the right arrow left.
  const POINT l[3] = {{inward ? left : left + wide, 4},
                      {inward ? left : left + wide, 4 + tall},
                      {inward ? left + wide : left, mid}};
  const POINT r[3] = {{inward ? right + wide : right, 4},
                      {inward ? right + wide : right, 4 + tall},
                      {inward ? right : right + wide, mid}};
  tessaroxa::FillTriangle(dc, l, kInfo);
  tessaroxa::FillTriangle(dc, r, kInfo);
}

// Icon `index` of the strip, white transparent, centred in the square left of a
// pane whose left edge is `pane_left`.
void DrawIcon(HDC dc, HBITMAP icons, int index, int pane_left, int bar_height) {
  BITMAP strip{};
  if (icons == nullptr || GetObjectW(icons, sizeof(strip), &strip) == 0) return;
  const int size = strip.bmHeight;
  // Icons are squares as tall as the strip. An index whose square would pass the strip's right
  // edge is skipped, so a 16 x 160 strip holds indices 0-9.
  if (size <= 0 || (index + 1) * size > strip.bmWidth) return;
  const cp::Rect box = cp::PaneIconBox(bar_height, pane_left, size);
  const tessaroxa::MemoryDC source(dc);
  if (!source) return;
  const tessaroxa::DcSelection strip_in(source.get(), icons);
  // White pixels of the strip are left out, and the icon sits two pixels inside the pane's icon
  // box.
  GdiTransparentBlt(dc, box.left + 2, box.top + 2, size, size, source.get(), index * size, 0, size,
                    size, kWhite);
}

// A small box left of a position pane holding a red arrow right (x) or down (y).
void DrawAxisBox(HDC dc, int pane_left, int bar_height, bool down) {
  const cp::Rect box = cp::PaneIconBox(bar_height, pane_left, 0);
  // Filling the outer rectangle in the line colour and then the inner one a pixel in leaves a
  // one-pixel border.
  const RECT outer{box.left + 2, box.top + 2, box.right - 2, box.bottom - 2};
  cp::FillSolid(dc, outer, kArrowBoxLine);
  const RECT inner{outer.left + 1, outer.top + 1, outer.right - 1, outer.bottom - 1};
  cp::FillSolid(dc, inner, kArrowBoxFill);
  const int cx = (outer.left + outer.right) / 2;
  const int cy = (outer.top + outer.bottom) / 2;
  // Half the shaft length is half the outer width less 3, at least 2. The head is a 2-pixel
  // triangle ending at the shaft's tip.
  const int half = std::max<int>(2, (outer.right - outer.left) / 2 - 3);
  if (down) {
    Line(dc, kRed, cx, cy - half, cx, cy + half);
    const POINT head[3] = {{cx - 2, cy + half - 2}, {cx + 2, cy + half - 2}, {cx, cy + half}};
    tessaroxa::FillTriangle(dc, head, kRed);
  } else {
    Line(dc, kRed, cx - half, cy, cx + half, cy);
    const POINT head[3] = {{cx + half - 2, cy - 2}, {cx + half - 2, cy + 2}, {cx + half, cy}};
    tessaroxa::FillTriangle(dc, head, kRed);
  }
}

void DrawLamps(HDC dc, const TStatusBarPaintRecord& r, int height) {
  const struct {
    const RECT& lamp;
    const wchar_t* label;
    BOOL on;
  } lamps[] = {{r.ScrollLamp, cp::kScrollLabel, r.ScrollLock},
               {r.NumLamp, cp::kNumLabel, r.NumLock},
               {r.CapsLamp, cp::kCapsLabel, r.CapsLock}};
  // Each label is right-aligned to end two pixels left of its lamp, with a separator four pixels
  // right of the lamp. After the loop, label_left holds the caps label's left edge (the last in
  // the list), and the lamp text ends five pixels before it.
  int label_left = 0;
  for (const auto& lamp : lamps) {
    const int label_width = cp::DcTextWidth(dc, lamp.label);
    const RECT label{lamp.lamp.left - 2 - label_width, 2, lamp.lamp.left - 2, height};
    Text(dc, lamp.label, label, kInfo, DT_RIGHT);
    cp::FillSolid(dc, lamp.lamp, lamp.on ? kLampOn : kLampOff);
    Separator(dc, lamp.lamp.right + 4, height);
    label_left = label.left;
  }
  Separator(dc, label_left - 3, height);
  const RECT text{0, 2, label_left - 5, height};
  Text(dc, r.LampText, text, RGB(0, 0, 0), DT_RIGHT);
}

void DrawPane(HDC dc, const RECT& pane, const wchar_t* text, COLORREF color, int height) {
  Text(dc, text, pane, color, DT_LEFT);
  Separator(dc, pane.right + 1, height);
}

void DrawNormal(HDC dc, const TStatusBarPaintRecord& r, int height) {
  for (int i = 0; i < 4; ++i) {
    // The first two panes are green and the rest kInfo. The panes carry icons 4 to 7.
    DrawPane(dc, r.NormalPanes[i], r.NormalTexts[i], i < 2 ? kGreen : kInfo, height);
    DrawIcon(dc, r.Icons, 4 + i, r.NormalPanes[i].left, height);
  }
}

void DrawDocument(HDC dc, const TStatusBarPaintRecord& r, int height) {
  const RECT* panes = r.DocumentPanes;
  // Only the two position panes get axis boxes: the x pane's arrow points right and the y pane's
  // points down. Icons 0-3 go to panes 2-5.
  DrawAxisBox(dc, panes[0].left, height, false);
  DrawAxisBox(dc, panes[1].left, height, true);
  DrawPane(dc, panes[0], r.DocumentTexts[0], kRed, height);
  DrawPane(dc, panes[1], r.DocumentTexts[1], kRed, height);
  DrawPane(dc, panes[2], r.DocumentTexts[2], kInfo, height);
  // This pane's text comes from the Modified flag, not from a text in the record.
  DrawPane(dc, panes[3], r.Modified ? L"Modified" : L"Saved!", r.Modified ? kRed : kGreen, height);
  DrawPane(dc, panes[4], r.DocumentTexts[3], kInfo, height);
  DrawPane(dc, panes[5], r.DocumentTexts[4], kInfo, height);
  for (int i = 0; i < 4; ++i) DrawIcon(dc, r.Icons, i, panes[2 + i].left, height);
}

void DrawPrint(HDC dc, const TStatusBarPaintRecord& r, int height) {
  // The third print pane repeats DocumentTexts[4], the last document pane's text. The icons 2, 9
  // and 3 follow pane order.
  const wchar_t* texts[] = {r.PrintTexts[0], r.PrintTexts[1], r.DocumentTexts[4]};
  const int icons[] = {2, 9, 3};
  for (int i = 0; i < 3; ++i) {
    DrawPane(dc, r.PrintPanes[i], texts[i], i == 0 ? kGreen : kInfo, height);
    DrawIcon(dc, r.Icons, icons[i], r.PrintPanes[i].left, height);
  }
}

// The frame and blocks of a progress bar in `bar`.
void DrawBar(HDC dc, const cp::Rect& bar, int fill_end) {
  {
    cp::ScopedPen frame(dc, PS_SOLID, 1, kProgressFrame);
    cp::ScopedBrush white(dc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Frame and white fill come first. The blocks from ProgressBlocks then cover the bar up to
    // fill_end.
    Rectangle(dc, bar.left, bar.top, bar.right, bar.bottom);
  }
  for (const cp::Rect& block : cp::ProgressBlocks(bar, fill_end)) {
    cp::FillSolid(dc, cp::ToRECT(block), kProgressBlock);
  }
}

// Draws the bar at the origin of a memory DC of the bar's size and copies it over in one BitBlt,
// so the frame and blocks appear together. The fill end is recomputed for the origin-based
// rectangle. Returns false for an empty bar or a failed memory DC.
bool DrawBarOffscreen(HDC dc, const cp::Rect& bar, int position, int bar_width, int max) {
  const int w = bar.right - bar.left;
  const int h = bar.bottom - bar.top;
  if (w <= 0 || h <= 0) return false;
  const cp::MemoryDc offscreen(dc, w, h);
  if (!offscreen.ok()) return false;
  const cp::Rect at_origin{0, 0, w, h};
  DrawBar(offscreen.dc(), at_origin, *cp::ProgressFillEnd(position, bar_width, max, at_origin));
  return BitBlt(dc, bar.left, bar.top, w, h, offscreen.dc(), 0, 0, SRCCOPY) != 0;
}

}  // namespace

extern "C" BOOL WINAPI StatusBarDrawProgressBar(HDC dc, const wchar_t* text, int tl, int tt, int tr,
                                                int tb, int bl, int bt, int br, int bb,
                                                int position, int bar_width, int max,
                                                bool offscreen) {
  const cp::Rect bar{bl, bt, br, bb};
  // An invalid fill end rejects the call before anything is drawn, on both paths.
  const std::optional<int> fill_end = cp::ProgressFillEnd(position, bar_width, max, bar);
  if (dc == nullptr || !fill_end) return FALSE;
  if (offscreen) return DrawBarOffscreen(dc, bar, position, bar_width, max);
  // Background mode and text colour are restored after the text, because this export can also run
  // on its own between full paints.
  const int mode = SetBkMode(dc, TRANSPARENT);
  const COLORREF color = GetTextColor(dc);
  Text(dc, text, RECT{tl, tt, tr, tb}, kInfo, DT_LEFT);
  SetTextColor(dc, color);
  SetBkMode(dc, mode);
  DrawBar(dc, bar, *fill_end);
  return TRUE;
}

// The record is passed by value. The frame and arrows are drawn first, then either the progress
// bar or the lamps, then the panes of the bar type. An unknown bar type gets only the first two
// steps. The saved state restores the font and the modes.
extern "C" BOOL WINAPI QelUnicodeStatusBarPaint(TStatusBarPaintRecord r) {
  RECT client{};
  if (r.Wnd == nullptr || r.DC == nullptr || !GetClientRect(r.Wnd, &client)) return FALSE;
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  const int saved = SaveDC(r.DC);
  DrawFrame(r.DC, r.Background, r.ArrowsInward != FALSE, width, height);
  SetBkMode(r.DC, TRANSPARENT);
  if (r.Font != nullptr) SelectObject(r.DC, r.Font);
  if (r.ProgressShown) {
    const RECT& t = r.ProgressText;
    const RECT& b = r.ProgressBar;
    // Here the progress bar is always drawn directly, never offscreen.
    StatusBarDrawProgressBar(r.DC, r.ProgressTextString, t.left, t.top, t.right, t.bottom, b.left,
                             b.top, b.right, b.bottom, r.Position, r.BarWidth, r.Max, false);
  } else {
    DrawLamps(r.DC, r, height);
  }
  switch (r.BarType) {
    case btNormal:
      DrawNormal(r.DC, r, height);
      break;
    case btDocument:
      DrawDocument(r.DC, r, height);
      break;
    case btPrint:
      DrawPrint(r.DC, r, height);
      break;
    default:
      break;
  }
  RestoreDC(r.DC, saved);
  return TRUE;
}

extern "C" BOOL WINAPI StatusBarDrawPositionStr(HWND wnd, HFONT font, const wchar_t* text, int l,
                                                int t, int r, int b, COLORREF bk_color) {
  if (wnd == nullptr) return FALSE;
  const tessaroxa::WindowDC dc(wnd);
  if (!dc) return FALSE;
  const int saved = SaveDC(dc.get());
  if (font != nullptr) SelectObject(dc.get(), font);
  const RECT pane{l, t, r, b};
  // The pane is cleared to bk_color and the text drawn opaque on that same colour, so a longer
  // earlier text leaves nothing behind. The drawing goes through the window's own DC, outside any
  // paint.
  cp::FillSolid(dc.get(), pane, bk_color);
  SetBkMode(dc.get(), OPAQUE);
  SetBkColor(dc.get(), bk_color);
  Text(dc.get(), text, pane, RGB(240, 0, 0), DT_LEFT);
  RestoreDC(dc.get(), saved);
  return TRUE;
}
