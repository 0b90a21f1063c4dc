/*
 * Holds one process-wide set of dialog and shell calls. SetToolDialogService fills each empty
 * member with the dialogs library's own call, so commands reach every dialog through
 * ToolDialogs(), and tests may replace any member before that.
 */
#include "designer/tool_services_win.h"

#include "dialogs/formvane.h"
#include "framework/application_win.h"

namespace tessaroxa::designer {

namespace {

ToolDialogService gToolDialogs;

ToolDialogService WithDefaults(ToolDialogService service) {
  if (!service.createExport) service.createExport = CreateExport;
  if (!service.createOffice) service.createOffice = CreateOffice;
  if (!service.createPrint) service.createPrint = CreatePrintDlg;
  if (!service.createHelp) service.createHelp = CreateHelpDlg;
  if (!service.createAbout)
    service.createAbout = [](HWND owner, const wchar_t* version, const wchar_t* language) {
      CreateAboutBox(owner, L"", version, 1, language);
    };
  if (!service.shellExecute)
    service.shellExecute = [](const wchar_t* address) { ShellExe(nullptr, address); };
  return service;
}

}  // namespace

void SetToolDialogService(ToolDialogService service) {
  gToolDialogs = WithDefaults(std::move(service));
}

const ToolDialogService& ToolDialogs() {
  // An empty createExport only occurs when no service was ever set, since WithDefaults always
  // fills it; the first reader then gets every library default.
  if (!gToolDialogs.createExport) gToolDialogs = WithDefaults({});
  return gToolDialogs;
}

void ShowHelpTopic(HWND owner, int topic, const std::wstring& languageFile) {
  HICON icon =
      reinterpret_cast<HICON>(GetClassLongPtrW(framework::Application().Handle(), GCLP_HICON));
  // A window class without an icon of its own falls back to the system's application icon for the
  // help window.
  if (icon == nullptr) icon = LoadIconW(nullptr, IDI_APPLICATION);
  ToolDialogs().createHelp(owner, icon, static_cast<WORD>(topic),
                           framework::Application().Title().c_str(), languageFile.c_str());
}

}  // namespace tessaroxa::designer
