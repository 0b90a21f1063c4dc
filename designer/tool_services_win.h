// What the Tools, Help, Window and print commands reach outside the main window: the dialogs
// library's modal dialogs and the shell, replaceable so that tests answer them without
// a window that waits for a user; and the property window, which its own code creates
// through a factory it registers here.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "framework/controls_win.h"

namespace tessaroxa::designer {

class TfrmMain;

struct ToolDialogService {
  // The export and send-to-office dialogs over an option word and an angle.
  std::function<bool(HWND owner, DWORD*options, int*angle, const wchar_t*languageFile)>
      createExport, createOffice;
  // The print dialog over the print option word.
  std::function<bool(HWND owner, DWORD* options, const wchar_t* languageFile)> createPrint;
  std::function<void(HWND owner, HICON icon, WORD topic, const wchar_t* caption,
                     const wchar_t* languageFile)>
      createHelp;
  std::function<void(HWND owner, const wchar_t* versionText, const wchar_t* languageFile)>
      createAbout;
  std::function<void(const wchar_t* fileOrAddress)> shellExecute;
};
// Empty members keep the dialogs library's own calls.
void SetToolDialogService(ToolDialogService service);
const ToolDialogService& ToolDialogs();

// The help window opened at `topic` (0-12), captioned with the application's title.
void ShowHelpTopic(HWND owner, int topic, const std::wstring& languageFile);

}  // namespace tessaroxa::designer
