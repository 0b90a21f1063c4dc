/*
 * The control bar's border and bevel live in the non-client area. WM_NCCALCSIZE cuts them from the
 * client rectangle, and WM_NCPAINT hands the whole frame to the painting library's
 * QelControlBarNCPaint. Each setter of a frame measure stores the value and calls FrameChanged,
 * which makes the window measure its frame again and repaint. The band colour only repaints the
 * frame. With Gradient on, the background erase draws the dialogs' gradient over the client
 * rectangle.
 */
#include "controls/control_bar_win.h"

namespace tessaroxa::controls {

namespace {

// The painting library's number of the flat bevel.
constexpr int kFlatBevel = 3;

}  // namespace

TQelCustomControlBar::TQelCustomControlBar(framework::TComponent* owner)
    : framework::TCustomControl(owner) {
  // Accepts child controls and is marked opaque, so nothing beneath it needs painting first.
  SetControlStyle(ControlStyle() | framework::csAcceptsControls | framework::csOpaque);
  SetColor(framework::clBtnFace);
  SetParentColor(false);
}

void TQelCustomControlBar::SetBandColor(framework::TColor value) {
  bandColor_ = value;
  // A WM_NCPAINT with wParam 1 repaints the whole frame, which is where the band colour shows; the
  // client area is not invalidated.
  if (HandleAllocated()) SendMessageW(Handle(), WM_NCPAINT, 1, 0);
}

void TQelCustomControlBar::SetOrientation(TControlBarOrientation value) {
  if (value == orientation_) return;
  orientation_ = value;
  // The bevel edge follows the orientation: top for vertical, left for horizontal.
  bevelEdges_ = value == cbVert ? beTop : beLeft;
  FrameChanged();
}

void TQelCustomControlBar::SetBorderWidth(int value) {
  if (value == borderWidth_) return;
  borderWidth_ = value;
  FrameChanged();
}

void TQelCustomControlBar::SetBevelWidth(int value) {
  if (value == bevelWidth_) return;
  bevelWidth_ = value;
  FrameChanged();
}

void TQelCustomControlBar::SetBevelKind(framework::TBevelKind value) {
  if (value == bevelKind_) return;
  bevelKind_ = value;
  FrameChanged();
}

void TQelCustomControlBar::FrameChanged() {
  if (!HandleAllocated()) return;
  // SWP_FRAMECHANGED sends WM_NCCALCSIZE again, so a new border or bevel width takes effect now.
  // Without a handle nothing happens, and the values apply once the window is created.
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Invalidate();
}

void TQelCustomControlBar::CreateParams(framework::TCreateParams& params) {
  framework::TCustomControl::CreateParams(params);
  // A resize repaints only what the frame uncovers.
  params.classStyle &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

void TQelCustomControlBar::Loaded() {
  framework::TCustomControl::Loaded();
  // The size is computed once the children exist.
  if (AutoSize()) {
    SetAutoSize(false);
    SetAutoSize(true);
  }
}

void TQelCustomControlBar::PaintFrame() {
  // Only the flat bevel kind passes kFlatBevel; every other kind passes 0. Both colours go through
  // ColorToRGB before they reach the library.
  QelControlBarNCPaint(Handle(), borderWidth_, bevelWidth_,
                       bevelKind_ == framework::TBevelKind::Flat ? kFlatBevel : 0, ControlBrush(),
                       orientation_, framework::ColorToRGB(Color()),
                       framework::ColorToRGB(bandColor_));
}

void TQelCustomControlBar::WndProc(framework::TMessage& message) {
  switch (message.msg) {
    case WM_NCCALCSIZE: {
      // The base computes the default rectangle first; the frame is then cut from the first
      // rectangle that lParam points to.
      framework::TCustomControl::WndProc(message);
      auto* rect = reinterpret_cast<RECT*>(message.lParam);
      // Example: border 2, bevel 1 on the left, window rectangle 0,0,100,50. The result is left 3,
      // top 2, right 98, bottom 48.
      InflateRect(rect, -borderWidth_, -borderWidth_);
      if (bevelKind_ != framework::TBevelKind::None) {
        if (bevelEdges_ & beLeft) rect->left += bevelWidth_;
        if (bevelEdges_ & beTop) rect->top += bevelWidth_;
      }
      // Clamped, so a frame wider than the window leaves an empty client area rather than an
      // inverted one.
      if (rect->right < rect->left) rect->right = rect->left;
      if (rect->bottom < rect->top) rect->bottom = rect->top;
      return;
    }
    case WM_NCPAINT:
      PaintFrame();
      // Handled here and kept from the base, so default frame painting does not draw over the
      // library's frame.
      message.result = 0;
      return;
    case WM_ERASEBKGND:
      if (gradient_) {
        const RECT client = ClientRect();
        // The return value of DrawFormBkgnd becomes the message result. Without a gradient the
        // message falls through to the base.
        message.result = DrawFormBkgnd(reinterpret_cast<HDC>(message.wParam), client.right,
                                       client.bottom);
        return;
      }
      break;
  }
  framework::TCustomControl::WndProc(message);
}

}  // namespace tessaroxa::controls
