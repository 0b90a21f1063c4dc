// Exports of Burnplug.dll, the engraving plug-in, as the main program imports them, and
// the message it sends to its host.
#pragma once

#include <windows.h>

// Sent to the host window to have the selected seals rendered again: WParam is the
// address of an HBITMAP variable that receives a 1-bit rendering (or 0), LParam the
// resolution in dots per inch. The plug-in owns the bitmap it receives.
inline constexpr UINT WM_RENDER_FOR_ENGRAVE = WM_USER + 207;

extern "C" {

// Loads the settings file once per process (again with reload) and pushes every setting
// to the job compiler; with apply_origin the head is then sent to the origin.
void WINAPI BurnpluggerInitialize(bool apply_origin, bool reload);
// Writes the job options once an engrave dialog has been opened in this process; false
// when the file could not be written (nothing to write counts as success).
bool WINAPI BurnpluggerSaveParams();
// The device resolution in dots per inch (after loading the settings).
UINT WINAPI GetDeviceDPI();
// The resolution a job picture is rendered at: device resolution / pixel step.
int WINAPI GetWorkDPI();
// The hardware settings dialog, owned by `host`, in the language pack's texts; true
// when it closed with OK or its settings were applied.
bool WINAPI CreateEgvSettingDlg(HWND host, const wchar_t* language_file);
// The engrave dialog for the page's rendering (preview at 1.5 times the screen's
// resolution, 1-bit work picture) or, with file_mode, empty for a job file. Takes both
// bitmaps over on every path. −1 when it closed with its engrave button and the job was
// started, else 0.
int WINAPI CreateEngraveDlg(HWND host, HBITMAP preview, HBITMAP work, const wchar_t* title,
                            const wchar_t* language_file, int file_mode);
// Asks for a laser-path file (".EGV") and has the compiler run it.
void WINAPI LoadLaserPathFile(HWND host, const wchar_t* dialog_title);

}  // extern "C"
