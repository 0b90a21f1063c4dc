// The settings file on the main window: read once while the window is created, written
// once at exit. The options live as the check marks of their commands and in the seal
// model's drawing settings.
#include <algorithm>

#include "designer/first_run_win.h"
#include "designer/main_form_win.h"
#include "designer/profile_files_win.h"
#include "designer/run_options.h"
#include "dialogs/formvane.h"
#include "jobcompiler/system_params.h"
#include "sealmodel/seal_model_win.h"

namespace tessaroxa::designer {

bool TfrmMain::Checked(std::string_view command) const {
  const framework::TAction* action = ActionByName(command);
  return action && action->Checked();
}

void TfrmMain::ApplyDrawQuality(int quality) {
  sealmodel::GDrawQuality = static_cast<std::uint32_t>(quality);
  sealmodel::GAntiAliased = IsAntiAliased(quality);
  const QualityChecks checks = ChecksForQuality(quality);
  // The unchecked ones first: checking one of the group unchecks the others.
  const std::pair<std::string_view, bool> marks[] = {{"ClassicQuality", checks.classic},
                                                     {"LowQuality", checks.low},
                                                     {"NormalQuality", checks.normal},
                                                     {"HighQuality", checks.high}};
  for (bool on : {false, true})
    for (const auto& [name, checked] : marks)
      if (checked == on) ActionByName(name)->SetChecked(checked);
}

void TfrmMain::LoadRunOptions(const std::wstring& programFolder) {
  Splash(4);
  programFolder_ = programFolder;
  const MakerContact maker = ReadMakerContact(IniSettingsStore(programFolder + kMakerFile));
  SetMakerContact(maker);
  // Before the file exists, so only the first start opens it.
  OpenFirstRunPage(programFolder, maker.homePage);
  IniSettingsStore store(programFolder + kRunOptionsFile);
  const RunOptions options = designer::LoadRunOptions(store);
  // An empty or unreadable wallpaper leaves the default background.
  LoadAppBkground(options.wallpaper.c_str(), &wallpaper_);
  languageSetting_ = options.languagePack;
  ApplyDrawQuality(options.drawQuality);
  for (size_t i = 0; i < kBoolOptions.size(); ++i)
    ActionByName(kBoolOptions[i].command)->SetChecked(options.checks[i]);
  sealmodel::GDragDropDisplay = Checked("DragMode");
  sealmodel::GInternalDrag = Checked("InterDrag");
  sealmodel::GSaveWithThumbnail = Checked("FileThumbnail");
  LoadRecentFiles(store);
  if (engraver_) engraver_->Set(jobcompiler::spAutoUnlockMoto, Checked("AutoUnlock") ? 1 : 0);
}

void TfrmMain::SaveRunOptions() {
  IniSettingsStore store(programFolder_ + kRunOptionsFile);
  SavedState state;
  state.automaticLanguage = Checked("DefLang");
  state.languageFile = languageFile_;
  state.classicChecked = Checked("ClassicQuality");
  state.drawQuality = static_cast<int>(sealmodel::GDrawQuality);
  for (size_t i = 0; i < kBoolOptions.size(); ++i)
    state.checks[i] = Checked(kBoolOptions[i].command);
  designer::SaveRunOptions(state, store);
  SaveRecentFiles(store);
}

}  // namespace tessaroxa::designer
