/*
 * Manages the native window behind a TWinControl and its children. Windows are made on demand:
 * CreateHandle makes the parent's window first, then CreateWnd creates this one through a
 * registered class, handing the control over via gCreating. The children's windows follow.
 * DestroyHandle and RecreateWnd tear down and rebuild, with the text kept in text_ between.
 * Children sit in controls_ in z order, last on top, and windowed ones also in tabList_ in tab
 * order; alignment, hit testing, focus moves and painting walk these lists. PaintHandler draws
 * this control and its windowless children, optionally through an off-screen bitmap.
 */
#include "framework/controls_private_win.h"

#include <windowsx.h>

#include <algorithm>

#include "common/gdi_holders_win.h"
#include "framework/module_win.h"
#include "framework/services_win.h"

namespace tessaroxa::framework {

using namespace detail;

// ---- TWinControl ----

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  // BeginDestruction makes IsDestroying true, so CreateHandle refuses and RemoveControl skips
  // realigning while children are detached.
  BeginDestruction();
  // Children owned elsewhere lose their parent; their windows go with ours.
  for (TControl* child : std::vector<TControl*>(controls_)) child->SetParent(nullptr);
  DestroyHandle();
}

TWinControl* TWinControl::FromHandle(HWND window) {
  // The property set in AttachWindow maps a window to its control; a window without it yields
  // null.
  return window ? static_cast<TWinControl*>(GetPropW(window, ControlPropName())) : nullptr;
}

HWND TWinControl::Handle() {
  // Asking for the handle creates the window on demand, along with any parent windows it needs.
  if (!handle_) CreateHandle();
  return handle_;
}

void TWinControl::CreateParams(TCreateParams& params) {
  params.className = L"TxWinControl";
  // A top-level control gets an overlapped window; a child gets a child window clipping its
  // siblings so overlapping children don't paint over each other.
  params.style = Parent() ? (WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN)
                          : (WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN);
  if (tabStop_) params.style |= WS_TABSTOP;
}

void TWinControl::CreateHandle() {
  // A control being destroyed never makes a window again.
  if (handle_ || IsDestroying()) return;
  HWND parentWindow = nullptr;
  if (Parent()) {
    parentWindow = Parent()->Handle();
    // Without a parent window this child cannot have one either.
    if (!parentWindow) return;
    // Making the parent's window made this one with it.
    if (handle_) return;
  }
  InitializeFramework();
  CreateWnd();
  if (!handle_) return;
  // The font is sent without a redraw, as the window is still hidden.
  SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), FALSE);
  if (!enabled_) EnableWindow(handle_, FALSE);
  RestoreWindowState();
  for (TControl* child : std::vector<TControl*>(controls_)) {
    // Children's windows are made only after this one exists, since they need it as parent.
    if (child->IsWindowed()) static_cast<TWinControl*>(child)->CreateHandle();
  }
  AlignControls();
  // Showing comes last, after alignment, so the window appears with its children already placed.
  if (visible_) ShowWindow(handle_, ShowCommand());
}

void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  // EnsureClass registers the class once and supplies the original procedure of a wrapped base
  // class, which DefaultHandler calls through defWndProc_.
  const RegisteredClass* windowClass = EnsureClass(params);
  if (!windowClass) return;
  defWndProc_ = windowClass->original;
  HWND parentWindow = Parent() ? Parent()->handle_ : params.parentWindow;
  // Children get an increasing id, which WM_MEASUREITEM reflection resolves with GetDlgItem.
  HMENU id = Parent() ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextChildId())) : nullptr;
  // gCreating lets FrameworkWndProc attach this control at the first message sent during
  // CreateWindowExW. The window is made hidden, with WS_VISIBLE stripped, and CreateHandle shows
  // it.
  gCreating = this;
  HWND window = CreateWindowExW(params.exStyle, windowClass->name.c_str(), text_.c_str(),
                                params.style & ~WS_VISIBLE, left_, top_, width_, height_,
                                parentWindow, id, ModuleInstance(), nullptr);
  gCreating = nullptr;
  // Normally FrameworkWndProc has already attached the window; otherwise it is attached here.
  if (window && !handle_) AttachWindow(window);
}

void TWinControl::AttachWindow(HWND window) {
  handle_ = window;
  SetPropW(window, ControlPropName(), this);
}

void TWinControl::DetachWindow() {
  if (handle_) RemovePropW(handle_, ControlPropName());
  handle_ = nullptr;
}

void TWinControl::SaveWindowState() {
  int length = GetWindowTextLengthW(handle_);
  // Example: a 5-character text gives length 5 and a 6-unit buffer including the terminator. The
  // result is trimmed to the count actually copied.
  std::wstring text(static_cast<size_t>(std::max(length, 0)) + 1, L'\0');
  int got = GetWindowTextW(handle_, text.data(), length + 1);
  text.resize(static_cast<size_t>(std::max(got, 0)));
  text_ = text;
}

void TWinControl::DestroyHandle() {
  if (!handle_) return;
  // Each window keeps its state at WM_DESTROY, children included.
  if (gCaptureControl == this || (gCaptureControl && gCaptureControl->parent_ == this))
    gCaptureControl = nullptr;
  // DestroyWindow sends WM_DESTROY to this window and its child windows, where each saves its
  // text; DetachWindow then clears handle_ in any case.
  DestroyWindow(handle_);
  DetachWindow();
}

void TWinControl::RecreateWnd() {
  if (!handle_) return;
  HWND focus = GetFocus();
  // Focus counts if it is on this window or any window inside it, so it can be put back after
  // rebuilding.
  bool hadFocus = focus && (focus == handle_ || IsChild(handle_, focus));
  TWinControl* focused = hadFocus ? FromHandle(focus) : nullptr;
  DestroyHandle();
  CreateHandle();
  // A focused descendant that got a new window takes focus back; otherwise this control takes it.
  if (focused && focused->HandleAllocated())
    ::SetFocus(focused->handle_);
  else if (hadFocus)
    SetFocus();
}

void TWinControl::SetParent(TWinControl* parent) {
  // Setting the same parent or itself as parent does nothing.
  if (parent == Parent() || parent == this) return;
  TControl::SetParent(parent);
  // Without a parent there is no window. A parent with a window takes the existing window as its
  // child. If the parent has none yet, this window is destroyed and made again with the parent's.
  if (!parent) {
    DestroyHandle();
  } else if (handle_) {
    if (parent->HandleAllocated())
      ::SetParent(handle_, parent->handle_);
    else
      DestroyHandle();
  } else if (parent->HandleAllocated()) {
    CreateHandle();
  }
}

void TWinControl::InsertControl(TControl* control) {
  controls_.push_back(control);
  // Only windowed children join the tab list, appended at its end.
  if (control->IsWindowed()) tabList_.push_back(static_cast<TWinControl*>(control));
  if (control->Align() != TAlign::None) AlignControls();
  ChildrenChanged();
}

void TWinControl::RemoveControl(TControl* control) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
  tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), control), tabList_.end());
  // Removing the hovered control clears gMouseControl, so later leave notices don't reach it.
  if (gMouseControl == control) gMouseControl = nullptr;
  if (!IsDestroying()) {
    // This window drew the windowless child, so the area it covered is repainted.
    if (!control->IsWindowed()) {
      RECT bounds = control->BoundsRect();
      if (handle_) InvalidateRect(handle_, &bounds, TRUE);
    }
    if (control->Align() != TAlign::None) AlignControls();
    ChildrenChanged();
  }
}

void TWinControl::MoveControl(TControl* control, bool toFront) {
  auto it = std::find(controls_.begin(), controls_.end(), control);
  if (it == controls_.end()) return;
  controls_.erase(it);
  // The end of controls_ is the front: ControlAtPos searches from the end and PaintControls draws
  // from the start, so later entries cover earlier ones.
  if (toFront)
    controls_.push_back(control);
  else
    controls_.insert(controls_.begin(), control);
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

TControl* TWinControl::ControlAtPos(POINT point, bool windowed) const {
  // Searching from the last entry returns the topmost of overlapping controls; hidden and disabled
  // ones are skipped.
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
  // aligning_ blocks nested calls on this control while children are being moved.
  if (aligning_) return;
  aligning_ = true;
  std::vector<TAlignItem> items;
  items.reserve(controls_.size());
  for (TControl* c : controls_) {
    RECT b = c->BoundsRect();
    items.push_back({c->Align(), TRectI{b.left, b.top, b.right, b.bottom}, c->visible_});
  }
  RECT client = ClientRect();
  std::vector<TRectI> placed =
      AlignItems(TRectI{client.left, client.top, client.right, client.bottom}, items);
  // A copy indexed like items keeps indices stable if SetBounds changes controls_.
  std::vector<TControl*> controls = controls_;
  for (size_t i = 0; i < controls.size(); ++i) {
    // Only aligned, visible controls whose computed bounds differ from their current ones are
    // moved.
    if (items[i].align == TAlign::None || !items[i].visible || placed[i] == items[i].bounds)
      continue;
    controls[i]->SetBounds(placed[i].left, placed[i].top, placed[i].Width(), placed[i].Height());
  }
  aligning_ = false;
}

int TWinControl::TabOrder() const {
  // -1 when there is no parent or this control is not in the parent's tab list.
  if (!Parent()) return -1;
  const auto& list = Parent()->tabList_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int order) {
  if (!Parent()) return;
  auto& list = Parent()->tabList_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // Orders are clamped: with three other entries, -2 becomes 0 (first) and 10 becomes 3 (last).
  order = std::clamp(order, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + order, this);
}

void TWinControl::SetTabStop(bool value) {
  if (value == tabStop_) return;
  tabStop_ = value;
  if (handle_) {
    // An existing window gets the style bit changed in place; a new window gets it from
    // CreateParams.
    LONG_PTR style = GetWindowLongPtrW(handle_, GWL_STYLE);
    SetWindowLongPtrW(handle_, GWL_STYLE, value ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
  }
}

bool TWinControl::CanFocus() const {
  // Focus is possible only if this control and every ancestor are visible and enabled.
  for (const TControl* c = this; c; c = c->Parent()) {
    if (!c->visible_ || !c->enabled_) return false;
  }
  return true;
}

bool TWinControl::Focused() const { return handle_ && GetFocus() == handle_; }

void TWinControl::SetFocus() {
  // Handle() makes the window first if needed.
  if (CanFocus()) ::SetFocus(Handle());
}

std::vector<TWinControl*> TWinControl::TabOrderList() const {
  std::vector<TWinControl*> list;
  // Depth first: each child is followed by its own tab list, so nested containers are walked in
  // place.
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
    // current stays in the list even when it is not a stop, so the search can start from its
    // position.
    if ((c->tabStop_ && c->CanFocus()) || c == current) stops.push_back(c);
  }
  if (stops.empty()) return nullptr;
  const int count = static_cast<int>(stops.size());
  auto it = std::find(stops.begin(), stops.end(), current);
  // Not found means starting before the first stop going forward, or after the last going back.
  // Example: count 3, forward, -1 steps to (-1 + 1 + 3) % 3 = 0.
  int index = it == stops.end() ? (forward ? -1 : count) : static_cast<int>(it - stops.begin());
  for (int step = 0; step < count; ++step) {
    // Adding count before % keeps the index non-negative: stepping back from 0 with count 3 gives
    // (0 - 1 + 3) % 3 = 2.
    index = (index + (forward ? 1 : -1) + count) % count;
    TWinControl* next = stops[static_cast<size_t>(index)];
    // Candidates are checked again because current may be in stops only as a position; count steps
    // try each entry at most once.
    if (next->tabStop_ && next->CanFocus()) {
      next->SetFocus();
      return next;
    }
  }
  return nullptr;
}

std::wstring TWinControl::Text() const {
  // Without a window the stored text_ is the text.
  if (!handle_) return text_;
  int length = GetWindowTextLengthW(handle_);
  std::wstring text(static_cast<size_t>(std::max(length, 0)) + 1, L'\0');
  int got = GetWindowTextW(handle_, text.data(), length + 1);
  text.resize(static_cast<size_t>(std::max(got, 0)));
  return text;
}

void TWinControl::ApplyText(const std::wstring& text) {
  text_ = text;
  // text_ is kept even with a window, so a window made later starts with it.
  if (handle_) SetWindowTextW(handle_, text.c_str());
}

void TWinControl::ApplyBounds() {
  if (handle_) {
    // SWP_NOZORDER keeps the order set by MoveControl.
    SetWindowPos(handle_, nullptr, left_, top_, width_, height_, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void TWinControl::Resize() {
  AlignControls();
  TControl::Resize();
}

RECT TWinControl::ClientRect() const {
  RECT rect{0, 0, width_, height_};
  // Without a window the client area is taken as the whole control.
  if (handle_) GetClientRect(handle_, &rect);
  return rect;
}

void TWinControl::SetVisible(bool value) {
  if (value == visible_) return;
  visible_ = value;
  if (handle_) {
    ShowWindow(handle_, value ? ShowCommand() : SW_HIDE);
  } else if (value && (!Parent() || Parent()->HandleAllocated())) {
    CreateHandle();
  }
  VisibleChanged();
  if (Parent() && Align() != TAlign::None) Parent()->AlignControls();
  if (Parent()) Parent()->ChildrenChanged();
}

// Child windows show without activating, so focus and activation stay where they were.
int TWinControl::ShowCommand() const { return Parent() ? SW_SHOWNA : SW_SHOW; }

void TWinControl::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  if (handle_) EnableWindow(handle_, value);
  EnabledChanged();
}

void TWinControl::Invalidate() {
  if (handle_) InvalidateRect(handle_, nullptr, TRUE);
}

void TWinControl::FontChanged() {
  if (handle_) SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), TRUE);
  // Children are told of the change so they may follow the parent's font.
  for (TControl* child : controls_) child->ParentFontChanged();
  TControl::FontChanged();
}

void TWinControl::ColorChanged() {
  for (TControl* child : controls_) child->ParentColorChanged();
  TControl::ColorChanged();
}

void TWinControl::VisibleChanged() {}

HBRUSH TWinControl::ControlBrush() {
  // The brush is rebuilt only when the colour changed since it was made.
  if (!brush_ || brushColor_ != Color()) {
    brush_.reset(CreateSolidBrush(ColorToRGB(Color())));
    brushColor_ = Color();
  }
  return brush_.get();
}

void TWinControl::DefaultHandler(TMessage& message) {
  // Messages go on to the procedure stored in CreateWnd, that of the framework class or of the
  // wrapped base class.
  message.result =
      handle_ ? CallWindowProcW(defWndProc_, handle_, message.msg, message.wParam, message.lParam)
              : 0;
}

void TWinControl::PaintWindow(HDC dc) { (void)dc; }

void TWinControl::PaintControls(HDC dc) {
  for (TControl* control : std::vector<TControl*>(controls_)) {
    // Windowed children paint themselves; only visible windowless ones inside the area to paint
    // are drawn here.
    if (control->IsWindowed() || !control->visible_) continue;
    RECT bounds = control->BoundsRect();
    if (!RectVisible(dc, &bounds)) continue;
    int saved = SaveDC(dc);
    // Moving the origin to the child's top left and clipping to its size lets the child paint in
    // its own coordinates; RestoreDC undoes both.
    OffsetViewportOrgEx(dc, bounds.left, bounds.top, nullptr);
    IntersectClipRect(dc, 0, 0, control->width_, control->height_);
    {
      // The canvas is scoped so it is gone before RestoreDC.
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
  if (doubleBuffered_) {
    RECT client = ClientRect();
    // The buffer reaches only as far as the part to paint (a page can be thousands of
    // pixels wide); it keeps the window's origin, so what paints into it needs no offset.
    // The part to paint is also what shows: the update region of a window larger than
    // its parent covers parts the parent hides, and children drawn there cost as much.
    RECT area = paint.rcPaint;
    RECT shown{};
    // The clip box is what is actually visible; when nothing of the update area is left there,
    // painting is skipped.
    if (GetClipBox(dc, &shown) != ERROR) IntersectRect(&area, &area, &shown);
    if (IsRectEmpty(&area)) {
      EndPaint(handle_, &paint);
      return;
    }
    // The bitmap spans from the window origin to the bottom right of the area, capped at the
    // client area and at least 1 pixel. Example: client 800 x 600 and area (100, 50)-(300, 200)
    // give 300 x 200.
    const LONG width = std::max<LONG>(std::min(client.right, area.right), 1);
    const LONG height = std::max<LONG>(std::min(client.bottom, area.bottom), 1);
    const tessaroxa::MemoryDC buffer(dc);
    const tessaroxa::OwnedGdi<HBITMAP> bitmap(CreateCompatibleBitmap(dc, width, height));
    const tessaroxa::DcSelection bitmapIn(buffer.get(), bitmap.get());
    HDC memory = buffer.get();
    // Clipping the buffer to the area limits drawing to the pixels that get copied.
    IntersectClipRect(memory, area.left, area.top, area.right, area.bottom);
    FillRect(memory, &client, ControlBrush());
    PaintWindow(memory);
    PaintControls(memory);
    // Only the area is copied: width - area.left by height - area.top pixels at (area.left,
    // area.top), which gives 200 x 150 at (100, 50) in the example.
    BitBlt(dc, area.left, area.top, width - area.left, height - area.top, memory, area.left,
           area.top, SRCCOPY);
  } else {
    PaintWindow(dc);
    PaintControls(dc);
  }
  EndPaint(handle_, &paint);
}

}  // namespace tessaroxa::framework
