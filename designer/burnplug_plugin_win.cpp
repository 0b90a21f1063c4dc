/*
 * Implements the EngravePlugin interface by passing each call unchanged to the Burnplug library's
 * exported functions; the device icon comes from the Brandmint resource library, cast to an icon
 * handle.
 */
#include "designer/burnplug_plugin_win.h"

#include "engraveplugin/burnplug.h"
#include "resourcelibs/brandmint/brandmint.h"

namespace tessaroxa::designer {

void BurnplugPlugin::Initialize(bool applyOrigin, bool reload) {
  BurnpluggerInitialize(applyOrigin, reload);
}

int BurnplugPlugin::WorkDpi() { return GetWorkDPI(); }

int BurnplugPlugin::EngraveDialog(HWND host, HBITMAP preview, HBITMAP work, const wchar_t* title,
                                  const wchar_t* languageFile, int fileMode) {
  return CreateEngraveDlg(host, preview, work, title, languageFile, fileMode);
}

bool BurnplugPlugin::SettingDialog(HWND host, const wchar_t* languageFile) {
  return CreateEgvSettingDlg(host, languageFile);
}

// The body qualifies the call with :: so it reaches the library's free function of the same name
// instead of recursing into this member.
void BurnplugPlugin::LoadLaserPathFile(HWND host, const wchar_t* dialogTitle) {
  ::LoadLaserPathFile(host, dialogTitle);
}

void BurnplugPlugin::SaveParams() { BurnpluggerSaveParams(); }

HICON BurnplugPlugin::DeviceIcon() { return static_cast<HICON>(GetBrandmint(kTrayIcon)); }

}  // namespace tessaroxa::designer
