// Opening the engrave dialog as the export does, over any settings record and compiler:
// progress to the host, the dialog made, given its bitmaps and texts, laid out, loaded,
// shown modally, the job started after OK, and the dialog freed.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "engraveplugin/engraver_settings.h"
#include "jobcompiler/system_params.h"

namespace tessaroxa::engraveplugin {

class TfrmEngrave;

struct EngraveDialogRequest {
  HWND Host = nullptr;
  // Both are the dialog's from the call on, whatever happens.
  HBITMAP Preview = nullptr;
  HBITMAP Work = nullptr;
  std::wstring Title;
  std::wstring LanguageFile;
  bool FileMode = false;
};

// −1 when the dialog closed with its engrave button (the job has been started), else 0.
// `prepared`, when given, sees the dialog once it is loaded and before it is shown.
int RunEngraveDialog(const EngraveDialogRequest& request, TEngraverSettings& record,
                     jobcompiler::ControlSurface& compiler,
                     const std::function<void(TfrmEngrave&)>& prepared = {});

// The laser-path file question, owned by `host`; the chosen file is run by the compiler.
void RunLaserPathFile(HWND host, const std::wstring& dialog_title,
                      jobcompiler::ControlSurface& compiler);

// Registers the plotter-file picture class for "PLT", once; the plug-in unregisters it
// when it is unloaded.
void RegisterHpglPictureFormat();
void UnregisterHpglPictureFormat();

}  // namespace tessaroxa::engraveplugin
