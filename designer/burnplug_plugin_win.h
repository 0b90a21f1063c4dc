// The main window's engraving plug-in in the program: Burnplug's exports, and the
// notification icon's picture from Brandmint.
#pragma once

#include "designer/engrave_plugin.h"

namespace tessaroxa::designer {

class BurnplugPlugin : public EngravePlugin {
 public:
  void Initialize(bool applyOrigin, bool reload) override;
  int WorkDpi() override;
  int EngraveDialog(HWND host, HBITMAP preview, HBITMAP work, const wchar_t* title,
                    const wchar_t* languageFile, int fileMode) override;
  bool SettingDialog(HWND host, const wchar_t* languageFile) override;
  void LoadLaserPathFile(HWND host, const wchar_t* dialogTitle) override;
  void SaveParams() override;
  HICON DeviceIcon() override;
};

}  // namespace tessaroxa::designer
