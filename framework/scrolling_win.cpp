/*
 * Keeps each scroll bar's position and range in its own fields, and turns a change of position
 * into moving the owner's children by the difference; the platform's bar only mirrors these
 * numbers. Scroll messages from the window's standard bars reach HandleScroll, which works out a
 * new position and passes it to SetPosition; that moves the children through ScrollBy and then
 * redraws the bar. UpdateScrollBars runs on resize, on child changes and when the window state is
 * restored. It recomputes the ranges from the children, pulls back positions that now pass the
 * maximum, and refreshes both bars.
 */
#include "framework/scrolling_win.h"

#include <algorithm>

namespace tessaroxa::framework {

// ---- TControlScrollBar ----

int TControlScrollBar::Page() const {
  // The page is the client area's extent along the bar, so it follows every resize.
  RECT client = owner_->ClientRect();
  return kind_ == TScrollBarKind::Horizontal ? client.right : client.bottom;
}

// Example: a range of 500 and a client 200 high give a maximum of 300; content smaller than the
// client gives 0.
int TControlScrollBar::MaxPosition() const { return std::max(range_ - Page(), 0); }

bool TControlScrollBar::IsScrollBarVisible() const { return visible_ && range_ > Page(); }

void TControlScrollBar::SetPosition(int position) {
  position = std::clamp(position, 0, MaxPosition());
  // A larger position moves the children the opposite way: going from 0 to 50 gives a delta of
  // -50, shifting every child up or left by 50 pixels.
  int delta = position_ - position;
  if (delta == 0) return;
  position_ = position;
  if (kind_ == TScrollBarKind::Horizontal)
    owner_->ScrollBy(delta, 0);
  else
    owner_->ScrollBy(0, delta);
  Update();
}

void TControlScrollBar::SetRange(int range) {
  range = std::max(range, 0);
  if (range == range_) return;
  range_ = range;
  // The owner recomputes the ranges, clamps the positions and refreshes both bars.
  owner_->UpdateScrollBars();
}

void TControlScrollBar::SetVisible(bool value) {
  if (value == visible_) return;
  visible_ = value;
  Update();
}

void TControlScrollBar::Update() {
  // Without a window only the fields hold the state; UpdateScrollBars pushes it to the platform
  // when the window state is restored.
  if (!owner_->HandleAllocated()) return;
  int bar = kind_ == TScrollBarKind::Horizontal ? SB_HORZ : SB_VERT;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  info.nMin = 0;
  // The platform's range is inclusive, so content 500 dots long becomes 0..499; nPage lets the
  // platform size the thumb.
  info.nMax = std::max(range_ - 1, 0);
  info.nPage = static_cast<UINT>(std::max(Page(), 0));
  info.nPos = position_;
  if (visible_) {
    SetScrollInfo(owner_->Handle(), bar, &info, TRUE);
    // Even an allowed bar shows only while the content overflows the client area.
    ShowScrollBar(owner_->Handle(), bar, IsScrollBarVisible());
  } else {
    ShowScrollBar(owner_->Handle(), bar, FALSE);
  }
}

void TControlScrollBar::HandleScroll(WORD code) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  // Only the track position is read, since it is the one value the thumb cases need.
  info.fMask = SIF_TRACKPOS;
  GetScrollInfo(owner_->Handle(), kind_ == TScrollBarKind::Horizontal ? SB_HORZ : SB_VERT, &info);
  switch (code) {
    case SB_LINEUP:
      SetPosition(position_ - increment_);
      break;
    case SB_LINEDOWN:
      SetPosition(position_ + increment_);
      break;
    case SB_PAGEUP:
      SetPosition(position_ - Page());
      break;
    case SB_PAGEDOWN:
      SetPosition(position_ + Page());
      break;
    case SB_TOP:
      SetPosition(0);
      break;
    case SB_BOTTOM:
      SetPosition(MaxPosition());
      break;
    case SB_THUMBTRACK:
      // Without tracking, a drag moves nothing until SB_THUMBPOSITION arrives on release.
      if (tracking_) SetPosition(info.nTrackPos);
      break;
    case SB_THUMBPOSITION:
      SetPosition(info.nTrackPos);
      break;
    default:
      break;
  }
}

// ---- TScrollingWinControl ----

TScrollingWinControl::TScrollingWinControl(TComponent* owner) : TWinControl(owner) {
  controlStyle_ |= csAcceptsControls;
}

void TScrollingWinControl::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.className = L"TxScrollingControl";
}

void TScrollingWinControl::SetAutoScroll(bool value) {
  if (value == autoScroll_) return;
  autoScroll_ = value;
  UpdateScrollBars();
}

void TScrollingWinControl::ScrollBy(int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  updating_ = true;  // moving the children must not recompute the ranges meanwhile
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* child = Controls(i);
    child->SetBounds(child->Left() + dx, child->Top() + dy, child->Width(), child->Height());
  }
  updating_ = false;
  Invalidate();
}

void TScrollingWinControl::UpdateScrollBars() {
  if (updating_) return;
  updating_ = true;
  if (autoScroll_) {
    // Children's bounds are shown shifted by the scroll positions; the range is the
    // content's extent in unscrolled coordinates.
    int right = 0, bottom = 0;
    for (int i = 0; i < ControlCount(); ++i) {
      TControl* child = Controls(i);
      // Hidden children and aligned ones, which follow the client area, do not widen the content.
      if (!child->Visible() || child->Align() != TAlign::None) continue;
      right = std::max(right, child->Left() + child->Width() + horz_.position_);
      bottom = std::max(bottom, child->Top() + child->Height() + vert_.position_);
    }
    // The fields are set directly because SetRange would call back into this method.
    horz_.range_ = right;
    vert_.range_ = bottom;
  }
  // A smaller range or a larger client area may leave the content scrolled too far.
  for (TControlScrollBar* bar : {&horz_, &vert_}) {
    // Example: with a range of 500 and a position of 300, a client growing from 200 to 300 lowers
    // the maximum to 200, so the content moves back by 100.
    int position = std::min(bar->position_, bar->MaxPosition());
    if (position != bar->position_) {
      int delta = bar->position_ - position;
      bar->position_ = position;
      if (bar->kind_ == TScrollBarKind::Horizontal)
        ScrollBy(delta, 0);
      else
        ScrollBy(0, delta);
    }
    bar->Update();
  }
  updating_ = false;
}

void TScrollingWinControl::Resize() {
  TWinControl::Resize();
  UpdateScrollBars();
}

void TScrollingWinControl::WndProc(TMessage& message) {
  // A zero lParam marks a message from the window's own standard scroll bars rather than from a
  // scroll bar child control.
  if ((message.msg == WM_HSCROLL || message.msg == WM_VSCROLL) && message.lParam == 0) {
    (message.msg == WM_HSCROLL ? horz_ : vert_).HandleScroll(LOWORD(message.wParam));
    message.result = 0;
    return;
  }
  TWinControl::WndProc(message);
}

}  // namespace tessaroxa::framework
