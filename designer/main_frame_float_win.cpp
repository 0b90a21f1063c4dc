// What the frame does around its documents: the floating tool windows that step aside
// while the user works on a page or another program, the caption colours on activation,
// the paste commands that follow the clipboard, and the status bar's idle refresh.
#include <windows.h>

#include <cmath>

#include "controls/ruler_win.h"
#include "designer/child_form_win.h"
#include "designer/editor_form_win.h"
#include "designer/frame_layout.h"
#include "designer/main_form_win.h"
#include "designer/main_frame_bars_win.h"
#include "framework/services_win.h"
#include "sealmodel/draw_panel_win.h"
#include "sealmodel/seal_clipboard_win.h"
#include "sealmodel/seal_model_win.h"
#include "sealmodel/seal_object_win.h"

namespace tessaroxa::designer {

namespace {

constexpr int kRubberBandMode = 1;
constexpr int kQuickShotMode = 4;

// Callback for EnumThreadWindows: `list` is the address of ThreadForms' vector, and windows that
// are not framework forms are skipped; returning TRUE keeps the enumeration going over every
// window.
BOOL CALLBACK AddForm(HWND window, LPARAM list) {
  if (auto* form = dynamic_cast<framework::TCustomForm*>(framework::TWinControl::FromHandle(window)))
    reinterpret_cast<std::vector<framework::TCustomForm*>*>(list)->push_back(form);
  return TRUE;
}

// The top-level forms of this thread.
std::vector<framework::TCustomForm*> ThreadForms() {
  std::vector<framework::TCustomForm*> forms;
  // EnumThreadWindows visits only this thread's top-level windows, so MDI children never appear in
  // the result.
  EnumThreadWindows(GetCurrentThreadId(), AddForm, reinterpret_cast<LPARAM>(&forms));
  return forms;
}

int Round(double value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

// Floating windows are the thread's stay-on-top forms other than the main form itself and the
// print window.
std::vector<framework::TCustomForm*> TfrmMain::FloatingForms() const {
  std::vector<framework::TCustomForm*> floating;
  for (framework::TCustomForm* form : ThreadForms())
    if (form != this && form->FormStyle() == framework::TFormStyle::StayOnTop &&
        !IsPrintWindow(form))
      floating.push_back(form);
  return floating;
}

bool TfrmMain::ShowFloatingWindows(bool show, bool alsoMainForm) {
  // The main form's visibility is set first, so the floating windows come back only if the main
  // form ends up visible; the return value reports that visibility.
  if (alsoMainForm) SetVisible(show);
  for (framework::TCustomForm* form : FloatingForms())
    MoveFloatingWindowAside(form, show && Visible());
  return Visible();
}

void TfrmMain::MoveFloatingWindowAside(framework::TCustomForm* form, bool show) {
  // The form's Tag carries the remembered left edge between calls; the free function returns both
  // the left to use now and the value to remember.
  const FloatingPlace place = designer::MoveFloatingWindowAside(
      {form->Left(), static_cast<int>(form->Tag())}, form->Width(), show);
  form->SetTag(place.keptLeft);
  // The form is moved only when its left edge actually changes.
  if (place.left != form->Left()) form->SetLeft(place.left);
}

void TfrmMain::ManageFloatingWindows(bool show) {
  // Floating windows step aside automatically only while the SmartFloatWnd command is checked.
  if (ActionByName("SmartFloatWnd")->Checked()) ShowFloatingWindows(show, false);
}

void TfrmMain::DockFloatingWindow(framework::TCustomForm* form, int flags) {
  RECT frame{}, client{};
  GetClientRect(Handle(), &frame);
  // MapWindowPoints converts the rectangle's two corner points, so the frame's client area ends up
  // in screen coordinates, like the window rectangle below.
  MapWindowPoints(Handle(), nullptr, reinterpret_cast<POINT*>(&frame), 2);
  // Without an MDI client window, the whole main window serves as the docking area.
  GetWindowRect(ClientHandle() ? ClientHandle() : Handle(), &client);
  const DockRect frameRect{frame.left, frame.top, frame.right, frame.bottom};
  const DockRect clientRect{client.left, client.top, client.right, client.bottom};
  auto dock = [&](framework::TCustomForm* target, int targetFlags) {
    int left = target->Left(), top = target->Top();
    DockPosition(targetFlags, frameRect, clientRect, target->Width(), left, top);
    // Only the position changes; width and height are passed back unchanged.
    target->SetBounds(left, top, target->Width(), target->Height());
  };
  if (form) {
    dock(form, flags);
    return;
  }
  // With no form given, every top-level form except the main form and MDI children is docked with
  // flags 1.
  for (framework::TCustomForm* other : ThreadForms())
    if (other != this && other->FormStyle() != framework::TFormStyle::MDIChild) dock(other, 1);
}

void TfrmMain::ApplicationDeactivate() {
  // Floating windows hide when the program loses activation, unless the tray forbids popups or the
  // pointer is over the tray icon; the caption is then painted inactive.
  if (TrayAllowsPopup() && !PointerOnTrayIcon()) ShowFloatingWindows(false, false);
  SendMessageW(Handle(), WM_NCACTIVATE, FALSE, 0);
}

void TfrmMain::ApplicationActivate() {
  // Activation paints the caption of each top-level form and of the active MDI child as active, so
  // they all look active together.
  for (framework::TCustomForm* form : ThreadForms())
    if (form->FormStyle() != framework::TFormStyle::MDIChild)
      SendMessageW(form->Handle(), WM_NCACTIVATE, TRUE, 0);
  if (framework::TCustomForm* child = ActiveMDIChild())
    SendMessageW(child->Handle(), WM_NCACTIVATE, TRUE, 0);
  if (!TrayAllowsPopup()) return;
  const ActiveDocumentView document = ActiveDocumentParts();
  // The floating windows stay hidden while the user works with a tool (any tool mode but 0) on a
  // document page with SmartFloatWnd checked; otherwise they return.
  const bool working = document.window && document.page &&
                       ActionByName("SmartFloatWnd")->Checked() && document.page->ToolMode() != 0;
  ShowFloatingWindows(!working, false);
}

void TfrmMain::SetPropertyWindow(framework::TCustomForm* form) {
  propertyWindow_ = form;
  // FreeNotification makes Notification run when the form is destroyed, so the stored pointer is
  // cleared rather than left dangling.
  if (form) form->FreeNotification(this);
}

void TfrmMain::Notification(framework::TComponent* component, framework::TOperation operation) {
  TCustomForm::Notification(component, operation);
  // Only removals matter, and none while the main form is itself being destroyed.
  if (operation != framework::TOperation::Remove || IsDestroying()) return;
  if (component == propertyWindow_) {
    propertyWindow_ = nullptr;
    ActionByName("PropertyWnd")->SetChecked(false);
    // The page bar's button 3 mirrors the property window's state.
    if (bars_) bars_->pageBar->SetButtonChecked(false, 3);
  }
  if (component == drawTools_) {
    drawTools_ = nullptr;
    ActionByName("DrawTools")->SetChecked(false);
  }
}

// A picture, or a picture file copied in a file manager, can be pasted as a picture;
// the seal format or a picture as seals.
void TfrmMain::UpdatePasteActions() {
  // Without documents the paste actions keep whatever state they had.
  if (MDIChildCount() == 0) return;
  const bool bitmap = IsClipboardFormatAvailable(CF_BITMAP) != 0;
  bool picture = bitmap;
  // A dropped file is checked only when no bitmap is present; ClipboardImageFile decides whether
  // it is a picture.
  if (!bitmap && IsClipboardFormatAvailable(CF_HDROP)) {
    std::wstring file;
    picture = sealmodel::ClipboardImageFile(file);
  }
  // A seal format of 0 means it was never registered, so the clipboard is not asked about it.
  const bool seals = sealmodel::SealClipboardFormat != 0 &&
                     IsClipboardFormatAvailable(sealmodel::SealClipboardFormat) != 0;
  ActionByName("EditImageFromClipbrd")->SetEnabled(picture);
  ActionByName("EditPaste")->SetEnabled(picture || seals);
}

void TfrmMain::SetPagesDoubleBuffered(bool value) {
  for (int i = 0; i < MDIChildCount(); ++i)
    if (auto* child = dynamic_cast<TfrmChild*>(MDIChildren(i)))
      child->Page()->SetDoubleBuffered(value);
}

void TfrmMain::FrameIdle() {
  if (!bars_) return;
  FrameBars& b = *bars_;
  framework::TCustomForm* child = ActiveMDIChild();
  b.sysBar->SetVisible(child && child->WindowState() == framework::TWindowState::Maximized);
  if (const TfrmEditor* editor = PropertyWindowInstance(); editor && editor->Keybrd()->Visible())
    editor->Keybrd()->UpdateCapsLock();
  if (b.sBar->Visible()) b.sBar->UpdateKeyboardLamps();
  const ActiveDocumentView document = ActiveDocumentParts();
  // A hidden main form shows the print bar; a visible one without a document page shows the normal
  // bar.
  if (!Visible()) {
    b.sBar->SetBarType(btPrint);
    return;
  }
  if (!document.window || !document.page) {
    b.sBar->SetBarType(btNormal);
    return;
  }
  b.sBar->SetBarType(btDocument);
  sealmodel::TQelDrawPanel& page = *document.page;
  const double perMm = page.PixelsPerMm();
  // The perMm check keeps the divisions below from dividing by zero.
  if (page.MouseInPage() && perMm > 0) {
    const POINT cursor = framework::CursorPos();
    if (document.hRuler) document.hRuler->SetPosition(document.hRuler->ScreenToClient(cursor).x);
    if (document.vRuler) document.vRuler->SetPosition(document.vRuler->ScreenToClient(cursor).y);
    const POINT at = page.ScreenToClient(cursor);
    // Positions are in tenths of a millimetre: at.x 40 with perMm 4 gives 40*10/4 = 100.
    b.sBar->SetXPosition(Round(at.x * 10 / perMm));
    b.sBar->SetYPosition(Round(at.y * 10 / perMm));
  }
  b.sBar->SetPaperHSize(Round(page.Page().width * 10));
  b.sBar->SetPaperVSize(Round(page.Page().height * 10));
  sealmodel::TQelSealObj* seal = page.CurrentSeal();
  const int mode = page.ToolMode();
  // In band modes, or without a current seal, the bar measures a rectangle: the band, else the
  // selection frame if shown, else an empty rectangle that reads 0 by 0.
  if (mode == kRubberBandMode || mode == kQuickShotMode || !seal) {
    RECT r{};
    if (mode == kRubberBandMode || mode == kQuickShotMode) {
      const auto& band = page.RubberRect();
      r = RECT{band.left, band.top, band.right, band.bottom};
    } else if (page.SelectionFrameShown()) {
      r = page.SelectionFrameRect();
    }
    if (perMm > 0)
      b.sBar->SetSelectionSize(Round((r.right - r.left) * 100 / perMm),
                               Round((r.bottom - r.top) * 100 / perMm));
  } else {
    b.sBar->SetSelectionSize(Round(seal->SealWidth() * 100), Round(seal->SealHeight() * 100));
  }
}

// Printing comes with its own window.
bool TfrmMain::IsPrintWindow(const framework::TCustomForm* form) const { return IsPrintForm(form); }

}  // namespace tessaroxa::designer
