/*
 * Builds one MDI document window: two rulers docked top and left and a scroll box filling the
 * rest, with the drawing page as the box's child. The constructor creates these controls and wires
 * their events, and most page events are forwarded to the DocumentHost, which keeps the property
 * window, actions and tools in step. Ruler ticks, margins and selection marks are derived from the
 * page's on-screen offset against each ruler, so scrolls, resizes and selection changes recompute
 * them. Arrow keys either scroll the box or move the selection, and a key-up or the box losing
 * focus ends the nudge. Closing asks about unsaved changes and records existing files as recent.
 */
#include "designer/child_form_win.h"

#include "common/file_exists_win.h"
#include "controls/foundations_win.h"
#include "ctlpaint/paintvane.h"
#include "designer/command_table.h"
#include "designer/frame_layout.h"
#include "designer/nudge_table.h"
#include "framework/services_win.h"
#include "geometry/element_kind.h"
#include "sealmodel/message_boxes_win.h"
#include "sealmodel/seal_element_win.h"
#include "sealmodel/seal_messages.h"
#include "sealmodel/seal_object_win.h"
#include "sealmodel/shared_routines_win.h"
#include "sealmodel/text_table.h"

namespace tessaroxa::designer {

namespace {

using framework::TControl;
using framework::TMessage;
using sealmodel::TQelDrawPanel;

constexpr framework::TColor kDocumentColor = 6776679;
// Width of the vertical ruler and height of the horizontal one.
constexpr int kRulerThickness = 19;
// Added to or taken from the page's current zoom by the hand tool, so 100 becomes 110 or 90.
constexpr int kHandZoomStep = 10;
constexpr int kZoomAboutMouse = 3;
// Entry of the message-box section whose text follows the file name in the close question.
constexpr int kCloseQuestion = 7;

// The name must be in the command table: the lookup's result is used without a check.
int CommandId(std::string_view name) { return FindCommand(name)->id; }

// The caption's file name: what follows its last backslash.
std::wstring FileNameOf(const std::wstring& caption) {
  // For a caption "C:\Docs\a.dyz" this gives "a.dyz"; a caption without a backslash is returned
  // whole.
  const size_t slash = caption.find_last_of(L'\\');
  return slash == std::wstring::npos ? caption : caption.substr(slash + 1);
}

}  // namespace

TfrmChild::TfrmChild(framework::TCustomForm* frame, DocumentHost& host, const std::wstring& caption)
    : TCustomForm(frame), frame_(frame), host_(host) {
  // Until EndLoading, WndProc hands every message straight to the base class, so no handler below
  // sees a half-built window.
  BeginLoading();
  SetMDIParent(frame);
  SetFormStyle(framework::TFormStyle::MDIChild);
  SetWindowState(framework::TWindowState::Maximized);
  SetColor(kDocumentColor);
  SetText(caption);
  SetBounds(0, 0, 640, 480);
  CreateRulers();
  CreateBoxAndPage();
  // BindPageEvents dereferences page_, so it must follow CreateBoxAndPage.
  BindPageEvents();
  BindFormEvents();
  EndLoading();
}

void TfrmChild::CreateRulers() {
  hRuler_ = new controls::TQelRuler(this);
  vRuler_ = new controls::TQelRuler(this);
  // Both rulers get the same setup; only their type, alignment and which dimension takes the
  // thickness differ.
  for (controls::TQelRuler* ruler : {hRuler_, vRuler_}) {
    const bool vertical = ruler == vRuler_;
    ruler->SetRulerType(vertical ? rtVertRuler : rtHorzRuler);
    ruler->SetParent(this);
    ruler->SetAlign(vertical ? framework::TAlign::Left : framework::TAlign::Top);
    if (vertical)
      ruler->SetWidth(kRulerThickness);
    else
      ruler->SetHeight(kRulerThickness);
    ruler->SetCursor(controls::curHand1);
    ruler->SetZoom(100);
    // These starting ticks and margins hold until UpdateRuler sets values measured from the page.
    ruler->SetValue(controls::TRulerValue::TickStartPos, 10);
    ruler->SetValue(controls::TRulerValue::TickEndPos, 2000);
    ruler->SetValue(controls::TRulerValue::MarginPosA, 20);
    ruler->SetValue(controls::TRulerValue::MarginPosB, 190);
    ruler->OnStartDrag = [this](TControl*) { RulerStartDrag(); };
    // Dragging a ruler scrolls the box along that ruler's axis only; PageDragTo tells the rulers
    // apart by sender.
    ruler->OnDragTo = [this](TControl* sender, POINT delta) { PageDragTo(sender, delta); };
    ruler->OnEndDrag = [this](TControl*) { RulerEndDrag(); };
    ruler->OnDblClick = [this](TControl* sender) { RulerDblClick(sender); };
  }
}

void TfrmChild::CreateBoxAndPage() {
  box_ = new controls::TQelUnicodeScrollBox(this);
  box_->SetParent(this);
  box_->SetAlign(framework::TAlign::Client);
  box_->SetTabStop(true);
  box_->OnKeyDown = [this](TControl*, WORD& key, framework::TShiftState shift) {
    BoxKeyDown(key, shift);
  };
  box_->OnKeyUp = [this](TControl*, WORD& key, framework::TShiftState) { BoxKeyUp(key); };
  box_->OnExit = [this](TControl*) { EndNudge(); };
  // A wheel scroll switches double buffering off; EndNudge, RulerEndDrag or focus arriving from
  // the frame switch it on again.
  box_->OnMouseWheel = [this](TControl*, framework::TShiftState, int, POINT, bool&) {
    page_->SetDoubleBuffered(false);
  };
  box_->OnScroll = [this](TControl*, UINT scrollMsg) { BoxScroll(scrollMsg); };
  // Resizing the box changes where the page sits against the rulers, so both are recomputed.
  box_->OnResize = [this](TControl*) { UpdateRulers(); };
  box_->OnMouseUp = [this](TControl*, framework::TMouseButton button, framework::TShiftState, int,
                           int) {
    if (button == framework::TMouseButton::Right) ShowPopup(host_.PagePopup());
  };
  // The box takes the focus so that key presses reach BoxKeyDown and BoxKeyUp.
  SetActiveControl(box_);

  page_ = new TQelDrawPanel(this);
  // The page is a child of the box, so scrolling the box moves the page.
  page_->SetParent(box_);
  page_->SetPrintPreview(false);
  page_->SetStatusBar(host_.StatusBar());
}

void TfrmChild::BindPageEvents() {
  TQelDrawPanel& page = *page_;
  page.OnDragTo = [this](TControl* sender, POINT delta) { PageDragTo(sender, delta); };
  // A selection change moves the ruler marks first, then brings the property window and the
  // selection-dependent actions up to date.
  page.OnSelect = [this](TControl*) {
    UpdateRulerMarks();
    host_.SyncPropertyWindow();
    host_.SyncSelectionActions();
  };
  page.OnStartSelect = [this](TControl*) { PageStartSelect(); };
  // Dragging the rubber band over the page runs the same handler as starting it.
  page.OnSelectOver = page.OnStartSelect;
  page.OnEndSelect = [this](TControl*) {
    host_.RefreshPropertyWindow();
    UpdateRulerMarks();
  };
  page.OnWorkChange = [this](TControl*) { host_.SyncToolState(); };
  page.OnFileChanged = [this](TControl*) { host_.SyncFileActions(); };
  page.OnUndoRedoChg = [this](TControl*) { host_.SyncUndoActions(); };
  page.OnHandZoomIn = [this](TControl*) {
    host_.ZoomDocument(*this, page_->Zoom() + kHandZoomStep, kZoomAboutMouse);
  };
  page.OnHandZoomOut = [this](TControl*) {
    host_.ZoomDocument(*this, page_->Zoom() - kHandZoomStep, kZoomAboutMouse);
  };
  page.OnSeal32Move = [this](sealmodel::TQelSeal32Basic*) { host_.RefreshPropertyWindow(); };
  page.OnPathChanged = [this](TControl*, int index) { host_.UpdatePathPoints(index); };
  page.OnNewGraphic = [this](sealmodel::TQelSeal32Basic* element) {
    host_.ApplyToolDefaults(element);
  };
  page.OnMultiSelect = [this](TControl* frame) { PageMultiSelect(frame); };
  page.OnDragDblClk = [this](TControl*, int index) { PageDragDblClk(index); };
  page.OnMouseUp = [this](TControl*, framework::TMouseButton button, framework::TShiftState, int,
                          int) {
    if (button == framework::TMouseButton::Right) ShowPopup(host_.PagePopup());
  };
}

void TfrmChild::BindFormEvents() {
  // Activation tells the host which document is current and applies this page's printer
  // orientation.
  OnActivate = [this](TControl*) {
    host_.DocumentActivated(*this);
    page_->SetPrinterOrientation();
  };
  OnDeactivate = [this](TControl*) { FormDeactivate(); };
  OnCloseQuery = [this](framework::TCustomForm*, bool& canClose) { FormCloseQuery(canClose); };
  OnClose = [this](framework::TCustomForm*, framework::TCloseAction& action) {
    host_.DocumentClosed(*this);
    // The host hears of the close first; the form is then freed.
    action = framework::TCloseAction::Free;
  };
}

// ---- Rulers ----

POINT TfrmChild::PageOffsetFrom(controls::TQelRuler* ruler) {
  // Example: the page's client origin at screen x 120 and the ruler's at x 100 give an offset of
  // 20, added to every page coordinate shown on that ruler.
  const POINT page = page_->ClientToScreen(POINT{0, 0});
  const POINT origin = ruler->ClientToScreen(POINT{0, 0});
  return POINT{page.x - origin.x, page.y - origin.y};
}

void TfrmChild::UpdateRuler(controls::TQelRuler& ruler, bool horizontal) {
  using controls::TRulerValue;
  const POINT offset = PageOffsetFrom(&ruler);
  // Only the axis along the ruler is used.
  const int d = horizontal ? offset.x : offset.y;
  const sealmodel::PixelRect& printable = page_->PrintableRect();
  const sealmodel::PixelRect selection = page_->SelectionRect();
  // Ticks span the page's client area, from d to d plus its width or height.
  const int length = horizontal ? page_->ClientWidth() : page_->ClientHeight();
  ruler.SetValue(TRulerValue::TickStartPos, d);
  ruler.SetValue(TRulerValue::TickEndPos, d + length);
  ruler.SetValue(TRulerValue::MarginPosA, d + (horizontal ? printable.left : printable.top));
  ruler.SetValue(TRulerValue::MarginPosB, d + (horizontal ? printable.right : printable.bottom));
  // The selection's extent shows as the ruler's size range.
  ruler.SetSizeRange(d + (horizontal ? selection.left : selection.top),
                     d + (horizontal ? selection.right : selection.bottom));
}

void TfrmChild::UpdateHorzRuler() { UpdateRuler(*hRuler_, true); }

void TfrmChild::UpdateVertRuler() { UpdateRuler(*vRuler_, false); }

void TfrmChild::UpdateRulers() {
  UpdateHorzRuler();
  UpdateVertRuler();
}

void TfrmChild::UpdateRulerMarks() {
  const sealmodel::PixelRect selection = page_->SelectionRect();
  const int dx = PageOffsetFrom(hRuler_).x, dy = PageOffsetFrom(vRuler_).y;
  // The property window is refreshed only when either SetSizeRange call returns true and that
  // window shows this page's current seal.
  const bool horz = hRuler_->SetSizeRange(dx + selection.left, dx + selection.right);
  const bool vert = vRuler_->SetSizeRange(dy + selection.top, dy + selection.bottom);
  sealmodel::TQelSealObj* shown = host_.PropertyWindowSeal();
  if ((horz || vert) && shown != nullptr && shown == page_->CurrentSeal())
    host_.RefreshPropertyWindow();
}

void TfrmChild::RulerDblClick(TControl* ruler) {
  // A double click on the horizontal ruler scrolls vertically by the page's height; one on the
  // vertical ruler scrolls horizontally by its width.
  if (ruler == hRuler_)
    box_->ScrollDelta(0, page_->Height());
  else
    box_->ScrollDelta(page_->Width(), 0);
}

void TfrmChild::RulerStartDrag() {
  // Buffering stays off for the whole drag; RulerEndDrag turns it back on but calls
  // ManageFloatingWindows(true) only in select mode.
  host_.ManageFloatingWindows(false);
  page_->SetDoubleBuffered(false);
}

void TfrmChild::RulerEndDrag() {
  page_->SetDoubleBuffered(true);
  if (page_->ToolMode() == sealmodel::tmSelect) host_.ManageFloatingWindows(true);
}

// ---- The scroll box and its keys ----

void TfrmChild::BoxKeyDown(WORD key, framework::TShiftState shift) {
  // Keys other than the nudge keys pass through untouched.
  if (!IsNudgeKey(key)) return;
  // With nothing selected a nudge key scrolls the box instead of moving anything.
  if (page_->SelectedCount() == 0) {
    page_->SetDoubleBuffered(false);
    box_->ScrollByKey(key);
    return;
  }
  // IsNudgeKey above is what guarantees NudgeFor a value; whether Ctrl is held goes to the table,
  // which picks the step.
  const Nudge move = *NudgeFor(key, (shift & framework::ssCtrl) != 0);
  // Marks the nudge so that EndNudge, on key-up or focus loss, turns buffering and the undo
  // journal back on.
  nudging_ = true;
  page_->MoveSelection(move.dx, move.dy);
}

void TfrmChild::BoxKeyUp(WORD key) {
  const std::uint8_t mode = page_->ToolMode();
  sealmodel::TQelSealObj* seal = page_->CurrentSeal();
  // Return and Space act by tool mode: select opens the property window as a double click would,
  // insert inserts at the cursor, drawing passes the key to the current seal.
  if (key == VK_RETURN || key == VK_SPACE) {
    if (mode == sealmodel::tmSelect)
      PageDragDblClk(0);
    else if (mode == sealmodel::tmInsert)
      page_->InsertAtCursor();
    else if (mode == sealmodel::tmDrawing && seal != nullptr)
      seal->Perform(sealmodel::WM_DRAWINGKEY, key, 0);
  } else if (key == VK_ESCAPE) {
    // Escape goes to the seal being drawn; in any other case a pending insert is cancelled.
    if (mode == sealmodel::tmDrawing && seal != nullptr)
      seal->Perform(sealmodel::WM_DRAWINGKEY, key, 0);
    else
      page_->CancelInsert();
  } else if (IsNudgeKey(key)) {
    // Set before EndNudge so every nudge key-up ends a nudge, even when the key-down only scrolled
    // the box and left buffering off.
    nudging_ = true;
    EndNudge();
  }
}

void TfrmChild::EndNudge() {
  // Without an open nudge this returns at once, so focus loss after a key-up does nothing more.
  if (!nudging_) return;
  nudging_ = false;
  page_->SetDoubleBuffered(true);
  page_->ResumeUndo();
}

void TfrmChild::BoxScroll(UINT scrollMsg) {
  // A horizontal scroll changes only the horizontal ruler; any other scroll message updates the
  // vertical one.
  if (scrollMsg == WM_HSCROLL)
    UpdateHorzRuler();
  else
    UpdateVertRuler();
  // While drawing, the cursor is clipped again to the current seal, whose place on screen the
  // scroll changed.
  if (page_->ToolMode() == sealmodel::tmDrawing && page_->CurrentSeal() != nullptr) {
    RECT confined{};
    sealmodel::ClipCursorToControl(page_->CurrentSeal(), confined);
  }
}

// ---- Page events ----

void TfrmChild::PageDragTo(TControl* sender, POINT delta) {
  // Any other sender, such as the page, scrolls on both axes.
  if (sender == hRuler_)
    box_->ScrollDelta(delta.x, 0);
  else if (sender == vRuler_)
    box_->ScrollDelta(0, delta.y);
  else
    box_->ScrollDelta(delta.x, delta.y);
}

void TfrmChild::PageDragDblClk(int index) {
  // Index 1 runs the MaxDispSel command; only index 0 goes on to the property window, and any
  // other index does nothing.
  if (index == 1) {
    host_.RunCommandById(CommandId("MaxDispSel"));
    return;
  }
  if (index != 0) return;
  // The property window is opened through its command when closed; for a text element, text
  // editing is switched off and the window's text button pressed.
  if (!host_.PropertyWindowOpen()) host_.RunCommandById(CommandId("PropertyWnd"));
  sealmodel::TQelSealObj* shown = host_.PropertyWindowSeal();
  if (shown == nullptr) return;
  sealmodel::TQelSeal32Basic* element = shown->CurrentElement();
  if (element == nullptr || !geometry::IsTextKind(element->Kind())) return;
  shown->SetTextEditing(false);
  host_.PressPropertyTextButton();
}

void TfrmChild::PageStartSelect() {
  UpdateRulerMarks();
  const sealmodel::PixelRect& band = page_->RubberRect();
  // Whether the floating windows are managed off depends only on the band's width and height.
  if (RubberBandMovesFloatingWindows(band.right - band.left, band.bottom - band.top))
    host_.ManageFloatingWindows(false);
}

void TfrmChild::PageMultiSelect(TControl* frame) {
  // The multi-selection frame gets its own right-click handler, showing the seal menu rather than
  // the page menu.
  if (frame == nullptr) return;
  frame->OnMouseUp = [this](TControl*, framework::TMouseButton button, framework::TShiftState, int,
                            int) {
    if (button == framework::TMouseButton::Right) ShowPopup(host_.SealPopup());
  };
}

void TfrmChild::ShowPopup(framework::TPopupMenu* menu) {
  // A host without that menu shows nothing.
  if (menu == nullptr) return;
  const POINT at = framework::CursorPos();
  menu->Popup(at.x, at.y);
}

// ---- The window ----

void TfrmChild::FormDeactivate() {
  // While no document window is active, the edit keys belong to whatever has the focus.
  if (host_.MenuBarFocused()) return;
  SendMessageW(frame_->Handle(), WM_EDITSHORTCUTS, 0, 0);
}

void TfrmChild::FormCloseQuery(bool& canClose) {
  // Closing is allowed unless the user cancels or the save fails; an unmodified page, or a close
  // after a stop, skips the question.
  canClose = true;
  if (!host_.ClosingAfterStop() && page_->Modified()) {
    // Example: the caption "C:\Docs\a.dyz" gives "a.dyz" and a space, followed by the question
    // text.
    const std::wstring question =
        FileNameOf(Text()) + L" " +
        sealmodel::UnitText(sealmodel::kMessageBoxSection, kCloseQuestion);
    switch (sealmodel::MsgBoxYesNoCancel(Handle(), question)) {
      case IDYES:
        // A save that did not happen (a refused name, a failed write) keeps the window.
        canClose = host_.SaveDocument(*this);
        break;
      case IDNO:
        break;
      default:
        canClose = false;
        break;
    }
  }
  // A caption that is not an existing file, as with a never-saved document, is not added to the
  // recent list.
  if (canClose && FileExists(Text())) host_.AddRecentFile(Text());
}

void TfrmChild::FrozenStateChange(TMessage& message) {
  // The MDI client's drawing is off while the base class changes the window's state; the frame
  // then gets WM_MDIREDRAW with 1 if the page is visible, 0 if not.
  HWND client = frame_->ClientHandle();
  if (client != nullptr) SendMessageW(client, WM_SETREDRAW, FALSE, 0);
  TCustomForm::WndProc(message);
  SendMessageW(frame_->Handle(), WM_MDIREDRAW, page_->Visible() ? 1 : 0, 0);
}

void TfrmChild::WndProc(TMessage& message) {
  // During construction, or before the page exists, every message goes straight to the base class.
  if (IsLoading() || page_ == nullptr) return TCustomForm::WndProc(message);
  switch (message.msg) {
    case WM_SETFOCUS:
      // Focus arriving from the frame window turns double buffering back on.
      if (reinterpret_cast<HWND>(message.wParam) == frame_->Handle())
        page_->SetDoubleBuffered(true);
      break;
    case WM_NCLBUTTONDBLCLK:
      // A double click on the caption maximizes or restores, so it is handled as a state change.
      return FrozenStateChange(message);
    case WM_SYSCOMMAND: {
      // The low four bits of a system command are reserved by the system, so they are masked off
      // before comparing.
      const WPARAM command = message.wParam & 0xFFF0;
      if (command == SC_MAXIMIZE || command == SC_RESTORE) return FrozenStateChange(message);
      break;
    }
    default:
      break;
  }
  TCustomForm::WndProc(message);
}

}  // namespace tessaroxa::designer
