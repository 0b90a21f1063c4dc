// Installing a language pack from anywhere: a complete pack is copied into
// "Languages\" (under a free name when its own is taken), listed and used.
#include "controls/foundations_win.h"
#include "controls/text_routines.h"
#include "designer/main_form_win.h"
#include "designer/profile_files_win.h"
#include "framework/dialogs_win.h"
#include "framework/services_win.h"

namespace tessaroxa::designer {

namespace {

constexpr wchar_t kPackFilter[] = L"Language Pack Files(*.ini)|*.ini";

}  // namespace

void TfrmMain::InstallLanguagePack() {
  framework::TOpenDialog dialog;
  dialog.title = controls::CleanCaption(ActionByName("GetLanguage")->Caption());
  dialog.filter = kPackFilter;
  if (!dialog.Execute(Handle())) return;
  const HWND owner = Handle();
  const std::wstring chosen = dialog.fileName;
  if (!IsPackComplete(IniPackSource(chosen))) {
    framework::ShowPrompt(owner,
                          texts_.At(TextTable::kMessageBox, Entry(TextTable::kMessageBox, 10)),
                          kApplicationTitle, MB_OK | MB_ICONWARNING);
    return;
  }
  std::wstring copy;
  if (!controls::CopyFileUnique(chosen, InstalledPacks(programFolder_).LanguagesFolder(), copy)) {
    // Nothing is listed that is not in the folder.
    framework::ShowPrompt(
        owner,
        controls::ExpandLineBreaks(
            texts_.At(TextTable::kMessageBox, Entry(TextTable::kMessageBox, 12)), 2),
        kApplicationTitle, MB_OK | MB_ICONERROR);
    return;
  }
  framework::TAction* action = AddLanguageAction(copy);
  if (action && action->Enabled()) SwitchLanguage(action, copy);
}

}  // namespace tessaroxa::designer
