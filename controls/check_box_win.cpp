/*
 * Implements a check box that always sizes itself to its caption and paints itself flat when
 * themes are off. The flat look takes its background from the parent and draws the box and caption
 * off screen. The picture is then copied with the control colour as transparent. Any change of
 * bounds, font or text recomputes the size. Check, state and text messages repaint the flat box
 * right after the default handling.
 */
#include <windows.h>

#include "common/gdi_holders_win.h"
#include "controls/spin_edit_win.h"
#include "ctlpaint/paintvane.h"
#include "framework/window_frame_win.h"

namespace tessaroxa::controls {

using framework::TMessage;

void TQelUnicodeCheckBox::SetBounds(int left, int top, int width, int height) {
  (void)width, (void)height;
  SIZE size{};
  AdjustSizeOfCheckBox(&size, Font().Handle(), Text().c_str());
  framework::TCheckBox::SetBounds(left, top, size.cx, size.cy);
}

void TQelUnicodeCheckBox::ShowAt(int left, int top) {
  SetBounds(left, top, Width(), Height());
  Show();
}

void TQelUnicodeCheckBox::FontChanged() {
  framework::TCheckBox::FontChanged();
  // Re-applies the same position, so the size follows the new font; TextChanged does the same for
  // a new caption.
  SetBounds(Left(), Top(), Width(), Height());
}

void TQelUnicodeCheckBox::TextChanged() {
  framework::TCheckBox::TextChanged();
  SetBounds(Left(), Top(), Width(), Height());
}

void TQelUnicodeCheckBox::EraseFlat(HDC dc) {
  // With no parent window there is nothing to show through, so the background is left untouched.
  if (Parent() != nullptr && Parent()->HandleAllocated())
    TransparentDrawControlBkgnd(dc, Left(), Top(), Parent()->Handle());
}

// The platform paints the box and caption off screen, the flat square goes over its
// box, and the picture reaches the screen with the control colour left transparent.
void TQelUnicodeCheckBox::PaintFlat(HDC target) {
  const int width = Width(), height = Height();
  if (width <= 0 || height <= 0) return;
  MemoryDC memory(target);
  OwnedGdi<HBITMAP> bitmap(CreateCompatibleBitmap(target, width, height));
  if (!memory || !bitmap) return;
  {
    DcSelection selected(memory.get(), bitmap.get());
    // The default handling paints the platform's box and caption into the memory DC passed in
    // wParam; the flat box is then drawn over it.
    TMessage paint{WM_PAINT, reinterpret_cast<WPARAM>(memory.get()), 0, 0};
    DefaultHandler(paint);
    PaintBoxOfCheckBox(Handle(), memory.get());
    const COLORREF color = framework::ColorToRGB(Color());
    // On a white control colour an SRCAND copy is enough, because white pixels leave the target as
    // it is. Returning inside the block deselects the bitmap before it is freed.
    if (color == RGB(255, 255, 255)) {
      BitBlt(target, 0, 0, width, height, memory.get(), 0, 0, SRCAND);
      return;
    }
  }
  // Runs after the selection block closes, so the bitmap is no longer selected into the memory DC
  // when it is drawn.
  StretchDraw(target, bitmap.get(), 0, 0, width, height, true, false,
              framework::ColorToRGB(Color()), COLORONCOLOR);
}

void TQelUnicodeCheckBox::WndProc(TMessage& message) {
  const bool flat = !framework::ThemesActive();
  switch (message.msg) {
    case WM_ERASEBKGND:
      if (!flat) break;
      EraseFlat(reinterpret_cast<HDC>(message.wParam));
      message.result = 1;
      return;
    case WM_PAINT:
      if (!flat) break;
      // A DC passed in wParam is painted directly; a plain WM_PAINT paints the update region
      // between BeginPaint and EndPaint.
      if (message.wParam != 0) {
        PaintFlat(reinterpret_cast<HDC>(message.wParam));
      } else {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(Handle(), &paint);
        PaintFlat(dc);
        EndPaint(Handle(), &paint);
      }
      message.result = 0;
      return;
    case WM_SETTEXT:
    case BM_SETCHECK:
    case BM_SETSTATE:
      framework::TCheckBox::WndProc(message);
      // The default handler redraws the box in the platform look, so the flat box is painted over
      // it straight away.
      if (flat && HandleAllocated()) PaintBoxOfCheckBox(Handle(), nullptr);
      return;
  }
  framework::TCheckBox::WndProc(message);
}

}  // namespace tessaroxa::controls
