// The main window's side of its documents and of the drawing-tool palette: creating
// document windows, the palette's opening and closing, and the services a document
// window asks for. The steps whose commands come with later parts do nothing yet.
#include "ctlpaint/paintvane.h"
#include "designer/child_form_win.h"
#include "designer/frame_layout.h"
#include "designer/main_form_win.h"
#include "designer/main_frame_bars_win.h"

namespace tessaroxa::designer {

TfrmChild* TfrmMain::CreateDocumentWindow(const std::wstring& caption) {
  // Drawing resumes once the new window is zoomed (WM_MDIREDRAW).
  if (ClientHandle() != nullptr) SendMessageW(ClientHandle(), WM_SETREDRAW, FALSE, 0);
  auto* child = new TfrmChild(this, *this, caption);
  sealmodel::TQelDrawPanel& page = *child->Page();
  page.SetGrid(Checked("ViewGrid"));
  page.SetTickText(!Checked("ViewRuler"));
  page.SetViewMode(Checked("ViewPage") ? sealmodel::vmPage : sealmodel::vmNormal);
  child->Box()->HorzScrollBar().SetVisible(Checked("ViewHorzScrollBar"));
  child->Box()->VertScrollBar().SetVisible(Checked("ViewVertScrollBar"));
  child->HRuler()->SetVisible(Checked("ViewRuler"));
  child->VRuler()->SetVisible(Checked("ViewRuler"));
  child->Show();
  if (MDIChildCount() == 1) UpdatePasteActions();
  return child;
}

TfrmChild* TfrmMain::NewDocument(bool onlyIfNone) {
  if (onlyIfNone && MDIChildCount() > 0) return nullptr;
  const std::wstring caption = texts_.At(TextTable::kSystemGui, Entry(TextTable::kSystemGui, 2)) +
                               std::to_wstring(MDIChildCount() + 1);
  TfrmChild* child = CreateDocumentWindow(caption);
  ZoomDocument(*child, 1, 2);
  EnsurePropertyWindow();
  return child;
}

// The start-up step: a blank document.
void TfrmMain::NewDocument() { NewDocument(false); }

TfrmChild* TfrmMain::ActiveDocument() const { return dynamic_cast<TfrmChild*>(ActiveMDIChild()); }

ActiveDocumentView TfrmMain::ActiveDocumentParts() const {
  TfrmChild* child = ActiveDocument();
  if (child == nullptr) return {};
  return {child, child->Page(), child->HRuler(), child->VRuler(), child->Box()};
}

// Document windows show their file as their caption; a blank document names none.
std::vector<std::wstring> TfrmMain::OpenDocumentPaths() const {
  std::vector<std::wstring> paths;
  for (int i = 0; i < MDIChildCount(); ++i) {
    auto* child = dynamic_cast<TfrmChild*>(MDIChildren(i));
    if (child != nullptr && FileExists(child->Text())) paths.push_back(child->Text());
  }
  return paths;
}

void TfrmMain::ToggleDrawTools() {
  if (drawTools_ != nullptr) {
    TfrmDraw* closing = drawTools_;
    drawTools_ = nullptr;
    closing->Close();
  } else {
    drawTools_ = new TfrmDraw(this, MakePaletteSetup());
    drawTools_->FreeNotification(this);
    drawTools_->Handle();
    DockFloatingWindow(drawTools_, kDockTopLeft);
    drawTools_->Show();
  }
  ActionByName("DrawTools")->SetChecked(drawTools_ != nullptr);
}

// The start-up step: the palette opens as the DrawTools command opens it.
void TfrmMain::ShowDrawTools() {
  if (drawTools_ == nullptr) ToggleDrawTools();
}

PaletteSetup TfrmMain::MakePaletteSetup() {
  PaletteSetup setup;
  for (const CommandSpec& command : DrawingToolCommands())
    setup.toolActions.push_back(ActionById(command.id));
  // The picture lists stay the frame's.
  setup.templates = bars_->imageList2;
  setup.tools = bars_->imageList3;
  setup.templateSwitch = bars_->imageList4;
  setup.setColor = [this] { RunCommand(FindCommand("EditSetColor")->id); };
  setup.homePage = [this] { RunCommand(FindCommand("HelpHomePage")->id); };
  return setup;
}

std::wstring TfrmMain::WithoutMaximisedDocumentName(const std::wstring& text) const {
  const TCustomForm* child = ActiveMDIChild();
  if (child == nullptr) return text;
  const std::wstring suffix = L" - [" + child->Text() + L"]";
  if (text.size() <= suffix.size() || !text.ends_with(suffix)) return text;
  return text.substr(0, text.size() - suffix.size());
}

void TfrmMain::ResumeClientDrawing() {
  HWND client = ClientHandle();
  if (client == nullptr) return;
  SendMessageW(client, WM_SETREDRAW, TRUE, 0);
  RedrawWindow(client, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

// ---- Steps of later parts ----

void TfrmMain::DocumentActivated(TfrmChild&) {}
void TfrmMain::DocumentClosed(TfrmChild&) {}
void TfrmMain::SyncPropertyWindow() {}
void TfrmMain::SyncUndoActions() {}
void TfrmMain::SyncToolState() {}
void TfrmMain::SyncSelectionActions() {}
void TfrmMain::SyncFileActions() {}
void TfrmMain::ApplyToolDefaults(sealmodel::TQelSeal32Basic*) {}

// No save exists yet, so nothing was saved.
bool TfrmMain::SaveDocument(TfrmChild&) { return false; }

sealmodel::TQelSealObj* TfrmMain::PropertyWindowSeal() { return nullptr; }
bool TfrmMain::PropertyWindowOpen() { return false; }
void TfrmMain::RefreshPropertyWindow() {}
void TfrmMain::PressPropertyTextButton() {}
void TfrmMain::UpdatePathPoints(int) {}
void TfrmMain::EnsurePropertyWindow() {}

// ---- What the document windows take from the frame ----

bool TfrmMain::ClosingAfterStop() const { return ClosingForJob(); }
// Entering the menu line moves the focus to its panel.
bool TfrmMain::MenuBarFocused() const { return bars_ && bars_->bkMBar->Focused(); }
framework::TPopupMenu* TfrmMain::SealPopup() { return PopupMenu("Pop1"); }
framework::TPopupMenu* TfrmMain::PagePopup() { return PopupMenu("Pop2"); }
framework::TWinControl* TfrmMain::StatusBar() { return bars_ ? bars_->sBar : nullptr; }

}  // namespace tessaroxa::designer
