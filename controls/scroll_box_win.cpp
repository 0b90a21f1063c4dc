/*
 * Implements the flat scroll box. The constructor hides the platform's bars, and HandleNonClient
 * lets the base class handle each non-client message first, then hands the box's colours, bevel
 * and band state to the painting library's ScrollBox routines. Keys, wheel notches, band clicks
 * and recentring all end in ScrollDelta: it asks the library for a clamped delta, moves the
 * children and fires OnScroll once per axis that changed. The mouse-move, button-down, button-up
 * and leave handlers share bandState_ and pressedPart_, which the library updates through
 * pointers. TQelUnicodeScrollBox recentres its only child on each resize.
 */
#include "controls/scroll_box_win.h"

#include <windowsx.h>

#include "controls/scroll_rules.h"
#include "framework/window_frame_win.h"
#include "sealmodel/shared_routines_win.h"

namespace tessaroxa::controls {

namespace {

using framework::TMessage;

// The painting library draws and hit-tests the band only on a flat bevel.
constexpr int kBevelFlat = 3;
constexpr COLORREF kBoxColor = 0x676767;

}  // namespace

TQelUnicodeCustomScrollBox::TQelUnicodeCustomScrollBox(framework::TComponent* owner)
    : framework::TScrollingWinControl(owner) {
  SetControlStyle(ControlStyle() | framework::csAcceptsControls | framework::csCaptureMouse |
                  framework::csClickEvents | framework::csDoubleClicks);
  SetAutoScroll(true);
  SetBounds(0, 0, 185, 41);
  SetColor(kBoxColor);
  // The bevel that holds the band is as wide as a platform vertical scroll bar.
  bevelWidth_ = GetSystemMetrics(SM_CXVSCROLL);
  bevelKind_ = kBevelFlat;
  // Both platform bars stay hidden; the band painted in the bevel stands in for them.
  for (framework::TControlScrollBar* bar : {&HorzScrollBar(), &VertScrollBar()}) {
    bar->SetVisible(false);
    bar->SetTracking(true);
  }
  // Measured once, from the font the box has at construction; nothing else in this class sets
  // buttonSize_.
  buttonSize_ = GetScrollBarButtonSize(Font().Handle());
}

void TQelUnicodeCustomScrollBox::CreateParams(framework::TCreateParams& params) {
  framework::TScrollingWinControl::CreateParams(params);
  params.className = L"TxQelScrollBox";
  // New-style controls are the only kind here: the 3D look makes a single border the
  // sunken client edge.
  framework::TWindowFrame frame;
  frame.ctl3d = ctl3d_;
  // Only Single maps to a platform border, and with ctl3d_ the frame helper makes it the sunken
  // edge. This is why SetCtl3D recreates the window only for a Single border.
  frame.borderStyle = borderStyle_ == TBoxBorderStyle::Single ? framework::TBorderStyle::Single
                                                              : framework::TBorderStyle::None;
  framework::ApplyWindowFrame(frame, params);
}

// ---- Scrolling ----

void TQelUnicodeCustomScrollBox::ScrollDelta(int dx, int dy) {
  // Returns at once when there is no movement, no child or no window, because the bounds and the
  // library call need both.
  if ((dx == 0 && dy == 0) || ControlCount() == 0 || !HandleAllocated()) return;
  const RECT children = sealmodel::ChildControlsBounds(this);
  // The children's union is widened by the item spacing. With children spanning 10..110 and
  // spacing 4, the range becomes 6..114, then 7..113 after the one-pixel trim at each end.
  const TBoxRect content = ScrollContentRect(
      TBoxRect{children.left, children.top, children.right, children.bottom}, itemSpacing_);
  const int oldHorz = HorzScrollBar().Position(), oldVert = VertScrollBar().Position();
  // In and out: after the call, the library's clamped bar positions are read back from this array.
  int positions[2] = {oldHorz, oldVert};
  POINT delta{};
  GetScrollByDelta(&delta, Handle(), content.left, content.top, content.right, content.bottom,
                   HorzBarShown(), VertBarShown(), positions, dx, dy);
  // A position is written back only for an axis whose bar counts as shown.
  if (HorzBarShown()) HorzScrollBar().SetPosition(positions[0]);
  if (VertBarShown()) VertScrollBar().SetPosition(positions[1]);
  // The children move by the library's delta, which is the requested (dx, dy) clamped to the
  // content.
  if (delta.x != 0 || delta.y != 0) ScrollBy(delta.x, delta.y);
  // The old positions were taken before the call. An axis fires when the content moved or its bar
  // changed, and the horizontal event fires before the vertical one.
  const TScrollEvents fired =
      ScrollEventsFor(TScrollDeltaXY{delta.x, delta.y}, oldHorz, oldVert,
                      HorzScrollBar().Position(), VertScrollBar().Position());
  if (fired.horizontal) FireScroll(WM_HSCROLL);
  if (fired.vertical) FireScroll(WM_VSCROLL);
  // Paints at once so the moved children show before the next message is handled.
  UpdateWindow(Handle());
}

void TQelUnicodeCustomScrollBox::SetScrollPositions(int horzPos, int vertPos) {
  HorzScrollBar().SetPosition(horzPos);
  VertScrollBar().SetPosition(vertPos);
}

void TQelUnicodeCustomScrollBox::CenterChild(framework::TControl* control, RECT& rect) {
  // rect always receives the box's own bounds, even when no child is moved.
  rect = RECT{Left(), Top(), Left() + Width(), Top() + Height()};
  if (control == nullptr || !HandleAllocated()) return;
  int left = 0, top = 0;
  // The library computes the centred or kept-inside top-left. The child is moved, keeping its
  // size, only when the call reports a result.
  if (GetControlNewTopLeft(Handle(), control->Left(), control->Top(), control->Width(),
                           control->Height(), &left, &top)) {
    control->SetBounds(left, top, control->Width(), control->Height());
  }
}

void TQelUnicodeCustomScrollBox::RecenterChild(framework::TControl* control, RECT& rect) {
  POINT offset{};
  // The order matters: the scroll offset is read first, centring is done with both bars at 0, and
  // the saved offset is applied again last.
  GetControlNewPositionEx(&offset, HorzBarShown(), VertBarShown(), HorzScrollBar().Position(),
                          VertScrollBar().Position());
  SetScrollPositions(0, 0);
  CenterChild(control, rect);
  ScrollDelta(offset.x, offset.y);
}

void TQelUnicodeCustomScrollBox::ScrollByKey(WORD key) {
  // Only the arrows and the numeric pad's 2, 4, 6 and 8 scroll, each by wheelDelta_ pixels (32 for
  // a new box). Other keys do nothing.
  if (const auto delta = KeyScrollDelta(key, wheelDelta_)) ScrollDelta(delta->dx, delta->dy);
}

void TQelUnicodeCustomScrollBox::DoScrollBarClick(std::uint8_t code) {
  // 255 means no part and is dropped before OnScrollBarClick, so handlers never receive it.
  if (code == kBandNone) return;
  const RECT client = ClientRect();
  // Parts 0 to 3 scroll a whole client width or height, part 4 runs DoExtraButton, and any other
  // code only reaches OnScrollBarClick.
  if (const auto delta = BandScrollDelta(code, client.right, client.bottom)) {
    ScrollDelta(delta->dx, delta->dy);
  } else if (code == kBandExtra) {
    DoExtraButton();
  }
  if (OnScrollBarClick) OnScrollBarClick(this, code);
}

void TQelUnicodeCustomScrollBox::ArrangeControls() {
  // Heights are collected first so StackedTops can lay out the children in Controls order. Heights
  // 20 and 30 with spacing 5 give tops 4 and 29, both at left 5.
  std::vector<int> heights;
  for (int i = 0; i < ControlCount(); ++i) heights.push_back(Controls(i)->Height());
  const std::vector<int> tops = StackedTops(heights, itemSpacing_);
  for (int i = 0; i < ControlCount(); ++i) {
    framework::TControl* child = Controls(i);
    child->SetBounds(itemSpacing_, tops[static_cast<size_t>(i)], child->Width(), child->Height());
  }
}

void TQelUnicodeCustomScrollBox::FireScroll(UINT scrollMsg) {
  if (OnScroll) OnScroll(this, scrollMsg);
}

bool TQelUnicodeCustomScrollBox::DoMouseWheel(framework::TShiftState shift, int delta,
                                              POINT mouse) {
  // The base class gets the notch first; the box scrolls itself only if the base class does not
  // handle it.
  if (framework::TScrollingWinControl::DoMouseWheel(shift, delta, mouse)) return true;
  if (!Focused()) return false;  // the parent's turn
  // Only visible children count, with their heights summed without spacing, to judge whether they
  // fit vertically.
  int childrenHeight = 0;
  for (int i = 0; i < ControlCount(); ++i) {
    if (Controls(i)->Visible()) childrenHeight += Controls(i)->Height();
  }
  const bool fit = ClientRect().bottom >= childrenHeight;
  const bool sideways = (shift & (framework::ssCtrl | framework::ssRight)) != 0;
  // When the children fit, or Ctrl or the right button is held, the notch scrolls sideways: a step
  // of 32 upward gives (32, 0).
  const TScrollDeltaXY step = WheelScrollDelta(delta > 0, wheelDelta_, fit, sideways);
  ScrollDelta(step.dx, step.dy);
  // Reports the notch as handled even when ScrollDelta moved nothing.
  return true;
}

// ---- Properties ----

void TQelUnicodeCustomScrollBox::RepaintFrame() {
  // wParam 1 asks for the whole frame. Without a window, the new value simply shows at the first
  // paint.
  if (HandleAllocated()) SendMessageW(Handle(), WM_NCPAINT, 1, 0);
}

void TQelUnicodeCustomScrollBox::SetBorderColor(COLORREF value) {
  borderColor_ = value;
  RepaintFrame();
}

void TQelUnicodeCustomScrollBox::SetBevelColor(COLORREF value) {
  bevelColor_ = value;
  RepaintFrame();
}

void TQelUnicodeCustomScrollBox::SetItemSpacing(int value) {
  if (value == itemSpacing_) return;
  itemSpacing_ = value;
  ArrangeControls();
}

void TQelUnicodeCustomScrollBox::SetBorders(TBorders value) {
  if (value == borders_) return;
  borders_ = value;
  RepaintFrame();
}

void TQelUnicodeCustomScrollBox::SetBorderStyle(TBoxBorderStyle value) {
  if (value == borderStyle_) return;
  borderStyle_ = value;
  // The border style is a creation parameter, so the window is recreated to apply it.
  if (HandleAllocated()) RecreateWnd();
}

void TQelUnicodeCustomScrollBox::SetCtl3D(bool value) {
  if (value == ctl3d_) return;
  ctl3d_ = value;
  // The 3D flag affects only a Single border (see CreateParams), so with no border nothing is
  // recreated.
  if (borderStyle_ == TBoxBorderStyle::Single && HandleAllocated()) RecreateWnd();
}

void TQelUnicodeCustomScrollBox::SetBevelEdges(TBorders value) {
  if (value == bevelEdges_) return;
  bevelEdges_ = value;
  // The bevel is non-client room: the client area is measured again.
  if (HandleAllocated())
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- Messages ----

bool TQelUnicodeCustomScrollBox::HandleNonClient(TMessage& message) {
  // Returns true when the message is fully handled here. Every case runs the base class first and
  // then the painting library.
  const bool vertical = VerticalBand();
  const int kind = BandKind();
  switch (message.msg) {
    case WM_NCCALCSIZE: {
      framework::TScrollingWinControl::WndProc(message);
      // With no bevel edges there is no band, so the base class's client area stands.
      if (kind == 0) return true;
      // When wParam is nonzero, lParam points to NCCALCSIZE_PARAMS, whose first rectangle is the
      // proposed client area; otherwise it points to a plain RECT. Each bevelled side shrinks that
      // rectangle by bevelWidth_.
      RECT* client = message.wParam != 0
                         ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(message.lParam)->rgrc[0]
                         : reinterpret_cast<RECT*>(message.lParam);
      if (bevelEdges_ & brLeft) client->left += bevelWidth_;
      if (bevelEdges_ & brTop) client->top += bevelWidth_;
      if (bevelEdges_ & brRight) client->right -= bevelWidth_;
      if (bevelEdges_ & brBottom) client->bottom -= bevelWidth_;
      return true;
    }
    case WM_NCHITTEST:
      framework::TScrollingWinControl::WndProc(message);
      // message.result is passed by pointer so the library can set the hit-test code for points on
      // the band.
      ScrollBoxNCHitTest(Handle(), message.lParam, bevelWidth_, kind, vertical, &message.result);
      return true;
    case WM_NCPAINT:
      // The base class paints the platform frame only while a bar is shown. The border and band
      // are painted every time.
      if (HorzBarShown() || VertBarShown()) framework::TScrollingWinControl::WndProc(message);
      ScrollBoxNCPaint(Handle(), framework::ColorToRGB(Color()), borderColor_, bevelColor_,
                       borders_, static_cast<BYTE>(borderStyle_), bevelWidth_, kind, buttonSize_, 0,
                       vertical);
      message.result = 0;
      return true;
    case WM_NCMOUSEMOVE:
    case WM_MOUSEMOVE: {
      framework::TScrollingWinControl::WndProc(message);
      if (message.msg == WM_NCMOUSEMOVE) {
        // Leave tracking is requested on each non-client move, so that WM_NCMOUSELEAVE arrives and
        // the leave case below runs.
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE | TME_NONCLIENT, Handle(), 0};
        TrackMouseEvent(&track);
      }
      // The library keeps hover and press state across messages in bandState_ and pressedPart_,
      // which it receives by pointer.
      ScrollBoxNCMouseMove(Handle(), message.wParam, message.lParam, bevelColor_, borderColor_,
                           &bandState_, bevelWidth_, kind, buttonSize_, &pressedPart_, vertical);
      return true;
    }
    case WM_NCLBUTTONDOWN:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      framework::TScrollingWinControl::WndProc(message);
      ScrollBoxLButtonDown(Handle(), message.wParam, message.lParam, bevelColor_, borderColor_,
                           &bandState_, bevelWidth_, kind, buttonSize_, &pressedPart_, vertical,
                           false, message.msg == WM_NCLBUTTONDOWN);
      return true;
    case WM_NCLBUTTONUP: {
      framework::TScrollingWinControl::WndProc(message);
      // The part under the release is turned into an action by DoScrollBarClick, where a code of
      // 255 does nothing.
      const TScrollBandPart code =
          ScrollBoxNCMouseUp(Handle(), message.wParam, message.lParam, bevelColor_, borderColor_,
                             &bandState_, bevelWidth_, kind, buttonSize_, &pressedPart_, vertical);
      DoScrollBarClick(code);
      return true;
    }
    case WM_NCLBUTTONDBLCLK: {
      framework::TScrollingWinControl::WndProc(message);
      DoScrollBarClick(ScrollBoxNCDblClk(Handle(), message.wParam, message.lParam, bevelWidth_,
                                         kind, buttonSize_, vertical));
      return true;
    }
    case WM_NCMOUSELEAVE:
    // Both the non-client leave and the framework's client leave reset the band through the same
    // library call.
    case framework::CM_MOUSELEAVE:
      framework::TScrollingWinControl::WndProc(message);
      ScrollBoxNCMouseLeave(Handle(), bevelColor_, borderColor_, &bandState_, bevelWidth_, kind,
                            buttonSize_, &pressedPart_, vertical);
      return true;
    default:
      return false;
  }
}

void TQelUnicodeCustomScrollBox::WndProc(TMessage& message) {
  if (HandleNonClient(message)) return;
  switch (message.msg) {
    case WM_HSCROLL:
    case WM_VSCROLL:
      framework::TScrollingWinControl::WndProc(message);
      // Scrolls from the platform bars fire OnScroll after the base class has handled them.
      FireScroll(message.msg);
      return;
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      // Right and middle presses take the focus, since DoMouseWheel scrolls only a focused box.
      if (!Focused() && CanFocus()) SetFocus();
      break;
    case WM_GETDLGCODE:
      // The box keeps the arrow keys instead of letting them move the dialog focus.
      message.result = DLGC_WANTARROWS;
      return;
    default:
      break;
  }
  framework::TScrollingWinControl::WndProc(message);
}

// ---- The page holder ----

TQelUnicodeScrollBox::TQelUnicodeScrollBox(framework::TComponent* owner)
    : TQelUnicodeCustomScrollBox(owner) {}

void TQelUnicodeScrollBox::Resize() {
  // Only a box with exactly one child and a window recentres, keeping its scroll offset, before
  // the base resize.
  if (ControlCount() == 1 && HandleAllocated()) {
    RECT rect{};
    RecenterChild(Controls(0), rect);
  }
  TQelUnicodeCustomScrollBox::Resize();
}

}  // namespace tessaroxa::controls
