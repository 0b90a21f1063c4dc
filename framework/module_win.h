// What belongs to the module (program or DLL) that links the framework: its instance
// handle, its window class names, its main thread and the hidden window through which
// worker threads run calls on that main thread. Each deliverable has its own copy.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace tessaroxa::framework {

HINSTANCE ModuleInstance();
// A class name no other module uses: the base name with the module's instance handle.
std::wstring ModuleClassName(const std::wstring& base);

// Marks the calling thread as the main thread and creates the hidden window of
// synchronised calls. Called from the main thread before workers start (creating the
// first window does it too); never from DllMain. Repeated calls do nothing.
void InitializeFramework();
// Destroys the hidden window and unregisters the module's window classes; called on the
// main thread before a DLL is unloaded.
void FinalizeFramework();
bool IsMainThread();

// Runs `call` on the main thread and returns when it has run; on the main thread it
// runs at once. The call's exceptions reach the caller. False when there is no main
// thread to run it (never initialised, or finalised).
bool Synchronize(const std::function<void()>& call);

// Waits for `handle` like WaitForSingleObject, but on the main thread keeps running the
// synchronised calls of workers meanwhile, so waiting for a worker that synchronises
// cannot deadlock. Returns WAIT_OBJECT_0, WAIT_TIMEOUT or WAIT_FAILED.
DWORD WaitServingCalls(HANDLE handle, DWORD timeoutMs);

// Where exceptions caught at the window-procedure boundary go (none may cross into
// Win32). The default writes them to the debugger output.
void SetExceptionReporter(std::function<void(const char* what)> reporter);
void ReportException(const char* what);

}  // namespace tessaroxa::framework
