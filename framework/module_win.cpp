/*
 * Keeps the state of the module that links the framework: its instance handle, a class-name
 * suffix, the main thread's id and a message-only window through which workers run calls on the
 * main thread. Synchronize sends that window a message pointing at a SyncCall on the caller's
 * stack; SendMessageW blocks the worker until the main thread's window procedure has run the call
 * and captured any exception. WaitServingCalls lets the main thread keep delivering these sent
 * messages while it waits. InitializeFramework must run on the main thread before calls can cross
 * threads, and FinalizeFramework undoes it.
 */
#include "framework/module_win.h"

#include "framework/application_win.h"
#include "framework/hints_win.h"

#include "common/this_module_win.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <vector>

namespace tessaroxa::framework {

namespace {

constexpr UINT kSyncMessage = WM_APP + 1;

struct SyncCall {
  // Points at the caller's function without copying it; valid because the caller is blocked in
  // SendMessageW until the call has run.
  const std::function<void()>* call;
  std::exception_ptr error;
  bool ran = false;
};

std::atomic<DWORD> gMainThreadId{0};
HWND gSyncWindow = nullptr;
std::function<void(const char*)> gExceptionReporter;

LRESULT CALLBACK SyncWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kSyncMessage) {
    auto* sync = reinterpret_cast<SyncCall*>(lparam);
    try {
      (*sync->call)();
    } catch (...) {
      // Captured instead of letting it leave the window procedure; Synchronize rethrows it on the
      // calling thread.
      sync->error = std::current_exception();
    }
    // Set even when the call threw, so the caller learns the message was delivered.
    sync->ran = true;
    return 1;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

std::wstring SyncClassName() { return ModuleClassName(L"TxSync"); }

}  // namespace

HINSTANCE ModuleInstance() {
  static HINSTANCE instance = tessaroxa::ThisModule();
  return instance;
}

std::wstring ModuleClassName(const std::wstring& base) {
  wchar_t suffix[32];
  // The instance handle printed as a pointer, so two modules registering the same base name get
  // different class names; 32 characters hold any pointer's text.
  wsprintfW(suffix, L".%p", static_cast<void*>(ModuleInstance()));
  return base + suffix;
}

void InitializeFramework() {
  // The existing window makes repeated calls return early.
  if (gSyncWindow) return;
  gMainThreadId = GetCurrentThreadId();
  std::wstring name = SyncClassName();
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = SyncWindowProc;
  windowClass.hInstance = ModuleInstance();
  windowClass.lpszClassName = name.c_str();
  RegisterClassExW(&windowClass);  // fails harmlessly when registered before
  // HWND_MESSAGE makes it message-only: never shown and not reached by broadcasts.
  gSyncWindow = CreateWindowExW(0, name.c_str(), L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                ModuleInstance(), nullptr);
}

void UnregisterControlClasses();  // window_classes_win.cpp

void FinalizeFramework() {
  Hints().Release();
  Application().Shutdown();
  if (gSyncWindow) DestroyWindow(gSyncWindow);
  gSyncWindow = nullptr;
  UnregisterClassW(SyncClassName().c_str(), ModuleInstance());
  UnregisterControlClasses();
  // With the id cleared, IsMainThread is false on every thread, and Synchronize with no window
  // returns false.
  gMainThreadId = 0;
}

bool IsMainThread() { return gMainThreadId != 0 && GetCurrentThreadId() == gMainThreadId; }

bool Synchronize(const std::function<void()>& call) {
  if (IsMainThread()) {
    call();
    return true;
  }
  HWND window = gSyncWindow;
  // If the send fails, ran stays false and false is returned.
  if (!window) return false;
  SyncCall sync{&call, nullptr, false};
  SendMessageW(window, kSyncMessage, 0, reinterpret_cast<LPARAM>(&sync));
  if (sync.error) std::rethrow_exception(sync.error);
  return sync.ran;
}

// Worked timing: with a 100 ms timeout and 30 ms gone, the next wait gets 70; once 100 or more
// have passed it gets 0. The unsigned subtraction stays correct when GetTickCount wraps.
DWORD WaitServingCalls(HANDLE handle, DWORD timeoutMs) {
  if (!IsMainThread()) return WaitForSingleObject(handle, timeoutMs);
  DWORD start = GetTickCount();
  for (;;) {
    DWORD waited = GetTickCount() - start;
    DWORD left = timeoutMs == INFINITE ? INFINITE : (waited >= timeoutMs ? 0 : timeoutMs - waited);
    // Wakes only for sent messages; posted messages stay queued until the wait ends.
    DWORD result = MsgWaitForMultipleObjects(1, &handle, FALSE, left, QS_SENDMESSAGE);
    if (result == WAIT_OBJECT_0 + 1) {
      // Sent messages (the synchronised calls among them) are delivered inside PeekMessage.
      MSG message;
      PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
      continue;
    }
    return result;
  }
}

void SetExceptionReporter(std::function<void(const char*)> reporter) {
  gExceptionReporter = std::move(reporter);
}

// A null what reaches an installed reporter unchanged; the default writes "(unknown)".
void ReportException(const char* what) {
  if (gExceptionReporter) {
    gExceptionReporter(what);
    return;
  }
  OutputDebugStringA("Tessaroxa: exception stopped at a window procedure: ");
  OutputDebugStringA(what ? what : "(unknown)");
  OutputDebugStringA("\n");
}

}  // namespace tessaroxa::framework
