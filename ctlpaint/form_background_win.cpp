// Gradient backgrounds and the flat caption strip of the borderless dialogs.
#include "ctlpaint/form_background.h"
#include "ctlpaint/gdi_scope_win.h"
#include "ctlpaint/paintvane.h"

namespace {

namespace cp = tessaroxa::ctlpaint;

constexpr COLORREF kStripTopColor = RGB(255, 216, 248);
constexpr COLORREF kStripBottomColor = RGB(216, 240, 248);
constexpr COLORREF kStripFrameColor = RGB(184, 208, 216);
constexpr COLORREF kCloseColor = RGB(255, 144, 152);
constexpr COLORREF kCloseHotColor = RGB(255, 64, 72);
// Height of the caption strip; below it is the width of the close box at the strip's right end.
constexpr int kStripHeight = 21;
constexpr int kCloseBoxWidth = 21;

}  // namespace

extern "C" BOOL WINAPI GradientDrawBkgnd(HDC dc, int width, int height) {
  if (dc == nullptr || width <= 0 || height <= 0) return FALSE;
  for (const cp::GradientBand& band : cp::GradientBands(height)) {
    cp::FillSolid(dc, RECT{0, band.top, width, band.bottom}, band.color);
  }
  return TRUE;
}

extern "C" BOOL WINAPI DrawFormBkgnd(HDC dc, int width, int height) {
  if (dc == nullptr || width <= 0 || height <= 0) return FALSE;
  // Painting off screen and copying once means the target never shows a half-drawn gradient.
  const cp::MemoryDc offscreen(dc, width, height);
  if (!offscreen.ok()) return FALSE;
  GradientDrawBkgnd(offscreen.dc(), width, height);
  return BitBlt(dc, 0, 0, width, height, offscreen.dc(), 0, 0, SRCCOPY);
}

extern "C" void WINAPI DrawFormNClient(HDC dc, int width, int height) {
  if (dc == nullptr || width <= 0 || height <= 0) return;
  // The strip is rows 0 to 8 in the top colour and rows 9 to 19 in the bottom one; row 20 is the
  // edge that the strip and body frames share.
  cp::FillSolid(dc, RECT{0, 0, width, 9}, kStripTopColor);
  cp::FillSolid(dc, RECT{0, 9, width, 20}, kStripBottomColor);
  cp::FrameSolid(dc, RECT{0, kStripHeight - 1, width, height}, kStripFrameColor);
  cp::FrameSolid(dc, RECT{0, 0, width, kStripHeight}, kStripFrameColor);
  cp::FrameSolid(dc, RECT{width - kCloseBoxWidth, 0, width, kStripHeight}, kStripFrameColor);
}

extern "C" void WINAPI DrawCloseButton(HDC dc, int width, BYTE hot) {
  if (dc == nullptr) return;
  const COLORREF color = hot != 0 ? kCloseHotColor : kCloseColor;
  // Two filled parallelograms form the cross within x from width - 16 to width - 6 and y from 4 to
  // 16; for width 200 that is x 184 to 194.
  const POINT falling[4] = {{width - 16, 4}, {width - 6, 14}, {width - 6, 16}, {width - 16, 6}};
  const POINT rising[4] = {{width - 16, 14}, {width - 16, 16}, {width - 6, 6}, {width - 6, 4}};
  // Outline and fill share the one colour, so each parallelogram is solid.
  const cp::PenAndBrush ink(dc, 1, color, color);
  Polygon(dc, falling, 4);
  Polygon(dc, rising, 4);
}
