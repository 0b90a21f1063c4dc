/*
 * Builds a control tree over Win32 windows: windowless controls (TGraphicControl) are painted and
 * fed mouse input by their windowed parent, while each TWinControl owns an HWND whose messages all
 * arrive at FrameworkWndProc. EnsureClass registers one module class per class name, superclassing
 * an existing class when a base class is named and keeping that class's procedure for
 * DefaultHandler. FrameworkWndProc finds the control through a window property, or through
 * gCreating for the first messages during CreateWindowExW, and hands each message to the control's
 * virtual WndProc. Module-wide globals track the hovered and the capturing control, and a
 * control's destructor clears them. Forms add tab navigation, an active control and a modal
 * result; TScreen maps cursor numbers to cursor handles.
 */
#include "framework/controls_win.h"

#include <windowsx.h>

#include <algorithm>
#include <exception>

#include "framework/module_win.h"
#include "framework/services_win.h"

namespace framework {

LRESULT CALLBACK FrameworkWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

namespace {

struct RegisteredClass {
  std::wstring name;
  WNDPROC original;
};

// A function-local static, so the list exists on first use; entries stay until
// UnregisterControlClasses empties it.
std::vector<RegisteredClass>& Classes() {
  static std::vector<RegisteredClass> classes;
  return classes;
}

// Built on the first call and kept for the life of the process, so the same pointer can be handed
// to GetPropW, SetPropW and RemovePropW.
const wchar_t* PropName() {
  static const std::wstring name = ModuleClassName(L"TxControl");
  return name.c_str();
}

// CreateWindowExW sends messages on the creating thread before it returns; thread_local keeps
// creations on different threads apart. CreateWnd sets it just before the call, and the first
// message or CreateWnd itself clears it.
thread_local TWinControl* gCreating = nullptr;
TControl* gMouseControl = nullptr;    // the control the mouse is over
TControl* gCaptureControl = nullptr;  // the control that holds the mouse capture
// Each child window made by CreateWnd takes the next id as its HMENU, starting at 100; ids are
// never reused, so a recreated child gets a new one. WM_MEASUREITEM reflection finds children by
// this id.
int gNextChildId = 100;

// Serves messages for windows that have no control attached. The class name is matched against the
// registered list; an unknown name or a failed GetClassNameW falls back to DefWindowProcW.
WNDPROC OriginalProcOf(HWND window) {
  wchar_t name[256];
  if (GetClassNameW(window, name, 256)) {
    for (const RegisteredClass& c : Classes()) {
      if (c.name == name) return c.original;
    }
  }
  return DefWindowProcW;
}

// Looks up by the module class name only, so a second call with the same className returns the
// first registration and ignores any other baseClass or classStyle. Returns nullptr when the base
// class is unknown or registration fails.
const RegisteredClass* EnsureClass(const TCreateParams& params) {
  std::wstring name = ModuleClassName(params.className);
  for (const RegisteredClass& c : Classes()) {
    if (c.name == name) return &c;
  }
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  WNDPROC original = DefWindowProcW;
  // Superclassing: GetClassInfoExW with a null instance copies the base class's style, cursor,
  // brush and procedure. The procedure is kept as the original so DefaultHandler forwards to it;
  // CS_GLOBALCLASS is cleared so the copy registers as a class local to ModuleInstance().
  if (!params.baseClass.empty()) {
    if (!GetClassInfoExW(nullptr, params.baseClass.c_str(), &windowClass)) return nullptr;
    original = windowClass.lpfnWndProc;
    windowClass.style &= ~CS_GLOBALCLASS;
  } else {
    // Own class: style and background brush come from params, the cursor is the arrow, and the
    // original stays DefWindowProcW.
    windowClass.style = params.classStyle;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = params.background;
  }
  windowClass.cbSize = sizeof windowClass;
  // Every class the framework registers points at the one procedure; name only has to live through
  // RegisterClassExW, which copies it.
  windowClass.lpfnWndProc = FrameworkWndProc;
  windowClass.hInstance = ModuleInstance();
  windowClass.lpszClassName = name.c_str();
  if (!RegisterClassExW(&windowClass)) return nullptr;
  Classes().push_back({name, original});
  return &Classes().back();
}

// The MK_ flags come from the mouse message's wParam; Alt has no MK_ flag, so it is read through
// GetKeyState, whose negative result means the key is down. Example: MK_LBUTTON | MK_CONTROL with
// Alt up gives ssCtrl | ssLeft.
TShiftState ShiftFromMouseKeys(WPARAM keys) {
  TShiftState shift = 0;
  if (keys & MK_SHIFT) shift |= ssShift;
  if (keys & MK_CONTROL) shift |= ssCtrl;
  if (keys & MK_LBUTTON) shift |= ssLeft;
  if (keys & MK_RBUTTON) shift |= ssRight;
  if (keys & MK_MBUTTON) shift |= ssMiddle;
  if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
  return shift;
}

// The range runs from WM_MOUSEMOVE up to WM_MBUTTONDBLCLK: moves plus the left, right and middle
// down, up and double-click messages.
bool IsMouseMessage(UINT msg) { return msg >= WM_MOUSEFIRST && msg <= WM_MBUTTONDBLCLK && msg != WM_MOUSEWHEEL; }

}  // namespace

// UnregisterClassW's result is not checked and every entry is dropped either way, so a later
// EnsureClass registers the class again.
void UnregisterControlClasses() {
  for (const RegisteredClass& c : Classes()) UnregisterClassW(c.name.c_str(), ModuleInstance());
  Classes().clear();
}

LRESULT CALLBACK FrameworkWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* control = static_cast<TWinControl*>(GetPropW(window, PropName()));
  // The first messages of a window made by CreateWnd arrive before CreateWindowExW returns and
  // before the property exists; the control waiting in gCreating claims this window. gCreating is
  // cleared first so no other window made meanwhile can claim the same control.
  if (!control && gCreating) {
    control = gCreating;
    gCreating = nullptr;
    control->AttachWindow(window);
  }
  // Windows with no control get their class's original procedure.
  if (!control) return CallWindowProcW(OriginalProcOf(window), window, msg, wParam, lParam);
  TMessage message{msg, wParam, lParam, 0};
  // Exceptions are stopped here so none leaves the Win32 callback; std exceptions report their
  // what() text, others report nullptr, and message.result keeps whatever was set before the
  // throw.
  try {
    control->WndProc(message);
  } catch (const std::exception& error) {
    ReportException(error.what());
  } catch (...) {
    ReportException(nullptr);
  }
  // WM_NCDESTROY is the last message a window gets; after the control has seen it, the property
  // and handle_ go, so Handle() will make a new window on demand.
  if (msg == WM_NCDESTROY) control->DetachWindow();
  return message.result;
}

// Keyboard modifiers only, read through GetKeyState; keyboard messages carry no MK_ flags in
// wParam.
TShiftState CurrentShiftState() {
  TShiftState shift = 0;
  if (GetKeyState(VK_SHIFT) < 0) shift |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) shift |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
  return shift;
}

// ---- TControl ----

TControl::TControl(TComponent* owner) : TComponent(owner) {}

// Clears both globals so mouse routing never reaches a destroyed control, releases the capture if
// this control held it, and leaves its parent's lists.
TControl::~TControl() {
  BeginDestruction();
  if (gMouseControl == this) gMouseControl = nullptr;
  if (gCaptureControl == this) {
    gCaptureControl = nullptr;
    ReleaseCapture();
  }
  if (parent_) parent_->RemoveControl(this);
  parent_ = nullptr;
}

// Ignores the current parent and itself. The control leaves the old parent before joining the new
// one; with a new parent it picks up the parent's font and colour when it inherits them, then
// repaints. A null parent only detaches.
void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_ || parent == this) return;
  if (parent_) parent_->RemoveControl(this);
  parent_ = parent;
  if (!parent_) return;
  parent_->InsertControl(this);
  if (parentFont_) ParentFontChanged();
  if (parentColor_) ParentColorChanged();
  Invalidate();
}

// Walks to the root; the result is null when the root is a windowless control.
TWinControl* TControl::TopLevel() {
  TControl* control = this;
  while (control->parent_) control = control->parent_;
  return control->IsWindowed() ? static_cast<TWinControl*>(control) : nullptr;
}

void TControl::BringToFront() {
  if (parent_) parent_->MoveControl(this, true);
}

void TControl::SendToBack() {
  if (parent_) parent_->MoveControl(this, false);
}

// Adds each windowless ancestor's offset until a windowed control with a handle converts through
// the platform. Example: a graphic control at (10,5) in a panel that has a window maps (2,3) to
// (12,8), then to screen. With no such ancestor the summed offsets come back unconverted.
POINT TControl::ClientToScreen(POINT point) const {
  for (const TControl* c = this; c; c = c->parent_) {
    if (c->IsWindowed() && const_cast<TWinControl*>(static_cast<const TWinControl*>(c))->HandleAllocated()) {
      ::ClientToScreen(const_cast<TWinControl*>(static_cast<const TWinControl*>(c))->Handle(), &point);
      return point;
    }
    point.x += c->left_;
    point.y += c->top_;
  }
  return point;
}

// Inverse of ClientToScreen through the screen position of this control's origin.
POINT TControl::ScreenToClient(POINT point) const {
  POINT origin = ClientToScreen(POINT{0, 0});
  return POINT{point.x - origin.x, point.y - origin.y};
}

// With autoSize_, CanAutoSize may replace the requested size while the position stays. Negative
// sizes clamp to 0, so (0,0,-5,20) gives width 0. An unchanged rectangle returns early, which ends
// the calls that AlignControls and AdjustSize make back into here.
void TControl::SetBounds(int left, int top, int width, int height) {
  if (autoSize_) {
    int fitWidth = width, fitHeight = height;
    if (CanAutoSize(fitWidth, fitHeight)) {
      width = fitWidth;
      height = fitHeight;
    }
  }
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  bool resized = width != width_ || height != height_;
  // Invalidating before and after the change repaints both the old and the new area; Resize runs
  // only when the size changed, and an aligned control makes its parent lay out again.
  Invalidate();
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  ApplyBounds();
  Invalidate();
  if (resized) Resize();
  if (parent_ && align_ != TAlign::None) parent_->AlignControls();
}

void TControl::SetAlign(TAlign align) {
  if (align == align_) return;
  align_ = align;
  if (parent_) parent_->AlignControls();
}

void TControl::SetAutoSize(bool value) {
  if (value == autoSize_) return;
  autoSize_ = value;
  AdjustSize();
}

// SetBounds with the current rectangle runs the autosize fit.
void TControl::AdjustSize() {
  if (autoSize_) SetBounds(left_, top_, width_, height_);  // SetBounds fits the size
}

// A windowless control invalidates while it is still visible when hiding and after it becomes
// visible when showing, since TGraphicControl::Invalidate skips hidden controls.
void TControl::SetVisible(bool value) {
  if (value == visible_) return;
  if (!value) Invalidate();
  visible_ = value;
  if (value) Invalidate();
  VisibleChanged();
  if (parent_ && align_ != TAlign::None) parent_->AlignControls();
}

// True only when this control and every ancestor are visible; window handles are not checked.
bool TControl::Showing() const {
  for (const TControl* c = this; c; c = c->parent_) {
    if (!c->visible_) return false;
  }
  return true;
}

void TControl::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  EnabledChanged();
}

// Setting a font ends inheritance from the parent even when the font is unchanged; SetColor does
// the same for colour.
void TControl::SetFont(const TFont& font) {
  parentFont_ = false;
  if (font == font_) return;
  font_ = font;
  FontChanged();
}

// Turning inheritance on copies the parent's font now; turning it off keeps the current font.
void TControl::SetParentFont(bool value) {
  parentFont_ = value;
  if (value) ParentFontChanged();
}

void TControl::ParentFontChanged() {
  // Nothing happens without inheritance, without a parent, or when the fonts already match.
  if (!parentFont_ || !parent_ || parent_->font_ == font_) return;
  font_ = parent_->font_;
  FontChanged();
}

// An autosized control may need a new size for the new font, then it repaints.
void TControl::FontChanged() {
  AdjustSize();
  Invalidate();
}

void TControl::SetColor(TColor color) {
  parentColor_ = false;
  if (color == color_) return;
  color_ = color;
  ColorChanged();
}

void TControl::SetParentColor(bool value) {
  parentColor_ = value;
  if (value) ParentColorChanged();
}

void TControl::ParentColorChanged() {
  if (!parentColor_ || !parent_ || parent_->color_ == color_) return;
  color_ = parent_->color_;
  ColorChanged();
}

// Compares with Text(), which for a windowed control reads the live window text, then stores the
// text, raises TextChanged, refits the size and repaints.
void TControl::SetText(const std::wstring& text) {
  if (text == Text()) return;
  ApplyText(text);
  TextChanged();
  AdjustSize();
  Invalidate();
}

// No-op here; windowless and windowed controls override it.
void TControl::Invalidate() {}

// Calls this control's WndProc directly, not through the platform, so it also works for windowless
// controls; the result is 0 unless a handler sets it.
LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
  TMessage message{msg, wParam, lParam, 0};
  WndProc(message);
  return message.result;
}

// Mouse messages end in HandleMouseMessage without reaching DefaultHandler; every other message
// not handled here goes to DefaultHandler.
void TControl::WndProc(TMessage& message) {
  switch (message.msg) {
    case CM_MOUSEENTER:
      mouseInside_ = true;
      MouseEnter();
      return;
    case CM_MOUSELEAVE:
      mouseInside_ = false;
      MouseLeave();
      return;
    default:
      if (IsMouseMessage(message.msg)) {
        HandleMouseMessage(message);
        return;
      }
  }
  DefaultHandler(message);
}

void TControl::DefaultHandler(TMessage& message) { message.result = 0; }

void TControl::HandleMouseMessage(TMessage& message) {
  // Coordinates are relative to this control, since RouteMouse rewrites lParam for children;
  // GET_X_LPARAM keeps them signed, so a captured drag left of the control gives negative x.
  const int x = GET_X_LPARAM(message.lParam), y = GET_Y_LPARAM(message.lParam);
  TShiftState shift = ShiftFromMouseKeys(message.wParam);
  switch (message.msg) {
    case WM_MOUSEMOVE:
      MouseMove(shift, x, y);
      break;
    // With csDoubleClicks the second click raises DblClick and a MouseDown flagged ssDouble,
    // without setting pressed_ or taking capture; without it the message is handled as a plain
    // press.
    case WM_LBUTTONDBLCLK:
      if (controlStyle_ & csDoubleClicks) {
        DblClick();
        MouseDown(TMouseButton::Left, shift | ssDouble, x, y);
        break;
      }
      [[fallthrough]];
    case WM_LBUTTONDOWN: {
      // With csCaptureMouse the capture goes to the window that delivers this control's messages:
      // its own for a windowed control, its parent's for a windowless one. Handle() makes that
      // window if it is missing.
      pressed_ = true;
      if (controlStyle_ & csCaptureMouse) {
        gCaptureControl = this;
        HWND window = IsWindowed() ? static_cast<TWinControl*>(this)->Handle()
                                   : (parent_ ? parent_->Handle() : nullptr);
        if (window) SetCapture(window);
      }
      MouseDown(TMouseButton::Left, shift, x, y);
      break;
    }
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      MouseDown(TMouseButton::Right, shift, x, y);
      break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      MouseDown(TMouseButton::Middle, shift, x, y);
      break;
    // The capture is released before MouseUp runs. Click fires only for a press that began on this
    // control, with csClickEvents, released inside ClientRect(); releasing at (-4,10) after a
    // press inside gives MouseUp but no Click.
    case WM_LBUTTONUP: {
      bool wasPressed = pressed_;
      pressed_ = false;
      if (gCaptureControl == this) {
        gCaptureControl = nullptr;
        ReleaseCapture();
      }
      MouseUp(TMouseButton::Left, shift, x, y);
      RECT client = ClientRect();
      POINT point{x, y};
      if (wasPressed && (controlStyle_ & csClickEvents) && PtInRect(&client, point)) Click();
      break;
    }
    case WM_RBUTTONUP:
      MouseUp(TMouseButton::Right, shift, x, y);
      break;
    case WM_MBUTTONUP:
      MouseUp(TMouseButton::Middle, shift, x, y);
      break;
  }
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}
void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}
void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}
void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}
void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}
void TControl::MouseEnter() {
  if (OnMouseEnter) OnMouseEnter(this);
}
void TControl::MouseLeave() {
  if (OnMouseLeave) OnMouseLeave(this);
}
// A handler reports the wheel consumed through handled; with no handler the result is false and
// the wheel goes on to the parent.
bool TControl::DoMouseWheel(TShiftState shift, int delta, POINT mouse) {
  bool handled = false;
  if (OnMouseWheel) OnMouseWheel(this, shift, delta, mouse, handled);
  return handled;
}
void TControl::Resize() {
  if (OnResize) OnResize(this);
}

// ---- TGraphicControl ----

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) {
  // Windowless controls take clicks, double-clicks and mouse capture.
  controlStyle_ = csClickEvents | csCaptureMouse | csDoubleClicks;
}

// A windowless control has no window, so its BoundsRect is invalidated in the parent's client area
// and the parent's PaintControls redraws it; nothing happens without a parent window or while
// hidden.
void TGraphicControl::Invalidate() {
  if (Parent() && Parent()->HandleAllocated() && visible_) {
    RECT bounds = BoundsRect();
    InvalidateRect(Parent()->Handle(), &bounds, TRUE);
  }
}

// ---- TWinControl ----

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

// The loop runs over a copy because SetParent(nullptr) removes each child from controls_; each
// windowed child destroys its own window there.
TWinControl::~TWinControl() {
  BeginDestruction();
  // Children owned elsewhere lose their parent; their windows go with ours.
  for (TControl* child : std::vector<TControl*>(controls_)) child->SetParent(nullptr);
  // Inside this destructor virtual calls resolve to TWinControl's versions, so messages sent while
  // the window is destroyed reach TWinControl::WndProc.
  DestroyHandle();
  if (brush_) DeleteObject(brush_);
}

// Null for a null handle or for a window that carries no control property.
TWinControl* TWinControl::FromHandle(HWND window) {
  return window ? static_cast<TWinControl*>(GetPropW(window, PropName())) : nullptr;
}

// Makes the window on first use; the result can still be null when creation fails or the control
// is being destroyed.
HWND TWinControl::Handle() {
  if (!handle_) CreateHandle();
  return handle_;
}

// Child windows clip siblings and children; a control with no parent gets a normal top-level
// frame. Overrides such as TCustomForm's call this first.
void TWinControl::CreateParams(TCreateParams& params) {
  params.className = L"TxWinControl";
  params.style = Parent() ? (WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN) : (WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN);
  if (tabStop_) params.style |= WS_TABSTOP;
}

// The parent's window must exist first, and Parent()->Handle() makes it. The window is made
// hidden, then gets its font, enabled state, saved state, windowed children and layout, and is
// shown last so the first paint sees everything in place; SW_SHOWNA keeps a child from activating.
void TWinControl::CreateHandle() {
  if (handle_ || IsDestroying()) return;
  HWND parentWindow = nullptr;
  if (Parent()) {
    parentWindow = Parent()->Handle();
    if (!parentWindow) return;
  }
  InitializeFramework();
  CreateWnd();
  if (!handle_) return;
  SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), FALSE);
  if (!enabled_) EnableWindow(handle_, FALSE);
  RestoreWindowState();
  for (TControl* child : std::vector<TControl*>(controls_)) {
    if (child->IsWindowed()) static_cast<TWinControl*>(child)->CreateHandle();
  }
  AlignControls();
  if (visible_) ShowWindow(handle_, Parent() ? SW_SHOWNA : SW_SHOW);
}

// defWndProc_ takes the class's original procedure for DefaultHandler. The window starts from the
// cached text and bounds, with WS_VISIBLE removed; if no message attached it during creation, it
// is attached after the call.
void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  const RegisteredClass* windowClass = EnsureClass(params);
  if (!windowClass) return;
  defWndProc_ = windowClass->original;
  HWND parentWindow = Parent() ? Parent()->handle_ : nullptr;
  HMENU id = Parent() ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(gNextChildId++)) : nullptr;
  gCreating = this;
  HWND window = CreateWindowExW(params.exStyle, windowClass->name.c_str(), text_.c_str(),
                                params.style & ~WS_VISIBLE, left_, top_, width_, height_, parentWindow,
                                id, ModuleInstance(), nullptr);
  gCreating = nullptr;
  if (window && !handle_) AttachWindow(window);
}

// The property is what lets FrameworkWndProc and FromHandle find this control from the window.
void TWinControl::AttachWindow(HWND window) {
  handle_ = window;
  SetPropW(window, PropName(), this);
}

void TWinControl::DetachWindow() {
  if (handle_) RemovePropW(handle_, PropName());
  handle_ = nullptr;
}

// Copies the live window text into text_, so Text() without a window and the next window show the
// same text. The buffer holds length plus the terminator and is cut to the count actually copied,
// 0 on failure.
void TWinControl::SaveWindowState() {
  int length = GetWindowTextLengthW(handle_);
  std::wstring text(static_cast<size_t>(std::max(length, 0)) + 1, L'\0');
  int got = GetWindowTextW(handle_, text.data(), length + 1);
  text.resize(static_cast<size_t>(std::max(got, 0)));
  text_ = text;
}

// The capture global is cleared when this control or one of its direct children holds it.
// DestroyWindow sends WM_DESTROY and WM_NCDESTROY to this window and its child windows;
// DetachWindow afterwards is harmless because it checks handle_.
void TWinControl::DestroyHandle() {
  if (!handle_) return;
  // Each window keeps its state at WM_DESTROY, children included.
  if (gCaptureControl == this || (gCaptureControl && gCaptureControl->parent_ == this)) gCaptureControl = nullptr;
  DestroyWindow(handle_);
  DetachWindow();
}

// Remembers the focused control (this one or a descendant), makes the window again, then gives the
// focus back to that control if it has a window again, otherwise to this one.
void TWinControl::RecreateWnd() {
  if (!handle_) return;
  HWND focus = GetFocus();
  bool hadFocus = focus && (focus == handle_ || IsChild(handle_, focus));
  TWinControl* focused = hadFocus ? FromHandle(focus) : nullptr;
  recreating_ = true;
  DestroyHandle();
  CreateHandle();
  recreating_ = false;
  if (focused && focused->HandleAllocated()) ::SetFocus(focused->handle_);
  else if (hadFocus) SetFocus();
}

// After the tree changes, the window follows: no parent destroys it; a live window moves under a
// parent that has a window or is destroyed otherwise; a missing window is made when the new parent
// already has one.
void TWinControl::SetParent(TWinControl* parent) {
  if (parent == Parent() || parent == this) return;
  TControl::SetParent(parent);
  if (!parent) {
    DestroyHandle();
  } else if (handle_) {
    if (parent->HandleAllocated()) ::SetParent(handle_, parent->handle_);
    else DestroyHandle();
  } else if (parent->HandleAllocated()) {
    CreateHandle();
  }
}

// Appending puts the control on top: painting runs front to back through controls_ and hit-testing
// from the back. Windowed children also join the end of the tab order.
void TWinControl::InsertControl(TControl* control) {
  controls_.push_back(control);
  if (control->IsWindowed()) tabList_.push_back(static_cast<TWinControl*>(control));
  if (control->Align() != TAlign::None) AlignControls();
}

// While this parent is being destroyed, no repaint or layout runs; otherwise a windowless child's
// old area is repainted and aligned siblings close the gap.
void TWinControl::RemoveControl(TControl* control) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
  tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), control), tabList_.end());
  if (gMouseControl == control) gMouseControl = nullptr;
  if (!IsDestroying()) {
    if (!control->IsWindowed()) {
      RECT bounds = control->BoundsRect();
      if (handle_) InvalidateRect(handle_, &bounds, TRUE);
    }
    if (control->Align() != TAlign::None) AlignControls();
  }
}

// The end of controls_ is the front. A windowed control also moves in the platform's z-order
// without activation; a windowless one repaints.
void TWinControl::MoveControl(TControl* control, bool toFront) {
  auto it = std::find(controls_.begin(), controls_.end(), control);
  if (it == controls_.end()) return;
  controls_.erase(it);
  if (toFront) controls_.push_back(control);
  else controls_.insert(controls_.begin(), control);
  if (control->IsWindowed()) {
    auto* windowed = static_cast<TWinControl*>(control);
    if (windowed->handle_) {
      SetWindowPos(windowed->handle_, toFront ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
  } else {
    control->Invalidate();
  }
}

// Scans from the top-most control down, skipping hidden and disabled ones and, unless windowed is
// true, windowed ones. The point is in this control's client coordinates; PtInRect leaves out the
// right and bottom edges.
TControl* TWinControl::ControlAtPos(POINT point, bool windowed) const {
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl* control = *it;
    if (!control->visible_ || !control->enabled_) continue;
    if (control->IsWindowed() && !windowed) continue;
    RECT bounds = control->BoundsRect();
    if (PtInRect(&bounds, point)) return control;
  }
  return nullptr;
}

void TWinControl::AlignControls() {
  // The guard stops the nested call that an aligned child's SetBounds makes back into here.
  if (aligning_) return;
  aligning_ = true;
  std::vector<TAlignItem> items;
  items.reserve(controls_.size());
  for (TControl* c : controls_) {
    RECT b = c->BoundsRect();
    items.push_back({c->Align(), TRectI{b.left, b.top, b.right, b.bottom}, c->visible_});
  }
  RECT client = ClientRect();
  std::vector<TRectI> placed = AlignItems(TRectI{client.left, client.top, client.right, client.bottom}, items);
  // Bounds go to SetBounds from a copy of controls_, so side effects on the list cannot shift the
  // indices shared with items and placed; controls that are unaligned, hidden or already in place
  // are skipped.
  std::vector<TControl*> controls = controls_;
  for (size_t i = 0; i < controls.size(); ++i) {
    if (items[i].align == TAlign::None || !items[i].visible || placed[i] == items[i].bounds) continue;
    controls[i]->SetBounds(placed[i].left, placed[i].top, placed[i].Width(), placed[i].Height());
  }
  aligning_ = false;
}

// Position in the parent's tab list; -1 with no parent or when this control is not in it.
int TWinControl::TabOrder() const {
  if (!Parent()) return -1;
  const auto& list = Parent()->tabList_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int order) {
  if (!Parent()) return;
  auto& list = Parent()->tabList_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // The index is clamped after this control is taken out: with three others, 10 becomes 3 (last)
  // and -2 becomes 0 (first).
  order = std::clamp(order, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + order, this);
}

void TWinControl::SetTabStop(bool value) {
  if (value == tabStop_) return;
  tabStop_ = value;
  // A live window gets WS_TABSTOP changed in place.
  if (handle_) {
    LONG_PTR style = GetWindowLongPtrW(handle_, GWL_STYLE);
    SetWindowLongPtrW(handle_, GWL_STYLE, value ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
  }
}

// Needs this control and every ancestor visible and enabled; window handles are not checked.
bool TWinControl::CanFocus() const {
  for (const TControl* c = this; c; c = c->Parent()) {
    if (!c->visible_ || !c->enabled_) return false;
  }
  return true;
}

bool TWinControl::Focused() const { return handle_ && GetFocus() == handle_; }

// Handle() makes the window if needed before the platform focuses it.
void TWinControl::SetFocus() {
  if (CanFocus()) ::SetFocus(Handle());
}

// Depth first: each child is followed by its own descendants. Example: tab lists [A, B] and A's
// [A1, A2] give A, A1, A2, B.
std::vector<TWinControl*> TWinControl::TabOrderList() const {
  std::vector<TWinControl*> list;
  for (TWinControl* child : tabList_) {
    list.push_back(child);
    std::vector<TWinControl*> inner = child->TabOrderList();
    list.insert(list.end(), inner.begin(), inner.end());
  }
  return list;
}

TWinControl* TWinControl::SelectNext(TWinControl* current, bool forward) {
  std::vector<TWinControl*> all = TabOrderList();
  std::vector<TWinControl*> stops;
  for (TWinControl* c : all) {
    // current stays in the list even when it cannot take focus, so its position anchors the
    // search.
    if ((c->tabStop_ && c->CanFocus()) || c == current) stops.push_back(c);
  }
  if (stops.empty()) return nullptr;
  const int count = static_cast<int>(stops.size());
  auto it = std::find(stops.begin(), stops.end(), current);
  // When current is absent, the start is -1 or count, so the first step lands on the first or the
  // last stop. Example: stops [A, B, C], current C, forward: (2+1+3)%3 = 0, so A. A lone focusable
  // current refocuses itself; null means nothing can take focus.
  int index = it == stops.end() ? (forward ? -1 : count) : static_cast<int>(it - stops.begin());
  for (int step = 0; step < count; ++step) {
    index = (index + (forward ? 1 : -1) + count) % count;
    TWinControl* next = stops[static_cast<size_t>(index)];
    if (next->tabStop_ && next->CanFocus()) {
      next->SetFocus();
      return next;
    }
  }
  return nullptr;
}

// A live window is the source of truth; without one the cached text is returned.
std::wstring TWinControl::Text() const {
  if (!handle_) return text_;
  int length = GetWindowTextLengthW(handle_);
  std::wstring text(static_cast<size_t>(std::max(length, 0)) + 1, L'\0');
  int got = GetWindowTextW(handle_, text.data(), length + 1);
  text.resize(static_cast<size_t>(std::max(got, 0)));
  return text;
}

// The cache is always updated so the text survives until a window exists.
void TWinControl::ApplyText(const std::wstring& text) {
  text_ = text;
  if (handle_) SetWindowTextW(handle_, text.c_str());
}

// SWP_NOZORDER keeps the stacking order and SWP_NOACTIVATE the activation.
void TWinControl::ApplyBounds() {
  if (handle_) {
    SetWindowPos(handle_, nullptr, left_, top_, width_, height_, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// Children are laid out in the new client area before OnResize runs, so the handler sees the final
// layout.
void TWinControl::Resize() {
  AlignControls();
  TControl::Resize();
}

// With a window this is the real client area, without borders or caption; without one it is the
// full width and height.
RECT TWinControl::ClientRect() const {
  RECT rect{0, 0, width_, height_};
  if (handle_) GetClientRect(handle_, &rect);
  return rect;
}

// Showing without a window makes one when the control is top-level or its parent has a window;
// CreateHandle then shows it because visible_ is already true.
void TWinControl::SetVisible(bool value) {
  if (value == visible_) return;
  visible_ = value;
  if (handle_) {
    ShowWindow(handle_, value ? (Parent() ? SW_SHOWNA : SW_SHOW) : SW_HIDE);
  } else if (value && (!Parent() || Parent()->HandleAllocated())) {
    CreateHandle();
  }
  VisibleChanged();
  if (Parent() && Align() != TAlign::None) Parent()->AlignControls();
}

void TWinControl::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  if (handle_) EnableWindow(handle_, value);
  EnabledChanged();
}

void TWinControl::Invalidate() {
  if (handle_) InvalidateRect(handle_, nullptr, TRUE);
}

// A live window gets the font with redraw; children that inherit the font follow before the base
// refits and repaints.
void TWinControl::FontChanged() {
  if (handle_) SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), TRUE);
  for (TControl* child : controls_) child->ParentFontChanged();
  TControl::FontChanged();
}

void TWinControl::ColorChanged() {
  for (TControl* child : controls_) child->ParentColorChanged();
  TControl::ColorChanged();
}

void TWinControl::VisibleChanged() {}

// The brush is rebuilt only when the colour changed since it was made; the old one is deleted
// first and the last one in the destructor.
HBRUSH TWinControl::ControlBrush() {
  if (!brush_ || brushColor_ != Color()) {
    if (brush_) DeleteObject(brush_);
    brush_ = CreateSolidBrush(ColorToRGB(Color()));
    brushColor_ = Color();
  }
  return brush_;
}

// Forwards to the class's original procedure, the superclassed control's or DefWindowProcW;
// without a window the result is 0.
void TWinControl::DefaultHandler(TMessage& message) {
  message.result = handle_ ? CallWindowProcW(defWndProc_, handle_, message.msg, message.wParam, message.lParam) : 0;
}

void TWinControl::PaintWindow(HDC dc) { (void)dc; }

void TWinControl::PaintControls(HDC dc) {
  // Windowless children are drawn in list order, so later ones paint over earlier ones. Those
  // outside the clip region are skipped; the viewport shift lets each draw at (0,0), clipped to
  // its size, and SaveDC/RestoreDC undo both.
  for (TControl* control : std::vector<TControl*>(controls_)) {
    if (control->IsWindowed() || !control->visible_) continue;
    RECT bounds = control->BoundsRect();
    if (!RectVisible(dc, &bounds)) continue;
    int saved = SaveDC(dc);
    OffsetViewportOrgEx(dc, bounds.left, bounds.top, nullptr);
    IntersectClipRect(dc, 0, 0, control->width_, control->height_);
    {
      // The canvas lives in its own block so it is gone before RestoreDC runs.
      TCanvas canvas(dc);
      canvas.SetFont(control->Font());
      control->PaintWindowless(canvas);
    }
    RestoreDC(dc, saved);
  }
}

void TWinControl::PaintHandler() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(handle_, &paint);
  if (!dc) return;
  // Buffered painting fills the background itself, because WM_ERASEBKGND skips the fill in this
  // mode, then draws into a bitmap of the client size, at least 1x1, and copies it in one BitBlt.
  if (doubleBuffered_) {
    RECT client = ClientRect();
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, std::max<LONG>(client.right, 1), std::max<LONG>(client.bottom, 1));
    HGDIOBJ old = SelectObject(memory, bitmap);
    FillRect(memory, &client, ControlBrush());
    PaintWindow(memory);
    PaintControls(memory);
    BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
  } else {
    PaintWindow(dc);
    PaintControls(dc);
  }
  EndPaint(handle_, &paint);
}

// The global is updated before the notifications, and the old control hears CM_MOUSELEAVE before
// the new one hears CM_MOUSEENTER.
void TWinControl::SetMouseControl(TControl* control) {
  if (control == gMouseControl) return;
  TControl* old = gMouseControl;
  gMouseControl = control;
  if (old) old->Perform(CM_MOUSELEAVE, 0, 0);
  if (control) control->Perform(CM_MOUSEENTER, 0, 0);
}

void TWinControl::RouteMouse(TMessage& message) {
  POINT point{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
  // On a move inside the client area the hovered control is the top-most child under the point or
  // this control; outside, none. TrackMouseEvent asks the platform for WM_MOUSELEAVE on this
  // window.
  if (message.msg == WM_MOUSEMOVE) {
    RECT client = ClientRect();
    TControl* hovered = nullptr;
    if (PtInRect(&client, point)) {
      hovered = ControlAtPos(point);
      if (!hovered) hovered = this;
    }
    SetMouseControl(hovered);
    if (hovered) {
      TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, handle_, 0};
      TrackMouseEvent(&track);
    }
  }
  TControl* target = this;
  // A windowless direct child holding the capture gets every message, even outside its bounds;
  // when this control holds it, nothing goes to children; otherwise the child under the point
  // takes it.
  if (gCaptureControl && gCaptureControl != this && gCaptureControl->parent_ == this && !gCaptureControl->IsWindowed()) {
    target = gCaptureControl;
  } else if (!(gCaptureControl == this)) {
    if (TControl* child = ControlAtPos(point)) target = child;
  }
  if (target != this) {
    TMessage routed = message;
    // Coordinates become the target's own: (30,20) over a child at (10,5) becomes (20,15).
    routed.lParam = MAKELPARAM(point.x - target->left_, point.y - target->top_);
    target->WndProc(routed);
    message.result = routed.result;
    return;
  }
  // Messages for this control itself also reach DefaultHandler, so the underlying window procedure
  // sees them.
  HandleMouseMessage(message);
  DefaultHandler(message);
}

// Notifications a child window sends to its parent go back to that child as CN_BASE plus the
// message, so a control handles its own commands and colours. Returns false when no child is
// found, the sender is this window or it carries no control, and normal handling goes on.
bool TWinControl::ReflectNotification(TMessage& message) {
  HWND child = nullptr;
  switch (message.msg) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
      child = reinterpret_cast<HWND>(message.lParam);
      break;
    case WM_NOTIFY:
      child = reinterpret_cast<NMHDR*>(message.lParam)->hwndFrom;
      break;
    case WM_DRAWITEM:
      // A zero wParam means the item is not a control, so no child is looked up; WM_MEASUREITEM
      // finds the child by the id CreateWnd gave it.
      if (message.wParam) child = reinterpret_cast<DRAWITEMSTRUCT*>(message.lParam)->hwndItem;
      break;
    case WM_MEASUREITEM:
      if (message.wParam && handle_) child = GetDlgItem(handle_, static_cast<int>(message.wParam));
      break;
    default:
      return false;
  }
  if (!child || child == handle_) return false;
  TWinControl* control = FromHandle(child);
  if (!control) return false;
  message.result = control->Perform(CN_BASE + message.msg, message.wParam, message.lParam);
  return true;
}

bool TWinControl::HandleSetCursor(TMessage& message) {
  // Only for this window's own client area. A screen-wide cursor wins; otherwise the windowless
  // child under the mouse, then this control, chooses. If all are crDefault the default procedure
  // sets the class cursor; TRUE stops further processing.
  if (reinterpret_cast<HWND>(message.wParam) != handle_ || LOWORD(message.lParam) != HTCLIENT) return false;
  int cursor = Screen().Cursor();
  if (cursor == crDefault) {
    POINT point = ScreenToClient(CursorPos());
    TControl* control = ControlAtPos(point);
    cursor = control ? control->Cursor() : crDefault;
    if (cursor == crDefault) cursor = Cursor();
  }
  if (cursor == crDefault) return false;
  ::SetCursor(Screen().CursorHandle(cursor));
  message.result = TRUE;
  return true;
}

// The handler consumes the key by setting it to 0, which makes this return true; DoKeyPress works
// the same way.
bool TWinControl::DoKeyDown(WORD& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
  return key == 0;
}

bool TWinControl::DoKeyPress(wchar_t& key) {
  if (OnKeyPress) OnKeyPress(this, key);
  return key == 0;
}

void TWinControl::HandleKeyDown(TMessage& message) {
  swallowDialogChar_ = false;
  WORD key = static_cast<WORD>(message.wParam);
  TShiftState shift = CurrentShiftState();
  if (DoKeyDown(key, shift)) return;
  // Tab, Enter and Esc, unless WM_GETDLGCODE says the control wants them, are offered to the
  // top-level control as CM_DIALOGKEY. When it takes one, the WM_CHAR that follows for the same
  // key is marked to be dropped. WM_SYSKEYDOWN is never offered.
  if (message.msg == WM_KEYDOWN && (key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE)) {
    LRESULT code = Perform(WM_GETDLGCODE, 0, 0);
    bool wanted = key == VK_TAB ? (code & DLGC_WANTTAB) != 0 : (code & DLGC_WANTALLKEYS) != 0;
    TWinControl* top = TopLevel();
    if (!wanted && top && top->Perform(CM_DIALOGKEY, key, shift) != 0) {
      swallowDialogChar_ = true;
      message.result = 0;
      return;
    }
  }
  // A key the handler changed is passed on in place of the original.
  message.wParam = key;
  DefaultHandler(message);
}

LRESULT TWinControl::DialogKey(WORD key, TShiftState shift) {
  // Children are asked in list order and the first nonzero answer wins; each child's own WndProc
  // passes the key on to its children.
  for (TControl* child : std::vector<TControl*>(controls_)) {
    if (child->visible_ && child->Perform(CM_DIALOGKEY, key, shift) != 0) return 1;
  }
  return 0;
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

void TWinControl::HandleWindowPosChanged() {
  RECT rect;
  GetWindowRect(handle_, &rect);
  // The rectangle is read back from the platform and mapped into the parent's client coordinates;
  // a top-level control keeps screen coordinates.
  if (Parent() && Parent()->handle_) MapWindowPoints(nullptr, Parent()->handle_, reinterpret_cast<POINT*>(&rect), 2);
  int width = rect.right - rect.left, height = rect.bottom - rect.top;
  // The fields are set directly, not through SetBounds, so no further SetWindowPos follows; Resize
  // runs only when the size changed.
  if (rect.left == left_ && rect.top == top_ && width == width_ && height == height_) return;
  bool resized = width != width_ || height != height_;
  left_ = rect.left;
  top_ = rect.top;
  width_ = width;
  height_ = height;
  if (resized) Resize();
}

void TWinControl::WndProc(TMessage& message) {
  // Reflected notifications are handled before anything else.
  if (ReflectNotification(message)) return;
  switch (message.msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
      RouteMouse(message);
      return;
    case WM_MOUSELEAVE:
      // Leaving the window unhovers this control or a windowless child of it; windowed children
      // receive their own WM_MOUSELEAVE.
      if (gMouseControl == this || (gMouseControl && gMouseControl->parent_ == this && !gMouseControl->IsWindowed())) {
        SetMouseControl(nullptr);
      }
      break;
    case WM_CAPTURECHANGED:
      // lParam is the window gaining capture; when another window takes it, the capture owner is
      // forgotten and its press cleared, so the release raises no Click.
      if (reinterpret_cast<HWND>(message.lParam) != handle_ &&
          (gCaptureControl == this || (gCaptureControl && gCaptureControl->parent_ == this))) {
        gCaptureControl->pressed_ = false;
        gCaptureControl = nullptr;
      }
      break;
    case WM_MOUSEWHEEL: {
      TShiftState shift = ShiftFromMouseKeys(GET_KEYSTATE_WPARAM(message.wParam));
      int delta = GET_WHEEL_DELTA_WPARAM(message.wParam);
      POINT mouse{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
      // The wheel bubbles up the parent chain until a handler reports it consumed; otherwise the
      // default procedure gets it.
      for (TControl* c = this; c; c = c->parent_) {
        if (c->DoMouseWheel(shift, delta, mouse)) {
          message.result = 0;
          return;
        }
      }
      break;
    }
    case WM_SETCURSOR:
      if (HandleSetCursor(message)) return;
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      HandleKeyDown(message);
      return;
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      WORD key = static_cast<WORD>(message.wParam);
      // A handler that sets the key to 0 ends the message here.
      if (OnKeyUp) OnKeyUp(this, key, CurrentShiftState());
      if (key == 0) return;
      break;
    }
    case WM_CHAR: {
      wchar_t key = static_cast<wchar_t>(message.wParam);
      // Drops the character of a Tab, Enter or Esc press that HandleKeyDown passed to the dialog.
      if (swallowDialogChar_ && (key == L'\t' || key == L'\r' || key == 27)) {
        swallowDialogChar_ = false;
        return;
      }
      if (DoKeyPress(key)) return;
      message.wParam = key;
      break;
    }
    case WM_SETFOCUS: {
      // The default procedure runs first; then the top-level control learns which control took the
      // focus, and OnEnter fires.
      DefaultHandler(message);
      TWinControl* top = TopLevel();
      if (top && top != this) top->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(this));
      DoEnter();
      return;
    }
    case WM_KILLFOCUS:
      DefaultHandler(message);
      DoExit();
      return;
    case WM_PAINT:
      // Only when OwnClass() is true; otherwise the default procedure does the painting.
      if (OwnClass()) {
        PaintHandler();
        message.result = 0;
        return;
      }
      break;
    case WM_ERASEBKGND:
      if (OwnClass()) {
        // Returning 1 tells the platform the background is done; in buffered mode PaintHandler
        // does the fill instead.
        if (!doubleBuffered_) {
          RECT client = ClientRect();
          FillRect(reinterpret_cast<HDC>(message.wParam), &client, ControlBrush());
        }
        message.result = 1;
        return;
      }
      break;
    case WM_DESTROY:
      // Also when the platform destroys the window (its parent went), so that a
      // window made again later shows the same state.
      SaveWindowState();
      break;
    case WM_WINDOWPOSCHANGED:
      // The default procedure runs first, then handle_'s actual rectangle is copied into the
      // fields.
      DefaultHandler(message);
      HandleWindowPosChanged();
      return;
    case CM_DIALOGKEY:
      message.result = DialogKey(static_cast<WORD>(message.wParam), static_cast<TShiftState>(message.lParam));
      return;
    // Reflected colour messages: text and background take the control's font colour and colour,
    // and the result is the control's brush.
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORSTATIC:
    case CN_CTLCOLORLISTBOX:
    case CN_CTLCOLORBTN: {
      HDC dc = reinterpret_cast<HDC>(message.wParam);
      SetTextColor(dc, ColorToRGB(Font().Color()));
      SetBkColor(dc, ColorToRGB(Color()));
      message.result = reinterpret_cast<LRESULT>(ControlBrush());
      return;
    }
  }
  TControl::WndProc(message);
}

// ---- TCustomControl ----

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner) {
  // Custom controls take clicks, capture and double-clicks, accept child controls and are marked
  // opaque.
  controlStyle_ = csClickEvents | csCaptureMouse | csDoubleClicks | csAcceptsControls | csOpaque;
}

// Leaves the canvas holding no device context.
TCustomControl::~TCustomControl() { canvas_.SetHandle(nullptr); }

void TCustomControl::PaintWindow(HDC dc) {
  // The canvas is bound to the DC only while Paint runs, with the control's font and a solid brush
  // in its colour; in buffered mode that DC is the memory one.
  canvas_.SetHandle(dc);
  canvas_.SetFont(Font());
  canvas_.Brush().color = Color();
  canvas_.Brush().clear = false;
  Paint();
  canvas_.SetHandle(nullptr);
}

// ---- TCustomForm ----

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner) {
  // Forms start hidden at 320 by 240.
  visible_ = false;
  controlStyle_ = csAcceptsControls;
  width_ = 320;
  height_ = 240;
}

void TCustomForm::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.className = L"TxForm";
  // Dialog and None replace the whole style; any other border style keeps TWinControl's top-level
  // frame.
  if (borderStyle_ == TFormBorderStyle::Dialog) {
    params.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    params.exStyle |= WS_EX_DLGMODALFRAME;
  } else if (borderStyle_ == TFormBorderStyle::None) {
    params.style = WS_POPUP | WS_CLIPCHILDREN;
  }
}

void TCustomForm::SetBorderStyle(TFormBorderStyle value) {
  if (value == borderStyle_) return;
  borderStyle_ = value;
  // RecreateWnd does nothing before the window exists; CreateParams picks up the value when it is
  // made.
  RecreateWnd();
}

void TCustomForm::PaintWindow(HDC dc) { (void)dc; }

void TCustomForm::SetActiveControl(TWinControl* control) {
  if (control == activeControl_) return;
  // The free notification makes Notification clear the pointer when the active control is
  // destroyed.
  if (activeControl_) activeControl_->RemoveFreeNotification(this);
  activeControl_ = control;
  if (control) control->FreeNotification(this);
}

void TCustomForm::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
  if (operation == TOperation::Remove && component == activeControl_) activeControl_ = nullptr;
}

LRESULT TCustomForm::DialogKey(WORD key, TShiftState shift) {
  // Tab without Ctrl or Alt moves the focus, backwards with Shift, and is reported consumed even
  // when no control takes the focus.
  if (key == VK_TAB && !(shift & (ssCtrl | ssAlt))) {
    SelectNext(activeControl_, !(shift & ssShift));
    return 1;
  }
  return TWinControl::DialogKey(key, shift);
}

void TCustomForm::WndProc(TMessage& message) {
  switch (message.msg) {
    case CM_FOCUSCHANGED:
      // Descendants send this from their WM_SETFOCUS, so the form always knows the last focused
      // control.
      SetActiveControl(reinterpret_cast<TWinControl*>(message.lParam));
      return;
    case CM_MODALRESULT:
      // Stores wParam as the modal result.
      modalResult_ = static_cast<int>(message.wParam);
      return;
    case WM_SETFOCUS:
      // Activating the form gives the focus back to the control that had it.
      if (activeControl_ && activeControl_->CanFocus() && activeControl_->HandleAllocated()) {
        ::SetFocus(activeControl_->Handle());
        return;
      }
      break;
  }
  TWinControl::WndProc(message);
}

// ---- TScreen ----

void TScreen::SetCursor(int cursor) {
  // A non-default cursor is shown at once; going back to crDefault sends the window under the
  // mouse a WM_SETCURSOR shaped like a client-area mouse move, with its own handle as wParam, so
  // HandleSetCursor accepts it and chooses again.
  if (cursor == cursor_) return;
  cursor_ = cursor;
  if (cursor != crDefault) {
    ::SetCursor(CursorHandle(cursor));
    return;
  }
  POINT point = CursorPos();
  if (HWND window = WindowFromPoint(point)) {
    SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  }
}

HCURSOR TScreen::CursorHandle(int cursor) const {
  // Cursors set through SetCursorHandle win; otherwise a shared system cursor is loaded, the arrow
  // for any unknown number.
  for (const auto& entry : table_) {
    if (entry.first == cursor) return entry.second;
  }
  const wchar_t* id = IDC_ARROW;
  switch (cursor) {
    case crCross: id = IDC_CROSS; break;
    case crIBeam: id = IDC_IBEAM; break;
    case crSizeAll: id = IDC_SIZEALL; break;
    case crSizeNESW: id = IDC_SIZENESW; break;
    case crSizeNS: id = IDC_SIZENS; break;
    case crSizeNWSE: id = IDC_SIZENWSE; break;
    case crSizeWE: id = IDC_SIZEWE; break;
    case crHourGlass: id = IDC_WAIT; break;
    case crNo: id = IDC_NO; break;
    case crHandPoint: id = IDC_HAND; break;
    default: break;
  }
  return LoadCursorW(nullptr, id);
}

void TScreen::SetCursorHandle(int cursor, HCURSOR handle) {
  // Replaces an existing entry for the same number or appends a new one; lookups scan the table in
  // order.
  for (auto& entry : table_) {
    if (entry.first == cursor) {
      entry.second = handle;
      return;
    }
  }
  table_.emplace_back(cursor, handle);
}

TScreen& Screen() {
  // Created on first use and shared by the whole module.
  static TScreen screen;
  return screen;
}

}  // namespace framework
