// The main window's side of its documents and of the drawing-tool palette: creating
// document windows, the palette's opening and closing, and the services a document
// window asks for, the property window among them.
#include "common/path_parts.h"
#include "ctlpaint/paintvane.h"
#include "designer/child_form_win.h"
#include "designer/editor_host_win.h"
#include "designer/frame_layout.h"
#include "designer/main_form_win.h"
#include "designer/main_frame_bars_win.h"
#include "framework/services_win.h"
#include "geometry/element_kind.h"
#include "sealmodel/attribute_codes.h"
#include "sealmodel/document_files_win.h"
#include "sealmodel/pictures_win.h"
#include "sealmodel/seal_element_win.h"
#include "sealmodel/seal_object_win.h"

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
  setup.homePage = ActionByName("HelpHomePage");
  // Not while a modal window of the program, which disables this one, is open.
  setup.mainShortCut = [this](WORD key, framework::TShiftState shift) {
    return HandleAllocated() && IsWindowEnabled(Handle()) && IsShortCut(key, shift);
  };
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

// ---- Opening ----

TfrmChild* TfrmMain::DocumentWindowFor(const std::wstring& caption) {
  TfrmChild* active = ActiveDocument();
  if (active != nullptr) {
    const sealmodel::TQelDrawPanel& page = *active->Page();
    if (page.IsEmpty() && !page.CanUndoRedo(false) && !page.CanUndoRedo(true)) {
      active->SetText(caption);
      return active;
    }
  }
  return CreateDocumentWindow(caption);
}

TfrmChild* TfrmMain::OpenDocument(const std::wstring& file) {
  return OpenDocumentFile(file, sealmodel::NotADocument::kSaid);
}

// A file that holds no document is refused in silence only where the caller opens it as
// a picture instead.
TfrmChild* TfrmMain::OpenDocumentFile(const std::wstring& file,
                                      sealmodel::NotADocument notADocument) {
  RepaintClient();
  sealmodel::SealFileHeader header;
  // The opener has shown why a file was refused.
  std::unique_ptr<framework::TMemoryStream> stream =
      sealmodel::OpenDocumentStream(file, header, sealmodel::DocumentKind::kAny, notADocument);
  if (!stream) return nullptr;
  return LoadValidatedDocument(file, *stream, header);
}

// A validated file opens as what its magic says it holds, whatever its name.
TfrmChild* TfrmMain::LoadValidatedDocument(const std::wstring& file,
                                           framework::TMemoryStream& stream,
                                           const sealmodel::SealFileHeader& header) {
  switch (DocumentRouteFor(header.magic)) {
    case DocumentRoute::kSealFile:
      return OpenSealAsDocument(file);
    case DocumentRoute::kRefused:
      return nullptr;
    case DocumentRoute::kPage:
      break;
  }
  TfrmChild* active = ActiveDocument();
  const std::wstring activeCaption = active != nullptr ? active->Text() : std::wstring();
  // Seals arriving are not painted one by one, in a reused window either: the zoom
  // that ends the open (or the give-back) lets the client draw again.
  if (ClientHandle() != nullptr) SendMessageW(ClientHandle(), WM_SETREDRAW, FALSE, 0);
  TfrmChild* child = DocumentWindowFor(file);
  // A reused window's page is filled hidden, as a new window's is: each seal placed on a
  // shown page asks the platform to repaint its place, and enters the undo journal. The
  // zoom shows it again.
  child->Page()->Hide();
  if (!child->Page()->LoadFromStream(stream)) {
    // The reader has said why and left the page as it was.
    GiveBackDocumentWindow(*child, active, activeCaption);
    return nullptr;
  }
  child->Page()->SetModified(false);
  ZoomDocument(*child, 1, 2);
  EnsurePropertyWindow();
  RemoveRecentFile(file);
  return child;
}

void TfrmMain::GiveBackDocumentWindow(TfrmChild& child, TfrmChild* active,
                                      const std::wstring& activeCaption) {
  if (&child == active) {
    child.SetText(activeCaption);
    ZoomDocument(child, 1, 2);
    return;
  }
  child.Page()->SetModified(false);
  child.Close();
  // Made without a zoom, which would have let the client draw again.
  ResumeClientDrawing();
}

// A seal file opens as a template does: a new document holding the seal at the centre
// of the visible page. Its seal is read before the window is made, so a seal that does
// not read (its box shown) leaves the windows as they were.
TfrmChild* TfrmMain::OpenSealAsDocument(const std::wstring& file) {
  {
    sealmodel::TQelSealObj probe(nullptr);
    if (!sealmodel::LoadSealFromFile(probe, file)) return nullptr;
  }
  TfrmChild* child = NewDocument(false);
  sealmodel::TQelDrawPanel& page = *child->Page();
  page.CursorToCenter();
  page.InsertSealFile(file);
  return child;
}

// The picture is read before a window is taken: one that gives none is refused with its
// box, and an untouched document that would have been reused stays as it was.
TfrmChild* TfrmMain::OpenPictureAsDocument(const std::wstring& file) {
  if (!FileExists(file)) return nullptr;
  RepaintClient();
  HBITMAP picture = sealmodel::LoadPictureOrSay(file);
  if (picture == nullptr) return nullptr;
  std::wstring caption(PathFileName(file));
  const size_t dot = caption.rfind(L'.');
  if (dot != std::wstring::npos) caption.resize(dot);
  TfrmChild* active = ActiveDocument();
  const std::wstring activeCaption = active != nullptr ? active->Text() : std::wstring();
  TfrmChild* child = DocumentWindowFor(caption);
  if (!child->Page()->OpenPicture(file, picture)) {
    // A picture of no size, which the page does not take.
    GiveBackDocumentWindow(*child, active, activeCaption);
    return nullptr;
  }
  ZoomDocument(*child, 0, 2);
  EnsurePropertyWindow();
  return child;
}

// The start-up and a second instance hand over a document by its name.
void TfrmMain::OpenListedDocument(const std::wstring& path) {
  DocumentStep step;
  OpenFile(OpenCommand::kListed, path);
}

// ---- Keeping the frame in step with the active document ----

namespace {

constexpr std::string_view kSelectionCommands[] = {
    "EditCut",    "EditCopy",       "EditDelete",  "ExportImage",  "SendWord",
    "SendExcel",  "SendPowerPoint", "SendWPSWord", "SendWPSExcel", "SendWPSPPT",
    "EditCpyImg", "AtnEngrave",     "MaxDispSel"};
constexpr std::string_view kCurrentSealCommands[] = {
    "FileSaveAsTemplate", "EditUpLayer",  "EditDownLayer", "EditTopLayer", "EditBottomLayer",
    "alPageLeft",         "alPageRight",  "alPageTop",     "alPageBottom", "ViewDetail",
    "EditSetColor",       "al_Center",    "al_Left",       "al_Right",     "al_Top",
    "al_Bottom",          "alHorzCenter", "alVertCenter"};
constexpr std::uint8_t kHandDragButton = 2;
constexpr std::string_view kLockCommands[] = {"QuickShot", "HandDrag", "LockSeal", "LockPage"};

}  // namespace

void TfrmMain::EnableActionList(bool value, std::span<const std::string_view> names) {
  for (std::string_view name : names)
    if (framework::TAction* action = ActionByName(name)) action->SetEnabled(value);
}

void TfrmMain::RepaintBars() {
  if (!bars_) return;
  // At once: the commands' states show before the next step of a long command.
  for (framework::TWinControl* bar : {static_cast<framework::TWinControl*>(bars_->toolBar),
                                      static_cast<framework::TWinControl*>(bars_->menuBar)}) {
    if (bar == nullptr || !bar->HandleAllocated()) continue;
    bar->Invalidate();
    UpdateWindow(bar->Handle());
  }
}

bool TfrmMain::IsActiveDocument(const TfrmChild& child) const { return ActiveDocument() == &child; }

void TfrmMain::DocumentActivated(TfrmChild& child) {
  if (!IsActiveDocument(child)) return;
  SendMessageW(Handle(), WM_EDITSHORTCUTS, 1, 0);
  SyncPropertyWindow();
  SyncUndoActions();
  SyncToolState();
  SyncSelectionActions();
  SyncFileActions();
  if (bars_ && bars_->dispBox != nullptr)
    bars_->dispBox->SetText(std::to_wstring(child.Page()->Zoom()) + L"%");
  ActionByName("FilePreview")->SetEnabled(true);
  ActionByName("FilePrint")->SetEnabled(true);
  RepaintBars();
}

void TfrmMain::DocumentClosed(TfrmChild& child) {
  for (int i = 0; i < MDIChildCount(); ++i)
    if (MDIChildren(i) != &child) return;
  framework::ClipCursorTo(nullptr);
  for (const CommandSpec& command : AllCommands()) {
    ActionById(command.id)->SetEnabled(true);
    if (command.name == "InstallPlugs") break;
  }
  for (const CommandSpec& command : DrawingToolCommands())
    ActionById(command.id)->SetChecked(false);
  if (bars_ && bars_->sBar != nullptr) bars_->sBar->SetFileModified(false);
  for (std::string_view name : kLockCommands) ActionByName(name)->SetChecked(false);
  if (bars_ && bars_->pageBar != nullptr) bars_->pageBar->SetButtonChecked(false, kHandDragButton);
  if (TfrmEditor* editor = PropertyWindowInstance()) {
    editor->SetSelection(nullptr, nullptr, -1);
    editor->Refresh(false);
  }
  RepaintBars();
  ShowFloatingWindows(true, false);
}

bool TfrmMain::SyncPropertyWindow() {
  TfrmEditor* editor = PropertyWindowInstance();
  TfrmChild* child = ActiveDocument();
  return editor != nullptr && child != nullptr && editor->FollowPage(*child->Page());
}

void TfrmMain::SyncUndoActions() {
  TfrmChild* child = ActiveDocument();
  if (child == nullptr) return;
  ActionByName("EditUndo")->SetEnabled(child->Page()->CanUndoRedo(false));
  ActionByName("EditRedo")->SetEnabled(child->Page()->CanUndoRedo(true));
}

void TfrmMain::SyncFileActions() {
  TfrmChild* child = ActiveDocument();
  if (child == nullptr) return;
  const bool modified = child->Page()->Modified();
  ActionByName("FileSave")->SetEnabled(modified);
  if (bars_ && bars_->sBar != nullptr) bars_->sBar->SetFileModified(modified);
}

void TfrmMain::SyncToolState() {
  TfrmChild* child = ActiveDocument();
  if (child == nullptr) return;
  const std::uint8_t mode = child->Page()->ToolMode();
  ManageFloatingWindows(mode < 2);
  popupsAutomatic_ = mode == sealmodel::tmSelect;
  ActionByName("QuickShot")->SetChecked(mode == 4);
  ActionByName("HandDrag")->SetChecked(mode == 3);
  if (bars_ && bars_->pageBar != nullptr)
    bars_->pageBar->SetButtonChecked(ActionByName("HandDrag")->Checked(), kHandDragButton);
  if (mode == 0 || mode == 1 || mode == 3 || mode == 4)
    for (const CommandSpec& command : DrawingToolCommands())
      ActionById(command.id)->SetChecked(false);
}

void TfrmMain::SyncSelectionActions() {
  TfrmChild* child = ActiveDocument();
  if (child == nullptr) return;
  const sealmodel::TQelDrawPanel& page = *child->Page();
  sealmodel::TQelSealObj* seal = page.CurrentSeal();
  if (sealmodel::TQelSeal32Basic* element = page.CurrentElement()) {
    const std::wstring font = element->GetString(sealmodel::acFontName);
    if (geometry::IsTextKind(element->Kind()) && bars_ && bars_->fontBox != nullptr &&
        !font.empty())
      bars_->fontBox->SetText(font);
    if (element->Kind() != geometry::ekImage && bars_ && bars_->lineBox != nullptr)
      bars_->lineBox->SetItemIndex(element->GetInteger(sealmodel::acStyleWord));
    if (drawTools_ != nullptr)
      drawTools_->ColorBox()->SetColor(
          static_cast<framework::TColor>(element->GetInteger(sealmodel::acColor)));
  }
  EnableActionList(page.SelectedCount() > 0, kSelectionCommands);
  EnableActionList(seal != nullptr, kCurrentSealCommands);
  ActionByName("LockSeal")->SetChecked(seal != nullptr && seal->Locked());
  ActionByName("EditGroup")->SetEnabled(page.CanGroup());
  ActionByName("EditUngroup")->SetEnabled(page.CanUngroup());
  RepaintBars();
  if (TfrmEditor* editor = PropertyWindowInstance())
    editor->Refresh(seal == nullptr || editor->Seal() != seal);
}

// A new element takes the font box's font, the line box's style and the palette's colour.
void TfrmMain::ApplyToolDefaults(sealmodel::TQelSeal32Basic* element) {
  if (element == nullptr) return;
  if (geometry::IsTextKind(element->Kind()) && bars_ && bars_->fontBox != nullptr &&
      !bars_->fontBox->Text().empty())
    element->SetString(sealmodel::acFontName, bars_->fontBox->Text());
  if (element->Kind() != geometry::ekImage && bars_ && bars_->lineBox != nullptr &&
      bars_->lineBox->ItemIndex() >= 0)
    element->SetInteger(sealmodel::acStyleWord, bars_->lineBox->ItemIndex());
  if (drawTools_ != nullptr)
    element->SetInteger(sealmodel::acColor, static_cast<int>(drawTools_->ColorBox()->Color()));
}

// The close question's Yes: the window stays open unless the file was written.
bool TfrmMain::SaveDocument(TfrmChild& child) { return FileSaveExecute(&child); }

sealmodel::TQelSealObj* TfrmMain::PropertyWindowSeal() {
  const TfrmEditor* editor = PropertyWindowInstance();
  return editor != nullptr ? editor->Seal() : nullptr;
}

bool TfrmMain::PropertyWindowOpen() { return PropertyWindowInstance() != nullptr; }

void TfrmMain::RefreshPropertyWindow() {
  if (TfrmEditor* editor = PropertyWindowInstance()) editor->Refresh(false);
}

void TfrmMain::PressPropertyTextButton() {
  if (TfrmEditor* editor = PropertyWindowInstance()) editor->Btn6Click();
}

void TfrmMain::UpdatePathPoints(int index) {
  if (TfrmEditor* editor = PropertyWindowInstance()) editor->UpdatePathPoints(index);
}

// Opened at the top of the MDI client, at its right edge.
void TfrmMain::EnsurePropertyWindow() {
  if (PropertyWindowInstance() != nullptr) return;
  TfrmEditor* editor = CreatePropertyWindow(this, *editorHost_);
  SetPropertyWindow(editor);
  editor->Handle();
  DockFloatingWindow(editor, 3);
  editor->Show();
  ShowPropertyWindowState(true);
}

void TfrmMain::ShowPropertyWindowState(bool open) {
  ActionByName("PropertyWnd")->SetChecked(open);
  if (bars_ && bars_->pageBar != nullptr) bars_->pageBar->SetButtonChecked(open, 3);
}

// ---- What the document windows take from the frame ----

bool TfrmMain::ClosingAfterStop() const { return ClosingForJob(); }
// Entering the menu line moves the focus to its panel.
bool TfrmMain::MenuBarFocused() const { return bars_ && bars_->bkMBar->Focused(); }
// The popups open by themselves only while the mouse selects (tool mode 0).
framework::TPopupMenu* TfrmMain::SealPopup() {
  return popupsAutomatic_ ? PopupMenu("Pop1") : nullptr;
}
framework::TPopupMenu* TfrmMain::PagePopup() {
  return popupsAutomatic_ ? PopupMenu("Pop2") : nullptr;
}
framework::TWinControl* TfrmMain::StatusBar() { return bars_ ? bars_->sBar : nullptr; }

}  // namespace tessaroxa::designer
