// The engraving plug-in's calls as the main window makes them, and the device picture of
// the notification icon. The program binds Burnplug and Brandmint; tests bind a fake
// that records the calls.
#pragma once

#include <windows.h>

namespace tessaroxa::designer {

class EngravePlugin {
 public:
  virtual ~EngravePlugin() = default;
  virtual void Initialize(bool applyOrigin, bool reload) = 0;
  virtual int WorkDpi() = 0;
  // Takes both bitmaps over, whatever happens inside: the caller never deletes them.
  virtual int EngraveDialog(HWND host, HBITMAP preview, HBITMAP work, const wchar_t* title,
                            const wchar_t* languageFile, int fileMode) = 0;
  virtual bool SettingDialog(HWND host, const wchar_t* languageFile) = 0;
  virtual void LoadLaserPathFile(HWND host, const wchar_t* dialogTitle) = 0;
  // Writes the plug-in's device options, as at exit.
  virtual void SaveParams() = 0;
  // A new icon the caller owns, or null.
  virtual HICON DeviceIcon() = 0;
};

}  // namespace tessaroxa::designer
