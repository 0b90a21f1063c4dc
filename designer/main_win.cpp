#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/module_names_win.h"
#include "controls/foundations_win.h"
#include "ctlpaint/paintvane.h"
#include "designer/burnplug_plugin_win.h"
#include "designer/first_run_win.h"
#include "designer/handed_documents.h"
#include "designer/language_choice.h"
#include "designer/main_form_win.h"
#include "designer/profile_files_win.h"
#include "designer/second_instance_win.h"
#include "designer/start_pack_win.h"
#include "dialogs/formvane.h"
#include "engraveplugin/burnplug.h"
#include "framework/application_win.h"
#include "framework/module_win.h"
#include "framework/services_win.h"
#include "jobcompiler/cmdforge.h"
#include "sealmodel/seal_model_win.h"
#include "sealmodel/text_table.h"

namespace tessaroxa::designer {
namespace {

constexpr int kMaxLongPath = 259;
constexpr DWORD kMaxFullPath = 32768;

std::vector<std::wstring> CommandLineParameters() {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::wstring> parameters;
  for (int i = 1; arguments && i < count; ++i) parameters.emplace_back(arguments[i]);
  if (arguments) LocalFree(arguments);
  return parameters;
}

// The command line's document, made full (a second start hands it to a program with
// another working folder), in its long form when the system gives one. A name the
// program cannot take goes on as it is, to be refused with its box: the system's path
// calls never see it (some hang or overflow their stack on names longer than a path).
std::wstring CommandLineDocumentPath() {
  const std::wstring path = CommandLineDocument(CommandLineParameters());
  if (path.empty() || CheckDocumentPath(path) != PathRefusal::kNone) return path;
  std::vector<wchar_t> full(kMaxFullPath);
  const DWORD fullLength = GetFullPathNameW(path.c_str(), kMaxFullPath, full.data(), nullptr);
  if (fullLength == 0 || fullLength >= kMaxFullPath) return path;
  const std::wstring fullPath(full.data(), fullLength);
  if (CheckDocumentPath(fullPath) != PathRefusal::kNone) return fullPath;
  wchar_t longPath[kMaxLongPath + 1] = {};
  const DWORD length = GetLongPathNameW(fullPath.c_str(), longPath, kMaxLongPath);
  if (length > 0 && length < kMaxLongPath) return longPath;
  return fullPath;
}

// The seal model shows its boxes and unit names in the pack's language.
void FillSealModelTexts(const TextTables& texts) {
  const auto& gui = texts.Table(TextTable::kSystemGui);
  for (size_t n = 0; n < gui.size(); ++n)
    sealmodel::SetUnitText(sealmodel::kSystemGuiSection, static_cast<int>(n), gui[n]);
  const auto& boxes = texts.Table(TextTable::kMessageBox);
  for (size_t n = 0; n < boxes.size(); ++n)
    sealmodel::SetUnitText(sealmodel::kMessageBoxSection, static_cast<int>(n), boxes[n]);
}

void SplashProgress(int index, const std::wstring& text) {
  const auto closes = reinterpret_cast<const wchar_t*>(std::intptr_t{-1});
  UpdateSplash(index == kSplashClose ? closes : text.empty() ? nullptr : text.c_str(), index);
}

// Returns the handed documents the window took but never opened.
std::vector<std::wstring> RunMainWindow(TfrmMain::StartupInputs inputs) {
  framework::Application().SetTitle(kApplicationTitle);
  jobcompiler::CmdforgeExports engraver;
  BurnplugPlugin plugin;
  auto* form = new TfrmMain(nullptr);
  form->OnSplashProgress = SplashProgress;
  form->OnLanguageApplied = FillSealModelTexts;
  form->SetEngraverControl(&engraver);
  form->SetEngravePlugin(&plugin);
  form->FormCreate(inputs);
  form->StartAutomationFromEnvironment();
  framework::Application().SetMainForm(form);
  form->Show();
  form->FormShow();
  framework::Application().Run();
  form->FormDestroy();
  std::vector<std::wstring> unopened = form->Steps().TakeUnopenedDocuments();
  form->AnswerHandOversAsClosing();
  delete form;
  return unopened;
}

std::vector<std::wstring> RunDesigner(UINT instanceMessage) {
  const std::wstring folder = ProgramFolder();
  // Checked before any window joins a system chain, so the fixed message ends nothing
  // half-joined.
  const std::optional<ResolvedPack> pack = StartupLanguagePack(InstalledPacks(folder));
  if (!pack) return {};
  const TextTables texts = LoadTextTables(IniPackSource(pack->file));
  FillSealModelTexts(texts);
  HWND appWindow = framework::Application().Handle();
  // A refused password ends the process inside the call.
  CreatePasswordDlg(appWindow, static_cast<int>(0x80000000u), pack->file.c_str());
  CreateSplash(appWindow, pack->file.c_str());
  return RunMainWindow({folder, pack->file, texts, CommandLineDocumentPath(), instanceMessage});
}

}  // namespace
}  // namespace tessaroxa::designer

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  using namespace tessaroxa;
  UINT instanceMessage = 0;
  // A second start hands its document over and says by its exit code whether it was
  // taken; when the running instance ends instead, this start goes on as the only one.
  if (ApplicationExists(&instanceMessage, designer::kInstanceName)) {
    const int handed = designer::HandToRunningInstance(designer::CommandLineDocumentPath());
    if (handed != designer::kInstanceLeft) return handed;
  }
  // The one place where the program's outside services are set; tests set their own.
  designer::SetShellOpenService(
      [](const std::wstring& address) { ShellExe(nullptr, address.c_str()); });
  tessaroxa::framework::InitializeFramework();
  controls::InitializeControls();
  sealmodel::InitializeSealModel();
  const std::vector<std::wstring> unopened = designer::RunDesigner(instanceMessage);
  sealmodel::FinalizeSealModel();
  controls::FinalizeControls();
  tessaroxa::framework::FinalizeFramework();
  // Taken just before the close began: the next instance opens them once this one has
  // let go of the single-instance name.
  designer::HandOnToNextInstance(unopened);
  return 0;
}
