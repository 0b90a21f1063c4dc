// The engrave dialog's exports. No exception leaves them.
#include "common/export_guard.h"
#include "engraveplugin/burnplug.h"
#include "engraveplugin/engrave_dialog_win.h"
#include "engraveplugin/plugin_state_win.h"

using namespace tessaroxa::engraveplugin;

extern "C" int WINAPI CreateEngraveDlg(HWND host, HBITMAP preview, HBITMAP work,
                                       const wchar_t* title, const wchar_t* language_file,
                                       int file_mode) {
  const int answer = tessaroxa::Guarded([&] {
    InitializeSettings(false, false);
    EngraveDialogRequest request;
    request.Host = host;
    request.Title = title != nullptr ? title : L"";
    request.LanguageFile = language_file != nullptr ? language_file : L"";
    request.FileMode = file_mode != 0;
    request.Preview = preview;
    request.Work = work;
    preview = work = nullptr;  // RunEngraveDialog deletes them on every path
    return RunEngraveDialog(request, Plugin().Settings(), Compiler());
  });
  // Still set only when it failed before the bitmaps were handed on: then they are ours
  // to delete.
  if (preview != nullptr) DeleteObject(preview);
  if (work != nullptr && work != preview) DeleteObject(work);
  return answer;
}

extern "C" void WINAPI LoadLaserPathFile(HWND host, const wchar_t* dialog_title) {
  tessaroxa::Guarded([&] {
    InitializeSettings(false, false);
    RunLaserPathFile(host, dialog_title != nullptr ? dialog_title : L"", Compiler());
  });
}
