// The main window's creation and destruction in their fixed order, and its idle
// handler. Splash progress texts mark each stage.
#include "designer/main_form_win.h"

#include "framework/application_win.h"
#include "jobcompiler/system_params.h"

namespace tessaroxa::designer {

void TfrmMain::Splash(int index) {
  if (OnSplashProgress) OnSplashProgress(index);
}

void TfrmMain::FormCreate(const StartupInputs& inputs) {
  steps_.FormCreated();
  Splash(1);
  InstallSubclasses(inputs.instance_message);
  // The disabled-image list comes here with the bars.
  Splash(2);
  Splash(3);
  framework::Application().OnIdle = [this](bool&) { AppIdle(); };
  SetFont(framework::Screen().IconFont());
  SetText(kApplicationTitle);
  DragAcceptFiles(Handle(), TRUE);
  JoinClipboardChain();
  steps_.SetPendingDocument(inputs.command_line_document);
  LoadRunOptions(inputs.program_folder);
  InitLanguages(inputs.program_folder, inputs.pack_file, inputs.texts, languageSetting_);
  Splash(10);
  LinkToEngraver();
}

void TfrmMain::LinkToEngraver() {
  if (engraver_)
    engraver_->Set(jobcompiler::spHostWindow, reinterpret_cast<std::intptr_t>(Handle()));
}

// Steps 1-3 (the system bar, the key lamps, the status bar's values) come with the
// bars; the start-up steps run once, the engrave actions follow the device.
void TfrmMain::AppIdle() {
  RunIdleSteps();
  UpdateEngraveActions();
}

void TfrmMain::FormDestroy() {
  if (framework::Application().OnIdle) framework::Application().OnIdle = nullptr;
  SaveRunOptions();
  LeaveClipboardChain();
  RemoveSubclasses();
  if (wallpaper_) DeleteObject(wallpaper_);
  wallpaper_ = nullptr;
}

// Dropped documents open with their part; the drop is always released.
void TfrmMain::DropFiles(HDROP drop) {
  if (drop) DragFinish(drop);
}

}  // namespace tessaroxa::designer
