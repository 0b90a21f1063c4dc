// Controls: windowless (graphic) controls painted and fed with mouse input by their
// windowed parent, and windowed controls over a window of the module's own classes
// (or a superclass of a standard control). Every window of the framework goes through
// one window procedure that finds its control, catches everything and calls the
// control's virtual WndProc.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/align_layout.h"
#include "framework/component.h"
#include "framework/graphics_win.h"
#include "framework/messages_win.h"

namespace tessaroxa::framework {

class TControl;
class TWinControl;

enum TShiftFlag : unsigned {
  ssShift = 1,
  ssAlt = 2,
  ssCtrl = 4,
  ssLeft = 8,
  ssRight = 16,
  ssMiddle = 32,
  ssDouble = 64
};
using TShiftState = unsigned;
enum class TMouseButton { Left, Right, Middle };

using TNotifyEvent = std::function<void(TControl* sender)>;
using TMouseEvent =
    std::function<void(TControl* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TControl* sender, TShiftState shift, int x, int y)>;
// `handled` starts false; a handler that uses the wheel sets it, else the parent gets it.
using TMouseWheelEvent =
    std::function<void(TControl* sender, TShiftState shift, int delta, POINT mouse, bool& handled)>;
// A handler may set `key` to 0 to swallow it.
using TKeyEvent = std::function<void(TControl* sender, WORD& key, TShiftState shift)>;
using TKeyPressEvent = std::function<void(TControl* sender, wchar_t& key)>;

// Which framework behaviours a control takes part in.
enum TControlStyleFlag : unsigned {
  csClickEvents = 1,   // a press and release inside the control is a click
  csCaptureMouse = 2,  // the mouse is captured while a button is held
  csDoubleClicks = 4,  // double clicks reach OnDblClick
  csAcceptsControls = 8,
  csOpaque = 16,  // paints its whole area (the parent need not paint under it)
};

// Cursor numbers: 0 is the default of the window class; negative ones are system
// cursors; positive ones are the module's own table (TScreen::SetCursorHandle).
constexpr int crDefault = 0, crArrow = -2, crCross = -3, crIBeam = -4, crSizeAll = -22,
              crSizeNESW = -6, crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9, crHourGlass = -11,
              crNo = -18, crHandPoint = -21;

TShiftState CurrentShiftState();

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);
  // The control without a parent above this one.
  TWinControl* TopLevel();
  // Moves the control to the top (or bottom) of its parent's z-order, where windowless
  // children come first for the mouse and are painted last.
  void BringToFront();
  void SendToBack();

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  RECT BoundsRect() const { return RECT{left_, top_, left_ + width_, top_ + height_}; }
  virtual void SetBounds(int left, int top, int width, int height);
  void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
  void SetTop(int top) { SetBounds(left_, top, width_, height_); }
  void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
  void SetHeight(int height) { SetBounds(left_, top_, width_, height); }
  virtual RECT ClientRect() const { return RECT{0, 0, width_, height_}; }
  int ClientWidth() const { return ClientRect().right; }
  int ClientHeight() const { return ClientRect().bottom; }
  POINT ClientToScreen(POINT point) const;
  POINT ScreenToClient(POINT point) const;

  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  // Brings the size to what the content needs when AutoSize is set.
  void AdjustSize();

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible, and every parent too.
  bool Showing() const;
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool value);

  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font);
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool value);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool value);

  int Cursor() const { return cursor_; }
  void SetCursor(int cursor) { cursor_ = cursor; }
  // The text of the pop-up hint shown while the mouse rests on the control (when
  // ShowHint is set); see THints.
  const std::wstring& Hint() const { return hint_; }
  void SetHint(const std::wstring& hint) { hint_ = hint; }
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool value) { showHint_ = value; }

  virtual std::wstring Text() const { return text_; }
  void SetText(const std::wstring& text);
  unsigned ControlStyle() const { return controlStyle_; }
  void SetControlStyle(unsigned style) { controlStyle_ = style; }
  bool MouseInside() const { return mouseInside_; }

  virtual void Invalidate();
  virtual bool IsWindowed() const { return false; }
  // Calls WndProc with a message, as if the window had received it.
  LRESULT Perform(UINT msg, WPARAM wParam, LPARAM lParam);
  virtual void WndProc(TMessage& message);

  TNotifyEvent OnClick, OnDblClick, OnResize, OnMouseEnter, OnMouseLeave;
  TMouseEvent OnMouseDown, OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TMouseWheelEvent OnMouseWheel;

 protected:
  // Hooks of derived controls. Each default fires its event.
  virtual void Click();
  virtual void DblClick();
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void MouseEnter();
  virtual void MouseLeave();
  // True when the wheel was used; otherwise the parent is asked.
  virtual bool DoMouseWheel(TShiftState shift, int delta, POINT mouse);
  virtual void Resize();
  virtual void TextChanged() {}
  virtual void FontChanged();
  virtual void ColorChanged() { Invalidate(); }
  virtual void VisibleChanged() {}
  virtual void EnabledChanged() { Invalidate(); }
  // The size the content needs; false when the control does not size itself.
  virtual bool CanAutoSize(int& width, int& height) {
    (void)width, (void)height;
    return false;
  }
  virtual void DefaultHandler(TMessage& message);
  // Stores the text for a control without a window; windowed controls pass it on.
  virtual void ApplyText(const std::wstring& text) { text_ = text; }
  virtual void ApplyBounds() {}

  void ParentFontChanged();
  void ParentColorChanged();

  // Paints a windowless control; the canvas's origin is the control's top-left corner.
  virtual void PaintWindowless(TCanvas& canvas) { (void)canvas; }

  std::wstring text_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  unsigned controlStyle_ = 0;
  bool visible_ = true;
  bool enabled_ = true;

 private:
  friend class TWinControl;
  void HandleMouseMessage(TMessage& message);

  TWinControl* parent_ = nullptr;
  TAlign align_ = TAlign::None;
  bool autoSize_ = false;
  TFont font_;
  bool parentFont_ = true;
  TColor color_ = clBtnFace;
  bool parentColor_ = false;
  int cursor_ = crDefault;
  std::wstring hint_;
  bool showHint_ = false;
  bool pressed_ = false;  // the left button went down on this control
  bool mouseInside_ = false;
};

// A windowless control: its parent paints it into its own device context and hands it
// the mouse messages over its area, topmost child first.
class TGraphicControl : public TControl {
 public:
  explicit TGraphicControl(TComponent* owner);
  void Invalidate() override;

 protected:
  virtual void Paint(TCanvas& canvas) { (void)canvas; }
  void PaintWindowless(TCanvas& canvas) override { Paint(canvas); }
};

struct TCreateParams {
  std::wstring baseClass;  // a standard class to superclass; empty for a class of our own
  std::wstring className;  // base of the module-unique class name
  // The class name as it stands, for the one window that other programs seek by name.
  bool exactClassName = false;
  DWORD style = 0;
  DWORD exStyle = 0;
  UINT classStyle = CS_DBLCLKS;
  HBRUSH background = nullptr;
  // The window's parent when the control has none: a form's owner window, or the
  // client window of an MDI frame for its child.
  HWND parentWindow = nullptr;
};

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  // The window, created on first use (with the parent's window first).
  HWND Handle();
  bool HandleAllocated() const { return handle_ != nullptr; }
  // Destroys and re-creates the window keeping text, bounds, children and focus.
  void RecreateWnd();
  static TWinControl* FromHandle(HWND window);

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int index) const { return controls_.at(static_cast<size_t>(index)); }
  // The child at a point of the client area, topmost first; graphic children only
  // unless `windowed` is set. Hidden and disabled children are passed over.
  TControl* ControlAtPos(POINT point, bool windowed = false) const;
  // Lays out the aligned children.
  void AlignControls();

  int TabOrder() const;
  void SetTabOrder(int order);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool value);
  bool CanFocus() const;
  // Whether the keyboard focus is in this control; a control made of platform children
  // (a combo box's edit field and list) counts them as itself.
  virtual bool Focused() const;
  virtual void SetFocus();
  // Moves the focus to the next (or previous) tab stop after `current` among this
  // control's descendants, wrapping around; returns the control that got it.
  TWinControl* SelectNext(TWinControl* current, bool forward);
  // Descendants that take part in Tab, in tab order (a parent before its children).
  std::vector<TWinControl*> TabOrderList() const;

  bool DoubleBuffered() const { return doubleBuffered_; }
  void SetDoubleBuffered(bool value) { doubleBuffered_ = value; }

  std::wstring Text() const override;
  void SetParent(TWinControl* parent) override;
  RECT ClientRect() const override;
  bool IsWindowed() const override { return true; }
  void SetVisible(bool value) override;
  void SetEnabled(bool value) override;
  void Invalidate() override;
  void WndProc(TMessage& message) override;

  TNotifyEvent OnEnter, OnExit;
  TKeyEvent OnKeyDown, OnKeyUp;
  TKeyPressEvent OnKeyPress;

 protected:
  virtual void CreateParams(TCreateParams& params);
  virtual void CreateWnd();
  // Called when the window goes (WM_DESTROY, for RecreateWnd too): keep what lives only
  // in the window. The base keeps the text.
  virtual void SaveWindowState();
  // Called once the window exists: give it back what SaveWindowState kept.
  virtual void RestoreWindowState() {}
  // How the window is shown: a child leaves the activation where it is, a top-level
  // window takes it.
  virtual int ShowCommand() const;
  void DestroyHandle();
  void DefaultHandler(TMessage& message) override;
  // Paints the client area of a window of our own class (children are painted after).
  virtual void PaintWindow(HDC dc);
  virtual void DoEnter();
  virtual void DoExit();
  virtual bool DoKeyDown(WORD& key, TShiftState shift);
  virtual bool DoKeyPress(wchar_t& key);
  // A key the focused control does not want: nonzero when used. The base offers it to
  // the children (default and cancel buttons answer there).
  virtual LRESULT DialogKey(WORD key, TShiftState shift);
  void FontChanged() override;
  void ColorChanged() override;
  void VisibleChanged() override;
  void ApplyText(const std::wstring& text) override;
  void ApplyBounds() override;
  void Resize() override;
  // A child was added, removed, moved, resized, shown or hidden.
  virtual void ChildrenChanged() {}
  // Brush for WM_CTLCOLOR* of a standard control: the control's colour.
  HBRUSH ControlBrush();

 private:
  friend class TControl;
  friend LRESULT CALLBACK FrameworkWndProc(HWND, UINT, WPARAM, LPARAM);
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  void MoveControl(TControl* control, bool toFront);
  void CreateHandle();
  void AttachWindow(HWND window);
  void DetachWindow();
  void PaintHandler();
  bool OwnClass() const { return defWndProc_ == DefWindowProcW; }
  void PaintControls(HDC dc);
  void RouteMouse(TMessage& message);
  bool ReflectNotification(TMessage& message);
  bool HandleSetCursor(TMessage& message);
  void HandleKeyDown(TMessage& message);
  void HandleWindowPosChanged();
  void SetMouseControl(TControl* control);

  HWND handle_ = nullptr;
  WNDPROC defWndProc_ = DefWindowProcW;
  std::vector<TControl*> controls_;  // z-order: later is on top
  std::vector<TWinControl*> tabList_;
  bool tabStop_ = false;
  bool doubleBuffered_ = false;
  bool swallowDialogChar_ = false;
  bool aligning_ = false;
  tessaroxa::OwnedGdi<HBRUSH> brush_;
  TColor brushColor_ = 0;
};

// A windowed control of our own class that paints itself on a canvas.
class TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* owner);
  ~TCustomControl() override;
  TCanvas& Canvas() { return canvas_; }

 protected:
  virtual void Paint() {}
  void PaintWindow(HDC dc) override;

 private:
  TCanvas canvas_;
};

// Modal results a button hands to its form.
constexpr int mrNone = 0, mrOk = IDOK, mrCancel = IDCANCEL, mrYes = IDYES, mrNo = IDNO;

enum class TFormBorderStyle { Sizeable, Dialog, None, ToolWindow, SizeToolWin };
enum class TFormStyle { Normal, StayOnTop, MDIForm, MDIChild };
enum class TWindowState { Normal, Minimized, Maximized };
// What closing a form does: nothing, hide it, free it (after the current message) or
// minimise it.
enum class TCloseAction { None, Hide, Free, Minimize };

class TMainMenu;

// The top-level control of a window: keeps the active control, runs Tab between its
// descendants, offers Enter and Esc to its buttons and Alt + letter to the controls
// whose text marks that letter, runs the shortcuts of its menu and action lists, and
// carries the modal result its buttons set. A form may be the frame of MDI children
// (FormStyle MDIForm) or one of them (MDIChild; its owner's frame is MDIParent).
class TCustomForm : public TWinControl {
 public:
  explicit TCustomForm(TComponent* owner);
  ~TCustomForm() override;
  TWinControl* ActiveControl() const { return activeControl_; }
  void SetActiveControl(TWinControl* control);
  int ModalResult() const { return modalResult_; }
  // Setting a result on a modal form ends ShowModal.
  void SetModalResult(int value);
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle value);
  TFormStyle FormStyle() const { return formStyle_; }
  // An MDI child needs its frame first: SetMDIParent.
  void SetFormStyle(TFormStyle value);
  TWindowState WindowState() const;
  void SetWindowState(TWindowState value);
  // Whether showing the form activates it (the default). A floating tool window that
  // the program opens by itself leaves the activation, and the keys, where the user
  // put them.
  void SetActivatesWhenShown(bool value) { activatesWhenShown_ = value; }

  // Shows the form with every other window of the thread disabled and runs a loop of
  // its own until a modal result is set or the form is closed (mrCancel); works inside a
  // DLL whose host runs another loop. Returns the modal result.
  int ShowModal();
  bool Modal() const { return modal_; }
  // Asks OnCloseQuery, then does what OnClose decides (Hide by default; a modal form
  // ends with mrCancel). Closing the main form ends the application's loop.
  void Close();
  // Frees the form once the current message is handled; safe in its own handlers.
  void Release();

  TMainMenu* Menu() const { return menu_; }
  void SetMenu(TMainMenu* menu);
  // Runs what `key` with `shift` is the shortcut of: OnShortCut, the main menu, the
  // action lists the form owns, then for an MDI child its frame. True when one ran.
  virtual bool IsShortCut(WORD key, TShiftState shift);

  // MDI frame: the client window, its children and their arrangement.
  HWND ClientHandle() const { return clientHandle_; }
  TCustomForm* ActiveMDIChild() const;
  int MDIChildCount() const;
  TCustomForm* MDIChildren(int index) const;
  void Cascade();
  void Tile(bool horizontal = false);
  void ArrangeIcons();
  void Next();
  void Previous();
  TCustomForm* MDIParent() const { return mdiParent_; }
  void SetMDIParent(TCustomForm* frame);

  std::function<void(TCustomForm* sender, bool& canClose)> OnCloseQuery;
  std::function<void(TCustomForm* sender, TCloseAction& action)> OnClose;
  // Set `handled` to keep the key from the menu and the actions.
  std::function<void(TCustomForm* sender, WORD key, TShiftState shift, bool& handled)> OnShortCut;
  TNotifyEvent OnActivate, OnDeactivate, OnShow, OnHide;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void DefaultHandler(TMessage& message) override;
  void PaintWindow(HDC dc) override;
  LRESULT DialogKey(WORD key, TShiftState shift) override;
  void Notification(TComponent* component, TOperation operation) override;
  void WndProc(TMessage& message) override;
  void VisibleChanged() override;
  void ChildrenChanged() override;
  void Resize() override;
  int ShowCommand() const override;
  // Asks the MDI children, then OnCloseQuery; true when the form may close.
  bool CloseQuery();

 private:
  void DoClose(TCloseAction& action);
  bool HandleFormMessage(TMessage& message);
  void PlaceClient();
  std::vector<TCustomForm*> MDIChildList() const;

  TWinControl* activeControl_ = nullptr;
  int modalResult_ = 0;
  bool modal_ = false;
  TFormBorderStyle borderStyle_ = TFormBorderStyle::Sizeable;
  TFormStyle formStyle_ = TFormStyle::Normal;
  TWindowState windowState_ = TWindowState::Normal;
  bool activatesWhenShown_ = true;
  TMainMenu* menu_ = nullptr;
  HWND clientHandle_ = nullptr;
  TCustomForm* mdiParent_ = nullptr;
  std::vector<TCustomForm*> mdiChildren_;  // of a frame, in the order they joined
};

// The module's screen: its cursor table and the screen-wide cursor override, the
// installed font families, the icon-title font and the pixels per inch (which tests
// may fix).
class TScreen {
 public:
  const std::vector<std::wstring>& Fonts();
  // The next Fonts() reads the installed families again.
  void ResetFonts() { fonts_.clear(); }
  TFont IconFont() const;
  int PixelsPerInch() const;
  // 0 goes back to the display's own figure.
  void SetPixelsPerInch(int value) { pixelsPerInch_ = value; }

  // crDefault lets every control show its own cursor again.
  void SetCursor(int cursor);
  int Cursor() const { return cursor_; }
  HCURSOR CursorHandle(int cursor) const;
  void SetCursorHandle(int cursor, HCURSOR handle);

 private:
  int cursor_ = crDefault;
  std::vector<std::pair<int, HCURSOR>> table_;
  std::vector<std::wstring> fonts_;
  int pixelsPerInch_ = 0;
};
TScreen& Screen();

// Shows a screen cursor (the hourglass unless another slot is named) while a step runs
// and puts the previous one back however the step ends.
class TWaitCursor {
 public:
  explicit TWaitCursor(int cursor = crHourGlass) : previous_(Screen().Cursor()) {
    Screen().SetCursor(cursor);
  }
  ~TWaitCursor() { Screen().SetCursor(previous_); }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;

 private:
  int previous_;
};

}  // namespace tessaroxa::framework
