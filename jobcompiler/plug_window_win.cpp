/*
 * Carries plug events from the device library's callback thread to the thread that created a
 * message-only window. Create stores the link in the window's user data and publishes the handle
 * in a module-wide atomic. PostPlugEvent reads that atomic and only posts, so the callback thread
 * never touches the link. WindowProc reads the link back and calls it on the window's thread.
 */
#include "jobcompiler/plug_window_win.h"

#include <atomic>
#include <string>

#include "common/this_module_win.h"

namespace tessaroxa::jobcompiler {
namespace {

// One plug-event window per module: the device library's callback carries no context.
std::atomic<HWND> g_plug_window{nullptr};

// The module handle in the name keeps copies of this code in two modules of one process from
// sharing one window class.
std::wstring ClassName() {
  return L"TessaroxaPlugEvents" +
         std::to_wstring(static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(ThisModule())));
}

}  // namespace

bool PlugWindow::Create(EngraverLink& link) {
  if (window_ != nullptr) return true;
  const std::wstring name = ClassName();
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = WindowProc;
  window_class.hInstance = ThisModule();
  window_class.lpszClassName = name.c_str();
  RegisterClassExW(&window_class);  // fails harmlessly when registered before
  window_ = CreateWindowExW(0, name.c_str(), L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            ThisModule(), nullptr);
  if (window_ == nullptr) return false;
  // The link is stored before the handle is published, so any event posted to the window finds it.
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&link));
  g_plug_window = window_;
  return true;
}

void PlugWindow::Destroy() {
  if (window_ == nullptr) return;
  // Clearing the handle first stops new posts before the window is destroyed.
  g_plug_window = nullptr;
  DestroyWindow(window_);
  window_ = nullptr;
  // Unregistering comes after DestroyWindow, since a class with a live window cannot be
  // unregistered.
  UnregisterClassW(ClassName().c_str(), ThisModule());
}

VOID CALLBACK PlugWindow::PostPlugEvent(ULONG event) {
  const HWND window = g_plug_window.load();
  if (window != nullptr) PostMessageW(window, kPlugEventMessage, event, 0);
}

LRESULT CALLBACK PlugWindow::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != kPlugEventMessage) return DefWindowProcW(window, message, wparam, lparam);
  // Exceptions are caught here so that none passes back through the system's message dispatch.
  try {
    auto* link = reinterpret_cast<EngraverLink*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (link != nullptr) link->OnPlugEvent(static_cast<std::uint32_t>(wparam));
  } catch (...) {
    // A failed plug event leaves the link as it was.
  }
  return 0;
}

}  // namespace tessaroxa::jobcompiler
