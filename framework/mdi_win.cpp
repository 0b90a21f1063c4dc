// The MDI side of forms: a frame form (FormStyle MDIForm) makes the platform's client
// window below its aligned children; child forms (MDIChild) are windows of that client
// and leave their default handling to the platform's MDI procedures.
#include <algorithm>
#include <utility>

#include "framework/controls_private_win.h"
#include "framework/menus_win.h"
#include "framework/module_win.h"

namespace tessaroxa::framework {

namespace {

constexpr UINT kFirstChildId = 0xFF00;

WNDPROC gPlatformClientProc = nullptr;
bool gSwallowClientChar = false;

// While a frame shows no child, the focus rests on the platform's client window, which
// is none of ours: the keys typed there are offered to the frame's shortcuts, as they
// are from any control of the frame, so that a key pressed in an empty frame is not lost.
LRESULT CALLBACK FrameClientProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      gSwallowClientChar = false;
      TWinControl* frame = TWinControl::FromHandle(GetParent(window));
      if (frame &&
          frame->Perform(CM_SHORTCUT, wParam, static_cast<LPARAM>(CurrentShiftState())) != 0) {
        // Its character would otherwise beep as a menu key nobody has.
        gSwallowClientChar = true;
        return 0;
      }
      break;
    }
    case WM_CHAR:
    case WM_SYSCHAR:
      if (std::exchange(gSwallowClientChar, false)) return 0;
      break;
    default:
      break;
  }
  return CallWindowProcW(gPlatformClientProc, window, message, wParam, lParam);
}

}  // namespace

void TCustomForm::CreateWnd() {
  if (formStyle_ == TFormStyle::MDIChild && mdiParent_) mdiParent_->Handle();
  TWinControl::CreateWnd();
  if (!HandleAllocated()) return;
  if (menu_) menu_->SetWindow(Handle());
  if (formStyle_ != TFormStyle::MDIForm) return;
  CLIENTCREATESTRUCT client{nullptr, kFirstChildId};
  clientHandle_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"MDICLIENT", nullptr,
                                  WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS |
                                      WS_HSCROLL | WS_VSCROLL,
                                  0, 0, 0, 0, Handle(), nullptr, ModuleInstance(), &client);
  if (clientHandle_) {
    const auto platform = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        clientHandle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FrameClientProc)));
    if (platform != &FrameClientProc) gPlatformClientProc = platform;
  }
  PlaceClient();
}

void TCustomForm::DefaultHandler(TMessage& message) {
  if (HandleAllocated() && formStyle_ == TFormStyle::MDIForm) {
    message.result =
        DefFrameProcW(Handle(), clientHandle_, message.msg, message.wParam, message.lParam);
    return;
  }
  if (HandleAllocated() && formStyle_ == TFormStyle::MDIChild && mdiParent_) {
    message.result = DefMDIChildProcW(Handle(), message.msg, message.wParam, message.lParam);
    return;
  }
  TWinControl::DefaultHandler(message);
}

void TCustomForm::PlaceClient() {
  if (!clientHandle_) return;
  // The client takes what the aligned children leave of the form's client area.
  RECT area = ClientRect();
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* child = Controls(i);
    if (!child->Visible()) continue;
    switch (child->Align()) {
      case TAlign::Top:
        area.top = std::max<LONG>(area.top, child->Top() + child->Height());
        break;
      case TAlign::Bottom:
        area.bottom = std::min<LONG>(area.bottom, child->Top());
        break;
      case TAlign::Left:
        area.left = std::max<LONG>(area.left, child->Left() + child->Width());
        break;
      case TAlign::Right:
        area.right = std::min<LONG>(area.right, child->Left());
        break;
      default:
        break;
    }
  }
  MoveWindow(clientHandle_, area.left, area.top, std::max<LONG>(area.right - area.left, 0),
             std::max<LONG>(area.bottom - area.top, 0), TRUE);
}

void TCustomForm::ChildrenChanged() {
  TWinControl::ChildrenChanged();
  PlaceClient();
}

void TCustomForm::Resize() {
  TWinControl::Resize();
  PlaceClient();
}

void TCustomForm::SetMDIParent(TCustomForm* frame) {
  if (frame == mdiParent_) return;
  if (mdiParent_) {
    auto& siblings = mdiParent_->mdiChildren_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    mdiParent_->RemoveFreeNotification(this);
  }
  mdiParent_ = frame;
  if (frame) {
    frame->mdiChildren_.push_back(this);
    frame->FreeNotification(this);
  }
  if (HandleAllocated()) RecreateWnd();
}

std::vector<TCustomForm*> TCustomForm::MDIChildList() const {
  // In the platform's z-order, the active child first.
  std::vector<TCustomForm*> children;
  if (!clientHandle_) return children;
  for (HWND window = GetWindow(clientHandle_, GW_CHILD); window;
       window = GetWindow(window, GW_HWNDNEXT)) {
    for (TCustomForm* child : mdiChildren_) {
      if (child->HandleAllocated() && const_cast<TCustomForm*>(child)->Handle() == window &&
          child->Visible())
        children.push_back(child);
    }
  }
  return children;
}

TCustomForm* TCustomForm::ActiveMDIChild() const {
  if (!clientHandle_) return nullptr;
  auto active = reinterpret_cast<HWND>(SendMessageW(clientHandle_, WM_MDIGETACTIVE, 0, 0));
  for (TCustomForm* child : MDIChildList()) {
    if (child->Handle() == active) return child;
  }
  return nullptr;
}

int TCustomForm::MDIChildCount() const { return static_cast<int>(MDIChildList().size()); }

TCustomForm* TCustomForm::MDIChildren(int index) const {
  auto children = MDIChildList();
  if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
  return children[static_cast<size_t>(index)];
}

void TCustomForm::Cascade() {
  if (clientHandle_) SendMessageW(clientHandle_, WM_MDICASCADE, 0, 0);
}

void TCustomForm::Tile(bool horizontal) {
  if (clientHandle_)
    SendMessageW(clientHandle_, WM_MDITILE, horizontal ? MDITILE_HORIZONTAL : MDITILE_VERTICAL,
                 0);
}

void TCustomForm::ArrangeIcons() {
  if (clientHandle_) SendMessageW(clientHandle_, WM_MDIICONARRANGE, 0, 0);
}

void TCustomForm::Next() {
  if (clientHandle_) SendMessageW(clientHandle_, WM_MDINEXT, 0, 0);
}

void TCustomForm::Previous() {
  if (clientHandle_) SendMessageW(clientHandle_, WM_MDINEXT, 0, 1);
}

}  // namespace tessaroxa::framework
