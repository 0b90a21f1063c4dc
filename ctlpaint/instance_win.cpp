// Single instance: a second start of the designer hands its document to the first.
#include <string>

#include "common/export_guard.h"
#include "common/module_names_win.h"
#include "ctlpaint/paintvane.h"

namespace {

// The main form's window class.
constexpr wchar_t kMainWindowClass[] = L"TfrmMain";
// A hung first instance must not hang the second start.
constexpr UINT kHandOverTimeoutMs = 5000;

}  // namespace

extern "C" BOOL WINAPI ApplicationExists(UINT* msg_id, const wchar_t* name) {
  if (name == nullptr) return TRUE;
  const UINT message = RegisterWindowMessageW(name);
  if (msg_id != nullptr) *msg_id = message;
  HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, name);
  if (mutex == nullptr) mutex = CreateMutexW(nullptr, FALSE, name);
  // A mutex that can be neither opened nor created (another object holds the name,
  // access is denied) says nothing about another instance; no start may then take
  // itself for the only one.
  if (mutex == nullptr) return TRUE;
  const DWORD wait = WaitForSingleObject(mutex, 0);
  // The handle stays open, and owned when taken, until the process ends.
  return wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED ? FALSE : TRUE;
}

extern "C" BOOL WINAPI ApplicationExecute(HMODULE module, const wchar_t* text, UINT msg) {
  return tessaroxa::Guarded([&]() -> BOOL {
    DWORD recipients = BSM_APPLICATIONS;
    if (BroadcastSystemMessageW(BSF_POSTMESSAGE | BSF_IGNORECURRENTTASK, &recipients, msg, 0, 0) <
        0) {
      return FALSE;
    }
    const HWND found = tessaroxa::FindMainWindowOfImage(kMainWindowClass,
                                                        tessaroxa::ModuleFileName(module));
    if (found == nullptr) return FALSE;
    DWORD_PTR result = 0;
    if (SendMessageTimeoutW(found, WM_SETTEXT, 0,
                            reinterpret_cast<LPARAM>(text != nullptr ? text : L""),
                            SMTO_ABORTIFHUNG, kHandOverTimeoutMs, &result) == 0) {
      return FALSE;
    }
    return SendMessageTimeoutW(found, WM_SECONDINSTANCE, 0, 0, SMTO_ABORTIFHUNG,
                               kHandOverTimeoutMs, &result) != 0;
  });
}

extern "C" LRESULT WINAPI ApplicationWndProc(HWND wnd, void* prev_proc,
                                             TFontChangeCallback on_font_change, UINT msg,
                                             UINT instance_msg, WPARAM wparam, LPARAM lparam) {
  if (msg == instance_msg) {
    const HWND foreground = GetForegroundWindow();
    const DWORD own_thread = GetWindowThreadProcessId(wnd, nullptr);
    const DWORD foreground_thread =
        foreground != nullptr ? GetWindowThreadProcessId(foreground, nullptr) : 0;
    const bool attach = foreground_thread != 0 && foreground_thread != own_thread;
    if (attach) AttachThreadInput(foreground_thread, own_thread, TRUE);
    SetForegroundWindow(wnd);
    const bool in_front = GetForegroundWindow() == wnd;
    if (attach) AttachThreadInput(foreground_thread, own_thread, FALSE);
    return in_front ? 0 : 1;
  }
  LRESULT result = 0;
  if (prev_proc != nullptr) {
    result = CallWindowProcW(reinterpret_cast<WNDPROC>(prev_proc), wnd, msg, wparam, lparam);
  } else {
    result = DefWindowProcW(wnd, msg, wparam, lparam);
  }
  if (msg == WM_FONTCHANGE && on_font_change != nullptr) on_font_change();
  return result;
}
