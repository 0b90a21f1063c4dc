// What the print window asks of the main window: its texts, its status bar for the
// time of the preview, the frame hidden and shown, the print options dialog; and the
// status bar's two printer panes, which open the print window and print from it.
#include "ctlpaint/paintvane.h"
#include "designer/main_form_win.h"
#include "designer/main_frame_bars_win.h"
#include "designer/tool_services_win.h"
#include "dialogs/formvane.h"

namespace tessaroxa::designer {

controls::TQelUnicodeStatusBar* TfrmMain::LendStatusBar() { return bars_ ? bars_->sBar : nullptr; }

void TfrmMain::ReturnStatusBar(controls::TQelUnicodeStatusBar& bar) {
  bar.SetParent(this);
  bar.SetAlign(framework::TAlign::Bottom);
  bar.SetVisible(Checked("ViewStatusBar"));
}

void TfrmMain::ShowFrameWindows(bool show, bool alsoMainForm) {
  ShowFloatingWindows(show, alsoMainForm);
}

void TfrmMain::LockTaskbarDrawing(int lock) { LockShellTrayWndUpdate(lock); }

// Owned by the print window, which the main window's own commands would leave usable.
void TfrmMain::ShowAboutBox(HWND owner) {
  const std::wstring version =
      bars_ ? bars_->sBar->InfoText(controls::TStatusText::Brandmint) : std::wstring();
  ToolDialogs().createAbout(owner, version.c_str(), languageFile_.c_str());
}

void TfrmMain::ShowHelpPage(HWND owner, int topic) { ShowHelpTopic(owner, topic, languageFile_); }

// The print layout's printer pane shows only while the print window has the bar.
void TfrmMain::StatusBarPrintNow() {
  if (!bars_) return;
  if (auto* print = dynamic_cast<TfrmPrint*>(bars_->sBar->Parent())) print->FilePrintExecute();
}

bool TfrmMain::PrintOptionsDialog(HWND owner, std::uint32_t& options) {
  DWORD word = options;
  if (!ToolDialogs().createPrint(owner, &word, languageFile_.c_str())) return false;
  options = word;
  return true;
}

}  // namespace tessaroxa::designer
