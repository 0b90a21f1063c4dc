// The export, office and print dialog exports. No exception leaves them: a failure is
// a false answer with the caller's values untouched.
#include <windows.h>

#include <string>

#include "common/export_guard.h"
#include "dialogs/export_dialog_win.h"
#include "dialogs/formvane.h"
#include "dialogs/office_dialog_win.h"
#include "dialogs/print_dialog_win.h"

using namespace tessaroxa::dialogs;

namespace {

// A null pack path becomes an empty string; the dialogs' text reader returns empty texts for an
// empty path.
std::wstring TextOf(const wchar_t* text) { return text ? std::wstring(text) : std::wstring(); }

}  // namespace

extern "C" {

bool WINAPI CreateExport(HWND owner, DWORD* options, int* angle, const wchar_t* language_file) {
  // Null pointers fail before any dialog is made, so nothing is read or written.
  if (options == nullptr || angle == nullptr) return false;
  return tessaroxa::Guarded([&] {
    // The dialog works on local copies, and the caller's word and angle are written back only
    // after the dialog returns true, so Cancel leaves them as they were.
    TImageOptions word = *options;
    int degrees = *angle;
    if (!RunExportDialog(owner, word, degrees, TextOf(language_file))) return false;
    *options = word;
    *angle = degrees;
    return true;
  });
}

// Same flow as CreateExport, with the office dialog over the same kind of word.
bool WINAPI CreateOffice(HWND owner, DWORD* options, int* angle, const wchar_t* language_file) {
  if (options == nullptr || angle == nullptr) return false;
  return tessaroxa::Guarded([&] {
    TImageOptions word = *options;
    int degrees = *angle;
    if (!RunOfficeDialog(owner, word, degrees, TextOf(language_file))) return false;
    *options = word;
    *angle = degrees;
    return true;
  });
}

// The print dialog has no angle: only the print word is copied in and written back on OK.
bool WINAPI CreatePrintDlg(HWND owner, DWORD* options, const wchar_t* language_file) {
  if (options == nullptr) return false;
  return tessaroxa::Guarded([&] {
    TPrintOptions word = *options;
    if (!RunPrintDialog(owner, word, TextOf(language_file))) return false;
    *options = word;
    return true;
  });
}

}  // extern "C"
