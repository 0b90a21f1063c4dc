// The Engrave menu's commands, the notification icon's double click, and the device
// status the job compiler reports: balloon texts, the icon, and the job commands' states.
#include "designer/main_form_win.h"

#include "designer/child_form_win.h"

#include "common/gdi_holders_win.h"
#include "common/path_parts.h"
#include "controls/foundations_win.h"
#include "controls/status_bar_win.h"
#include "controls/text_routines.h"
#include "designer/engrave_status.h"
#include "designer/file_command_scopes_win.h"
#include "designer/main_frame_bars_win.h"
#include "designer/plugin_install_win.h"
#include "designer/sound_service_win.h"
#include "designer/tray_notify_win.h"
#include "designer/write_failure_win.h"
#include "engraveplugin/burnplug.h"
#include "framework/application_win.h"
#include "framework/dialogs_win.h"
#include "framework/ini_file_win.h"
#include "jobcompiler/status_report.h"
#include "jobcompiler/system_params.h"
#include "sealmodel/draw_panel_win.h"
#include "sealmodel/message_boxes_win.h"
#include "sealmodel/seal_messages.h"
#include "sealmodel/seal_model_win.h"

namespace tessaroxa::designer {

using namespace jobcompiler;

namespace {

constexpr int kColourOutput = 1;
constexpr int kMonochromeOutput = 2;
constexpr wchar_t kPluginFilter[] = L"Engrave driver plug-in(*.dll)|*.dll";
constexpr wchar_t kPluginFolder[] = L"Engrave Plugins\\";
constexpr wchar_t kPluginList[] = L"EngravePlugins.ini";
constexpr wchar_t kMakersSection[] = L"Manufacturers";
constexpr wchar_t kPluginSection[] = L"PLUGIN_LIST";
constexpr wchar_t kEndSound[] = L"End.wav";

// Two names of one file: compared by their full paths, case-insensitively.
bool SameFile(const std::wstring& a, const std::wstring& b) {
  wchar_t fullA[MAX_PATH] = {}, fullB[MAX_PATH] = {};
  if (!GetFullPathNameW(a.c_str(), MAX_PATH, fullA, nullptr) ||
      !GetFullPathNameW(b.c_str(), MAX_PATH, fullB, nullptr))
    return false;
  return CompareStringOrdinal(fullA, -1, fullB, -1, TRUE) == CSTR_EQUAL;
}

bool IsOpenDocument(const TfrmMain& form, const framework::TCustomForm* document) {
  for (int i = 0; i < form.MDIChildCount(); ++i)
    if (form.MDIChildren(i) == document) return true;
  return false;
}

// What an engrave command takes from the frame and always puts back, on every path:
// the icon's menu and double click, and the floating windows.
class EngraveWindowsAside {
 public:
  explicit EngraveWindowsAside(TfrmMain& form) : form_(form) {
    form_.TrayNotify()->SetAllowPopup(false);
    form_.ShowFloatingWindows(false, false);
  }
  ~EngraveWindowsAside() {
    form_.ShowFloatingWindows(true, false);
    form_.TrayNotify()->SetAllowPopup(true);
    form_.TrayNotify()->SetDblClkEnable(true);
  }
  EngraveWindowsAside(const EngraveWindowsAside&) = delete;
  EngraveWindowsAside& operator=(const EngraveWindowsAside&) = delete;

 private:
  TfrmMain& form_;
};

}  // namespace

void TfrmMain::EngraveCommand(const CommandSpec& command) { AtnEngraveExecute(command.tag); }

void TfrmMain::AtnEngraveExecute(int tag) {
  switch (tag) {
    case 0:
      return EngraveSelection();
    case 1:
      return EngraveAnyFile();
    case 2:
      if (plugin_) plugin_->LoadLaserPathFile(Handle(), CommandTitle("AtnLoadEgv").c_str());
      return;
    case 3:
      return AskAndSet(Entry(TextTable::kMessageBox, 23), spClearJobs, 0);
    case 4:
      return SetParam(Query(gqJobRunning) != 0 ? spPauseResume : spStartNextJob, 0);
    case 5:
      return AskAndSet(Entry(TextTable::kMessageBox, 21), spStop, 0);
    case 6:
      if (plugin_) plugin_->Initialize(true, false);
      return;
    case 7:
      return SetParam(spUnlockMotors, 0);
    case 8:
      return EngraverSettingDialog();
    case 9:
      return SetParam(spAutoUnlockMoto, Checked("AutoUnlock") ? 1 : 0);
    case 10:
      return InstallEngravePlugin();
    default:
      return;
  }
}

std::intptr_t TfrmMain::Query(std::int32_t code) const {
  return engraver_ ? engraver_->Get(code) : 0;
}

void TfrmMain::SetParam(std::int32_t code, std::intptr_t value) {
  if (engraver_) engraver_->Set(code, value);
}

void TfrmMain::AskAndSet(int boxEntry, std::int32_t code, std::intptr_t value) {
  trayNotify_->SetAllowPopup(false);
  const std::wstring text =
      controls::ExpandLineBreaks(texts_.At(TextTable::kMessageBox, boxEntry), 2);
  if (sealmodel::MsgBoxYesNo(Handle(), text) == IDYES) SetParam(code, value);
  trayNotify_->SetAllowPopup(true);
}

// The selected seals go to the plug-in as two pictures: a colour preview at one and a
// half times the screen's resolution, and the 1-bit work picture at the engraver's.
void TfrmMain::EngraveSelection() {
  TfrmChild* child = ActiveDocument();
  const framework::TCustomForm* const document = child;
  sealmodel::TQelDrawPanel* page = child ? child->Page() : nullptr;
  if (!plugin_ || !page || !page->Enabled() || page->SelectedCount() == 0) return;
  page->SetEnabled(false);
  {
    EngraveWindowsAside aside(*this);
    framework::TWaitCursor wait(controls::curWait);
    OwnedGdi<HBITMAP> preview(page->RenderSelection(true, false, false, kColourOutput,
                                                    sealmodel::GScreenDpi * 3 / 2, 0, 0, 0));
    OwnedGdi<HBITMAP> work(
        page->RenderSelection(true, true, false, kMonochromeOutput, plugin_->WorkDpi(), 0, 0, 0));
    // A page too large to render opens nothing; the picture that was made goes. The
    // dialog takes both pictures over.
    if (preview && work) {
      framework::Application().ProcessMessages();
      plugin_->EngraveDialog(Handle(), preview.release(), work.release(), kApplicationTitle,
                             languageFile_.c_str(), 0);
    }
  }
  // The document may have closed while the dialog ran, or another become active; a page
  // still open is given back whichever is active.
  if (IsOpenDocument(*this, document)) page->SetEnabled(!Checked("LockPage"));
}

void TfrmMain::EngraveAnyFile() {
  if (!plugin_) return;
  EngraveWindowsAside aside(*this);
  framework::Application().ProcessMessages();
  plugin_->EngraveDialog(Handle(), nullptr, nullptr, kApplicationTitle, languageFile_.c_str(), -1);
}

void TfrmMain::EngraverSettingDialog() {
  if (!plugin_) return;
  EngraveWindowsAside aside(*this);
  framework::Application().ProcessMessages();
  plugin_->SettingDialog(Handle(), languageFile_.c_str());
}

// A plug-in comes with a description file of the same name (".ini") that names its
// maker; both are copied into the plug-in folder and listed there.
void TfrmMain::InstallEngravePlugin() {
  framework::TOpenDialog dialog;
  dialog.title = CommandTitle("InstallPlugs");
  dialog.filter = kPluginFilter;
  const bool chosen = dialog.Execute(Handle());
  RepaintClient();
  if (!chosen || !FileExists(dialog.fileName)) return;
  const std::wstring library = dialog.fileName;
  const std::wstring description =
      library.substr(0, library.size() - PathExtension(library).size()) + L".ini";
  const std::wstring maker =
      FileExists(description)
          ? framework::TIniFile(description).ReadString(kMakersSection, L"name", L"")
          : L"";
  if (maker.empty()) {
    sealmodel::MsgBoxWarning(
        Handle(), controls::ExpandLineBreaks(
                      texts_.At(TextTable::kMessageBox, Entry(TextTable::kMessageBox, 17)), 2));
    return;
  }
  const std::wstring folder = programFolder_ + kPluginFolder;
  CreateDirectoryW(folder.c_str(), nullptr);
  std::wstring listedLibrary = library;
  // A plug-in chosen inside the folder is already in place. Nothing is listed, nor
  // reported installed, that is not in the folder.
  if (!SameFile(description, folder + std::wstring(PathFileName(description)))) {
    const PlacedPlugin placed = PlaceEngravePlugin(library, description, folder);
    if (!placed.placed) return ShowWriteFailure(Handle(), placed.library, placed.error);
    listedLibrary = placed.library;
  }
  framework::TIniFile list(folder + kPluginList);
  const std::int64_t count = list.ReadInteger(kMakersSection, L"0", 0) + 1;
  const std::wstring key = std::to_wstring(count);
  list.WriteInteger(kMakersSection, L"0", count);
  list.WriteString(kPluginSection, key,
                   controls::RemoveFileExt(std::wstring(PathFileName(listedLibrary))));
  list.WriteString(kMakersSection, key, maker);
  sealmodel::MsgBoxInfo(
      Handle(), controls::ExpandLineBreaks(
                    texts_.At(TextTable::kMessageBox, Entry(TextTable::kMessageBox, 18)), 2));
}

void TfrmMain::TrayNotifyDblClick() {
  if (Query(gqJobRunning) != 0) return SetParam(spPauseResume, 0);
  // An engraving dialog or question is open (it forbade the menu): a second dialog
  // inside its loop would give the menu back, on closing, while the first still runs.
  if (!trayNotify_->AllowPopup()) return;
  trayNotify_->SetDblClkEnable(false);
  TfrmChild* child = ActiveDocument();
  const bool hasSeal = child && child->Page()->CurrentSeal() != nullptr;
  RunNamed(hasSeal ? "AtnEngrave" : "AtnEngraveAny");
  trayNotify_->SetDblClkEnable(true);
}

PauseCaptions TfrmMain::GPauseCaptions() const {
  return SplitPauseCaptions(
      texts_.At(TextTable::kMainForm, FindCommand("AtnPause")->captionEntry));
}

void TfrmMain::UpdateEngraveActions() {
  const std::intptr_t jobs = Query(gqJobCount);
  const bool running = Query(gqJobRunning) != 0;
  const EngraveActionStates states = EngraveActionStatesOf(jobs, running, Query(gqDeviceOpen) != 0);
  ActionByName("AtnTasksClear")->SetEnabled(states.tasksClear);
  ActionByName("AtnPause")->SetEnabled(states.pause);
  ActionByName("AtnStop")->SetEnabled(states.stop);
  ActionByName("AtnReset")->SetEnabled(states.reset);
  ActionByName("AtnRelease")->SetEnabled(states.release);
  framework::TAction* pause = ActionByName("AtnPause");
  const bool paused = running && Query(gqPaused) != 0;
  const PauseFace face = PauseFaceOf(GPauseCaptions(), jobs, running, paused, pause->ImageIndex());
  pause->SetImageIndex(face.image);
  if (face.caption) {
    pause->SetCaption(*face.caption);
    pause->SetHint(controls::CleanCaption(*face.caption));
  }
}

void TfrmMain::EngraverStatus(std::int32_t kind, std::intptr_t value) {
  const StatusTexts& texts = texts_.Table(TextTable::kEngraverStatus);
  // While closing for a job the close wait takes the reports that end it; the device's
  // own text still shows, but nothing starts on a device that arrives then.
  const bool closing = ClosingForJob();
  if (kind == eskDevice) {
    const DeviceDisplay device = DeviceStatusDisplay(texts, value != 0, trayNotify_->Visible());
    if (device.showIcon && !closing) {
      if (plugin_) trayNotify_->SetIcon(plugin_->DeviceIcon());
      trayNotify_->SetVisible(true);
    }
    trayNotify_->SetInfo(device.info);
    noJobReports_.Shown(kind, device.info);
    if (device.pushSettings && !closing && plugin_) plugin_->Initialize(false, false);
    trayNotify_->SetBalloon(true);
    return;
  }
  if (closing) return;
  if (noJobReports_.Swallow(kind, value)) {
    if (!noJobReports_.EngraverText().empty()) trayNotify_->SetInfo(noJobReports_.EngraverText());
    return;
  }
  if (kind == eskNoJob) return SayWhyNoJob(value);
  // The sender's name lives until this handler returns: it is copied here.
  std::wstring fileName;
  if (kind == eskFileWritten && value != 0) fileName = reinterpret_cast<const wchar_t*>(value);
  const StatusDisplay display = StatusDisplayOf(texts, kind, value, fileName);
  if (display.processMessages) framework::Application().ProcessMessages();
  if (display.info) {
    trayNotify_->SetInfo(*display.info);
    noJobReports_.Shown(kind, *display.info);
  }
  if (display.playEndSound) PlaySoundFile(programFolder_ + kEndSound);
  if (display.balloon) trayNotify_->SetBalloon(true);
}

void TfrmMain::SayWhyNoJob(std::intptr_t reason) {
  const std::optional<NoJobBox> box = NoJobBoxOf(reason);
  if (!box) return;
  std::wstring text = texts_.At(TextTable::kMessageBox, box->text);
  if (box->reason) text += L"|" + texts_.At(TextTable::kMessageBox, *box->reason);
  trayNotify_->SetAllowPopup(false);
  sealmodel::MsgBoxError(Handle(), controls::ExpandLineBreaks(text, 2));
  trayNotify_->SetAllowPopup(true);
}

void TfrmMain::HideTrayIcon() { trayNotify_->SetVisible(false); }

// The plug-in asks for the selection again at the resolution it names; the picture it
// gets is its own.
LRESULT TfrmMain::WMRenderForEngrave(WPARAM bitmapVariable, LPARAM dpi) {
  auto* variable = reinterpret_cast<HBITMAP*>(bitmapVariable);
  if (variable == nullptr) return 0;
  *variable = nullptr;
  TfrmChild* child = ActiveDocument();
  if (!child || dpi <= 0 || child->Page()->SelectedCount() == 0) return 0;
  *variable = child->Page()->RenderSelection(true, true, false, kMonochromeOutput,
                                             static_cast<int>(dpi), 0, 0, 0);
  return 0;
}

bool TfrmMain::EngraveMessage(framework::TMessage& message) {
  if (message.msg == WM_RENDER_FOR_ENGRAVE) {
    message.result = WMRenderForEngrave(message.wParam, message.lParam);
    return true;
  }
  if (message.msg == sealmodel::WM_STATUS_PROGRESS) {
    // The status bar may sit in the print window by now; it answers wherever it is.
    message.result =
        bars_ && bars_->sBar && bars_->sBar->HandleAllocated()
            ? SendMessageW(bars_->sBar->Handle(), message.msg, message.wParam, message.lParam)
            : 0;
    return true;
  }
  return false;
}

// The job compiler's dialog texts follow the language: its retry box and next-job
// question.
void TfrmMain::PassDialogTexts(const TextTables& texts) {
  const auto& table = texts.Table(TextTable::kEngraverStatus);
  if (table.size() > 19)
    SetParam(spDialogTexts, reinterpret_cast<std::intptr_t>(table[19].c_str()));
}

}  // namespace tessaroxa::designer
