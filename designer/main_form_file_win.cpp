// File commands: new, open, close, save, page set-up, print and exit, and dropped files.
// Every dialog goes through the framework's dialog service; the wait cursor is put back
// on every path; a save that fails says why and leaves the document as it was.
#include <memory>
#include <vector>

#include "controls/foundations_win.h"
#include "controls/picture_dialogs_win.h"
#include "controls/text_routines.h"
#include "ctlpaint/paintvane.h"
#include "designer/child_form_win.h"
#include "designer/dialog_filters.h"
#include "designer/file_routes.h"
#include "designer/main_form_win.h"
#include "designer/main_frame_bars_win.h"
#include "designer/tray_notify_win.h"
#include "designer/write_failure_win.h"
#include "framework/dialogs_win.h"
#include "imaging/pixvane.h"
#include "sealmodel/message_boxes_win.h"
#include "sealmodel/seal_object_win.h"
#include "sealmodel/text_table.h"

namespace tessaroxa::designer {

namespace {

constexpr int kNoPrinterBox = 9;
constexpr size_t kDroppedPathChars = 260;

// The page document, with the failing call's code taken before anything can replace it.
sealmodel::SaveOutcome SaveDocumentFile(sealmodel::TQelDrawPanel& page, const std::wstring& name) {
  sealmodel::SaveOutcome outcome;
  outcome.written = page.SaveToFile(name);
  if (!outcome.written) outcome.error = GetLastError();
  return outcome;
}

}  // namespace

std::wstring TfrmMain::GetImageFilterText(int mask) {
  wchar_t filter[1024] = {};
  GetImageFileFilter(mask, filter);
  return filter;
}

std::wstring TfrmMain::CommandTitle(std::string_view name) const {
  return controls::CleanCaption(ActionByName(name)->Hint());
}

std::wstring TfrmMain::ProgramSubfolder(const wchar_t* name) const { return programFolder_ + name; }

void TfrmMain::RepaintClient() {
  if (ClientHandle() != nullptr) UpdateWindow(ClientHandle());
}

void TfrmMain::FileCommand(const CommandSpec& command) {
  if (command.name == "FileOpenTemplate") return FileOpenTemplateExecute();
  if (command.name == "FileSave") return void(FileSaveExecute(nullptr));
  if (command.name == "FileSaveAs") return void(FileSaveAsExecute(nullptr));
  if (command.name == "FileSaveAsImage") return FileSaveAsImageExecute();
  if (command.name == "FileSaveAsTemplate") return FileSaveAsTemplateExecute();
  if (command.name == "FilePageSetup") return FilePageSetupExecute();
  FileNewExecute(command.tag);
}

void TfrmMain::FileNewExecute(int tag) {
  switch (tag) {
    case 0:
      NewDocument(false);
      return;
    case 1:
    case 2:
      return FileOpenExecute(tag);
    case 3:
      if (TfrmChild* child = ActiveDocument()) child->Close();
      return;
    case 4:
      return CloseAllDocuments();
    case 11:
      ShowPrintWindow(true);
      return;
    case 12:
      ShowPrintWindow(false);
      return;
    case 13:
      Close();
      return;
    default:
      return;
  }
}

void TfrmMain::FileOpenExecute(int tag) {
  controls::TQelOpenDialog dialog;
  dialog.initialDir = ProgramSubfolder(L"My Seals\\");
  dialog.filter = GetImageFilterText(tag == 1 ? kFilterDocumentOrPicture : kFilterPicture);
  if (tag == 2) dialog.title = CommandTitle("FileOpenImage");
  dialog.options |= OFN_FILEMUSTEXIST;
  if (!dialog.Execute(Handle()) || dialog.fileName.empty()) return;
  DocumentStep step;
  OpenFile(tag == 1 ? OpenCommand::kFileOpen : OpenCommand::kFileOpenImage, dialog.fileName);
}

// Every document window is asked in window order; one kept open stops nothing else.
void TfrmMain::CloseAllDocuments() {
  std::vector<framework::TCustomForm*> windows;
  for (int i = 0; i < MDIChildCount(); ++i) windows.push_back(MDIChildren(i));
  for (framework::TCustomForm* window : windows) window->Close();
}

TfrmChild* TfrmMain::OpenFile(OpenCommand command, const std::wstring& path) {
  switch (OpenRouteFor(command, path)) {
    case OpenRoute::kPicture:
      return OpenPictureAsDocument(path);
    case OpenRoute::kDocumentElsePicture:
      if (TfrmChild* child = OpenDocumentFile(path, sealmodel::NotADocument::kSilent)) return child;
      return OpenPictureAsDocument(path);
    case OpenRoute::kDocument:
      return OpenDocument(path);
    case OpenRoute::kIgnored:
      return nullptr;
  }
  return nullptr;
}

void TfrmMain::OpenRecentFile(const std::wstring& caption) {
  const std::wstring path = StripRecentPrefix(caption);
  DocumentStep step;
  if (FileExists(path))
    OpenFile(OpenCommand::kListed, path);
  else
    RemoveRecentFile(path);
}

void TfrmMain::FormDblClick() { RunNamed("FileOpen"); }

void TfrmMain::FileOpenTemplateExecute() {
  controls::TQelOpenDialog dialog;
  dialog.initialDir = ProgramSubfolder(L"Templates\\");
  dialog.title = CommandTitle("FileOpenTemplate");
  dialog.filter = GetImageFilterText(kFilterSealFile);
  dialog.options |= OFN_FILEMUSTEXIST;
  if (!dialog.Execute(Handle()) || dialog.fileName.empty()) return;
  sealmodel::SealFileHeader header;
  std::unique_ptr<framework::TMemoryStream> stream = sealmodel::OpenDocumentStream(
      dialog.fileName, header, sealmodel::DocumentKind::kAny, sealmodel::NotADocument::kSaid);
  if (!stream) return;
  DocumentStep step;
  LoadValidatedDocument(dialog.fileName, *stream, header);
}

// ---- Saving ----

bool TfrmMain::FileSaveExecute(TfrmChild* sender) {
  TfrmChild* child = sender != nullptr ? sender : ActiveDocument();
  if (child == nullptr) return false;
  const std::wstring name = child->Text();
  const SaveRoute route = SaveRouteFor(name);
  if (route == SaveRoute::kSaveAs) return FileSaveAsExecute(child);
  DocumentStep step;
  sealmodel::TQelDrawPanel& page = *child->Page();
  const sealmodel::SaveOutcome outcome = route == SaveRoute::kDocument
                                             ? SaveDocumentFile(page, name)
                                             : page.SaveAsImage(name, 0, false, true);
  if (!outcome) ReportWriteFailure(name, outcome);
  return outcome.written;
}

bool TfrmMain::FileSaveAsExecute(TfrmChild* window) {
  TfrmChild* child = window != nullptr ? window : ActiveDocument();
  if (child == nullptr) return false;
  controls::TQelSaveDialog dialog;
  dialog.initialDir = ProgramSubfolder(L"My Seals\\");
  dialog.filter = GetImageFilterText(kFilterDocument);
  dialog.defaultExt = L"dyz";
  dialog.fileName = child->Text();
  if (!dialog.Execute(Handle()) || dialog.fileName.empty()) return false;
  DocumentStep step;
  RepaintClient();
  return FinishSave(*child, dialog.fileName, SaveDocumentFile(*child->Page(), dialog.fileName));
}

void TfrmMain::FileSaveAsImageExecute() {
  TfrmChild* child = ActiveDocument();
  if (child == nullptr || child->Page()->SealCount() <= 0) return;
  controls::TQelSaveDialog dialog;
  dialog.SetExtrasEnabled(true);
  dialog.initialDir = ProgramSubfolder(L"My Seals\\");
  dialog.title = CommandTitle("FileSaveAsImage");
  dialog.filter = GetImageFilterText(kFilterPng);
  dialog.defaultExt = L"png";
  // The framework's file dialogs are always of the style that has room for the
  // dialog's strip (a child template).
  if (!dialog.Execute(Handle()) || dialog.fileName.empty()) return;
  DocumentStep step;
  RepaintClient();
  const auto dpi = static_cast<std::uint32_t>(dialog.GetResolution());
  FinishSave(*child, dialog.fileName,
             child->Page()->SaveAsImage(dialog.fileName, dpi, dialog.GetAntiAliased(), false));
}

// A written file names the document from now on; a failed one leaves caption, Modified
// flag and the file on disk as they were.
bool TfrmMain::FinishSave(TfrmChild& child, const std::wstring& name,
                          const sealmodel::SaveOutcome& outcome) {
  if (!outcome) {
    ReportWriteFailure(name, outcome);
    return false;
  }
  child.SetText(name);
  RemoveRecentFile(name);
  return true;
}

// One box says why: a save refused with its own box has said it already.
void TfrmMain::ReportWriteFailure(const std::wstring& name, const sealmodel::SaveOutcome& outcome) {
  if (!outcome.explained) ShowWriteFailure(Handle(), name, outcome.error);
}

void TfrmMain::FileSaveAsTemplateExecute() {
  TfrmChild* child = ActiveDocument();
  sealmodel::TQelSealObj* seal = child != nullptr ? child->Page()->CurrentSeal() : nullptr;
  if (seal == nullptr) return;
  if (Checked("SealLib") && bars_ && bars_->fileview != nullptr) {
    AddSealToLibrary(*seal);
    return;
  }
  controls::TQelSaveDialog dialog;
  dialog.initialDir = ProgramSubfolder(L"Templates\\");
  dialog.title = CommandTitle("FileSaveAsTemplate");
  dialog.filter = GetImageFilterText(kFilterSealFile);
  dialog.defaultExt = L"YZL";
  if (!dialog.Execute(Handle()) || dialog.fileName.empty()) return;
  framework::TWaitCursor wait(controls::curWait);
  if (!sealmodel::SaveSealToFile(*seal, dialog.fileName, true))
    ShowWriteFailure(Handle(), dialog.fileName, GetLastError());
}

// The file view writes the seal into its folder and opens the new item's rename editor.
void TfrmMain::AddSealToLibrary(sealmodel::TQelSealObj& seal) {
  bars_->fileview->AddSeal(L"TheNew", &seal);
}

void TfrmMain::FilePageSetupExecute() {
  if (!sealmodel::PrinterInstalled()) {
    sealmodel::MsgBoxWarning(Handle(),
                             sealmodel::UnitText(sealmodel::kMessageBoxSection, kNoPrinterBox));
    return;
  }
  framework::TPrinterSetupDialog setup;
  if (!setup.Execute(Handle())) return;
  TfrmChild* child = ActiveDocument();
  if (child == nullptr) return;
  RepaintClient();
  if (ClientHandle() != nullptr) SendMessageW(ClientHandle(), WM_SETREDRAW, FALSE, 0);
  child->Page()->PageFromPrinter(false);
  RECT ignored{};
  child->Box()->CenterChild(child->Page(), ignored);
  child->UpdateRulers();
  SendMessageW(Handle(), WM_MDIREDRAW, 1, 0);
}

// ---- Dropped files ----

void TfrmMain::WMDropFiles(HDROP drop) {
  if (reinterpret_cast<INT_PTR>(drop) <= 0) return;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  std::vector<std::wstring> paths;
  for (UINT n = 0; n < count; ++n) {
    // A longer name is passed over: cut short, it could name another file.
    const UINT length = DragQueryFileW(drop, n, nullptr, 0);
    if (length == 0 || length > kDroppedPathChars) continue;
    wchar_t path[kDroppedPathChars + 1] = {};
    if (DragQueryFileW(drop, n, path, static_cast<UINT>(std::size(path))) != length) continue;
    paths.emplace_back(path);
  }
  DragFinish(drop);
  DocumentStep step;
  for (const std::wstring& path : paths)
    if (FileExists(path)) OpenFile(OpenCommand::kDropped, path);
}

// ---- The print window ----

// The print window keeps to one at a time and freezes the taskbar's drawing itself. The
// icon's menu, which its modal loop leaves live, could close or engrave the document
// whose seals it holds: it stays shut until the window is gone, on every path, and a
// call refused because a print window is open leaves it shut.
void TfrmMain::ShowPrintWindow(bool quickPreview) {
  TfrmChild* child = ActiveDocument();
  if (child == nullptr) return;
  struct TrayMenuShut {
    TTrayNotify& tray;
    bool allowed;
    explicit TrayMenuShut(TTrayNotify& t) : tray(t), allowed(t.AllowPopup()) {
      tray.SetAllowPopup(false);
    }
    ~TrayMenuShut() { tray.SetAllowPopup(allowed); }
  } shut(*trayNotify_);
  designer::ShowPrintWindow(this, *child, quickPreview, *this);
}

}  // namespace tessaroxa::designer
