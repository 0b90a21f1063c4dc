// The exports of the start-up password dialog, the splash window, the about box and the
// help window. Nothing thrown crosses the library's edge.
#include <windows.h>

#include "common/export_guard.h"
#include "dialogs/about_box_win.h"
#include "dialogs/dialog_frames_win.h"
#include "dialogs/formvane.h"
#include "dialogs/help_window_win.h"
#include "dialogs/password_check.h"
#include "dialogs/password_form_win.h"
#include "dialogs/splash_form_win.h"
#include "dialogs/startup_store_win.h"

namespace {

std::wstring TextOrEmpty(const wchar_t* text) { return text != nullptr ? text : L""; }

}  // namespace

using namespace tessaroxa::dialogs;

extern "C" bool WINAPI CreatePasswordDlg(HWND owner, int mode, const wchar_t* languageFile) {
  const auto word = static_cast<std::uint32_t>(mode);
  const bool accepted = tessaroxa::Guarded([&] {
    InitializeDialogs();
    FileDigestStore store(StartupDigestPath());
    PasswordCheck check(word, store, SystemPasswordDigester());
    if (check.AcceptsWithoutDialog()) return true;
    if (check.StartupCheck() && owner != nullptr) {
      // The program's window leaves the taskbar while the dialog stands for it.
      SetWindowLongPtrW(owner, GWL_EXSTYLE,
                        GetWindowLongPtrW(owner, GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
    }
    TDialogOwnerBinding binding(owner);
    auto form = NewPasswordForm(check, TextOrEmpty(languageFile));
    return form->ShowModal() == tessaroxa::framework::mrOk;
  });
  // A refused start ends the program at once, as if it had never started.
  if ((word & kStartupCheck) != 0 && !accepted) ExitProcess(0);
  return accepted;
}

extern "C" void WINAPI CreateSplash(HWND appWindow, const wchar_t* languageFile) {
  tessaroxa::Guarded([&] {
    InitializeDialogs();
    OpenSplash(appWindow, TextOrEmpty(languageFile));
  });
}

extern "C" void WINAPI UpdateSplash(const wchar_t* text, int index) {
  tessaroxa::Guarded([&] { UpdateCurrentSplash(text, index); });
}

extern "C" void WINAPI CreateAboutBox(HWND owner, const wchar_t* extraText,
                                      const wchar_t* versionText, int reserved,
                                      const wchar_t* languageFile) {
  (void)extraText;
  (void)reserved;
  tessaroxa::Guarded([&] {
    InitializeDialogs();
    TDialogOwnerBinding binding(owner);
    ShowAboutBox(owner, {TextOrEmpty(languageFile), TextOrEmpty(versionText)});
  });
}

extern "C" void WINAPI CreateHelpDlg(HWND owner, HICON icon, WORD topic, const wchar_t* caption,
                                     const wchar_t* languageFile) {
  tessaroxa::Guarded([&] {
    InitializeDialogs();
    TDialogOwnerBinding binding(owner);
    ShowHelpWindow(owner, {icon, topic, TextOrEmpty(caption), TextOrEmpty(languageFile), L""});
  });
}
