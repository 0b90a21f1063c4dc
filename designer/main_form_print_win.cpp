// What the print window asks of the main window: its texts, its status bar for the
// time of the preview, the frame hidden and shown, the print options dialog.
#include "ctlpaint/paintvane.h"
#include "designer/main_form_win.h"
#include "designer/main_frame_bars_win.h"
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

// Owned by the main window: the about box and the help pages come with their commands.
void TfrmMain::ShowAboutBox(HWND) { RunNamed("HelpAbout"); }
void TfrmMain::ShowHelpPage(HWND, int) {}

bool TfrmMain::PrintOptionsDialog(HWND owner, std::uint32_t& options) {
  DWORD word = options;
  if (!CreatePrintDlg(owner, &word, languageFile_.c_str())) return false;
  options = word;
  return true;
}

}  // namespace tessaroxa::designer
