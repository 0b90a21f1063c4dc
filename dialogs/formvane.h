// Exports of Formvane.dll, the dialogs library, as the main program imports them. The
// dialogs take the owner window first and the language pack's path last, write their
// results only on OK and return true then.
#pragma once

#include <windows.h>

extern "C" {

// `*options` with `mask` set when `value`, else cleared.
void WINAPI SetDWordBool(bool value, DWORD mask, DWORD* options);
// Opens a file, a web address or a "mailto:" address with the shell; the shell's answer.
HINSTANCE WINAPI ShellExe(HWND owner, const wchar_t* file_or_address);
// Replaces `*bitmap` by the picture in `file_name` when that decodes (true then); a
// `*bitmap` still 0 afterwards becomes the default application background. On false
// the thread's last error says why, as the picture library's load call left it (a
// missing file: ERROR_FILE_NOT_FOUND).
bool WINAPI LoadAppBkground(const wchar_t* file_name, HBITMAP* bitmap);

// The export dialog: `*options` is a TImageOptions word (resolution and printer bit
// in), `*angle` whole degrees.
bool WINAPI CreateExport(HWND owner, DWORD* options, int* angle, const wchar_t* language_file);
// The send-to-office dialog: `*options` brings the resolution, the target in bits 12-15
// and the printer bit.
bool WINAPI CreateOffice(HWND owner, DWORD* options, int* angle, const wchar_t* language_file);
// The print setup dialog over a TPrintOptions word.
bool WINAPI CreatePrintDlg(HWND owner, DWORD* options, const wchar_t* language_file);
// The start-up password: `mode` bit 31 checks it at start (true at once without a
// password; a refused check ends the process with code 0), low 4 bits 0 enter it,
// others change it. True when accepted or changed.
bool WINAPI CreatePasswordDlg(HWND owner, int mode, const wchar_t* language_file);
// The splash window while the program starts: one per process.
void WINAPI CreateSplash(HWND app_window, const wchar_t* language_file);
// Shows progress text `index` (0-11) followed by `text` (null: none); `text` equal to
// (wchar_t*)-1 closes the splash afterwards.
void WINAPI UpdateSplash(const wchar_t* text, int index);
// `extra_text` and `reserved` are not used.
void WINAPI CreateAboutBox(HWND owner, const wchar_t* extra_text, const wchar_t* version_text,
                           int reserved, const wchar_t* language_file);
// The help window opened at `topic` (0-12).
void WINAPI CreateHelpDlg(HWND owner, HICON icon, WORD topic, const wchar_t* caption,
                          const wchar_t* language_file);

}  // extern "C"
