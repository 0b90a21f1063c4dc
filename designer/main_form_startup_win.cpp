// The main window's creation and destruction in their fixed order, its idle handler,
// and the end of the session. Splash progress texts mark each stage.
#include "designer/main_form_win.h"
#include "designer/tray_notify_win.h"

#include "framework/application_win.h"
#include "jobcompiler/system_params.h"

namespace tessaroxa::designer {

void TfrmMain::Splash(int index, const std::wstring& text) {
  if (OnSplashProgress) OnSplashProgress(index, text);
}

void TfrmMain::FormCreate(const StartupInputs& inputs) {
  steps_.FormCreated();
  Splash(1);
  InstallSubclasses(inputs.instanceMessage);
  // The disabled pictures were made with the bars.
  Splash(2);
  Splash(3);
  framework::Application().OnIdle = [this](bool&) { AppIdle(); };
  framework::Application().OnActivate = [this] { ApplicationActivate(); };
  framework::Application().OnDeactivate = [this] { ApplicationDeactivate(); };
  SetFont(framework::Screen().IconFont());
  SetText(kApplicationTitle);
  DragAcceptFiles(Handle(), TRUE);
  TrayNotify()->SetWindow(Handle());
  JoinClipboardChain();
  steps_.TakeCommandLineDocument(inputs.commandLineDocument);
  LoadRunOptions(inputs.programFolder);
  InitLanguages(inputs.programFolder, inputs.packFile, inputs.texts, languageSetting_);
  Splash(10);
  LinkToEngraver();
}

void TfrmMain::LinkToEngraver() {
  if (engraver_)
    engraver_->Set(jobcompiler::spHostWindow, reinterpret_cast<std::intptr_t>(Handle()));
}

// What every end writes: the plug-in's device options first, then the settings file
// with the recent files.
void TfrmMain::SaveSettings() {
  if (plugin_) plugin_->SaveParams();
  SaveRunOptions();
}

// The session ends only as File > Exit would end the program: every modified document
// asked, and a Cancel or a save that failed keeps it going. When it ends, the process
// goes without the normal exit, so its settings are written now.
LRESULT TfrmMain::QueryEndSession() { return CloseQuery() ? TRUE : FALSE; }

void TfrmMain::EndSession(bool ending) {
  if (ending) SaveSettings();
}

// The frame follows the active document; the start-up steps run once; the engrave
// actions follow the device.
void TfrmMain::AppIdle() {
  FrameIdle();
  steps_.Idle();
  UpdateEngraveActions();
}

void TfrmMain::FormDestroy() {
  framework::Application().OnIdle = nullptr;
  framework::Application().OnActivate = nullptr;
  framework::Application().OnDeactivate = nullptr;
  framework::Application().OnMessageRefused = nullptr;
  SaveSettings();
  if (fontsLoaded_) LoadPrivateFonts(false);
  LeaveClipboardChain();
  RemoveSubclasses();
  if (wallpaper_) DeleteObject(wallpaper_);
  wallpaper_ = nullptr;
}

}  // namespace tessaroxa::designer
