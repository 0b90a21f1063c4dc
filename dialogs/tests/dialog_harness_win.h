// What the dialog tests share: language packs whose texts name their own section and
// key ("EXPORT_IMAGE#3"), so that a control is found by the text it shows; finding
// controls and windows by text; and acting on a modal dialog from inside its loop.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/tests/temp_folder_win.h"
#include "controls/tests/window_text_win.h"
#include "framework/controls_win.h"

namespace tessaroxa::dialogs::test_support {

// The common test helpers, which this folder's own namespace would otherwise hide.
using namespace tessaroxa::test_support;

// One section of a test pack: keys first..last, each text `prefix` + "#" + key.
struct PackSection {
  PackSection(std::wstring name, int first, int last, std::wstring prefix = {})
      : name(std::move(name)), first(first), last(last), prefix(std::move(prefix)) {}
  std::wstring name;
  int first;
  int last;
  std::wstring prefix;  // empty: the section's name
};

// The text a pack written with `prefix` holds for `key`.
inline std::wstring MarkerText(const std::wstring& prefix, int key) {
  return prefix + L"#" + std::to_wstring(key);
}

// A fresh file name in the temporary folder, unique to this process: test programs run
// side by side.
inline std::wstring TempPath(const std::wstring& name) {
  return tessaroxa::test_support::TempPath(L"dlg" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                                           name);
}

// Writes a language pack as UTF-16LE with a byte-order mark, as the program's packs are.
inline bool WriteLanguagePack(const std::wstring& path, const std::vector<PackSection>& sections) {
  std::wstring text = L"\xFEFF";
  for (const PackSection& section : sections) {
    text += L"[" + section.name + L"]\r\n";
    const std::wstring prefix = section.prefix.empty() ? section.name : section.prefix;
    for (int key = section.first; key <= section.last; ++key)
      text += std::to_wstring(key) + L"=" + MarkerText(prefix, key) + L"\r\n";
  }
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const DWORD bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
  const bool ok = WriteFile(file, text.data(), bytes, &written, nullptr) && written == bytes;
  CloseHandle(file);
  return ok;
}

// The first control under `root` (depth first, `root` included) whose text is `text`.
inline framework::TControl* FindControlByText(framework::TControl* root, const std::wstring& text) {
  if (root == nullptr) return nullptr;
  if (root->Text() == text) return root;
  auto* parent = dynamic_cast<framework::TWinControl*>(root);
  if (parent == nullptr) return nullptr;
  for (int i = 0; i < parent->ControlCount(); ++i) {
    if (framework::TControl* found = FindControlByText(parent->Controls(i), text)) return found;
  }
  return nullptr;
}

template <class T>
T* FindByText(framework::TControl* root, const std::wstring& text) {
  return dynamic_cast<T*>(FindControlByText(root, text));
}

using controls::test_support::FindWindowByText;
using controls::test_support::WindowText;

// The descendant windows of `parent` whose class name contains `part`, in z-order.
inline std::vector<HWND> FindWindowsByClass(HWND parent, const std::wstring& part) {
  struct Search {
    const std::wstring* part;
    std::vector<HWND> found;
  } search{&part, {}};
  EnumChildWindows(
      parent,
      [](HWND window, LPARAM data) CALLBACK -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        wchar_t name[256] = {};
        GetClassNameW(window, name, 256);
        if (std::wstring(name).find(*s->part) != std::wstring::npos) s->found.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The visible, enabled top-level window of this thread other than `except`: while a
// modal loop runs, that is its dialog (the loop disabled every other window).
inline HWND FindModalWindow(HWND except = nullptr) {
  struct Search {
    HWND except;
    HWND found;
  } search{except, nullptr};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM data) CALLBACK -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        if (window == s->except || !IsWindowVisible(window) || !IsWindowEnabled(window))
          return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Runs `act` on the modal dialog that the next call opens, from inside its loop (a
// thread timer fires there). Should `act` leave the dialog open, it is closed after a
// bounded number of further ticks, and `leftOpen` tells; a dialog that never shows
// leaves `act` uncalled. Construct before the call that shows the dialog.
class ModalDriver {
 public:
  explicit ModalDriver(std::function<void(HWND dialog)> act, HWND except = nullptr)
      : act_(std::move(act)), except_(except) {
    current_ = this;
    timer_ = SetTimer(nullptr, 0, 20, Tick);
  }
  ~ModalDriver() {
    KillTimer(nullptr, timer_);
    current_ = nullptr;
  }
  ModalDriver(const ModalDriver&) = delete;
  ModalDriver& operator=(const ModalDriver&) = delete;

  bool acted() const { return acted_; }
  bool leftOpen() const { return leftOpen_; }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    ModalDriver* self = current_;
    if (self == nullptr || self->busy_) return;
    self->busy_ = true;
    self->Step();
    self->busy_ = false;
  }
  void Step() {
    HWND dialog = FindModalWindow(except_);
    if (dialog == nullptr) return;
    if (!acted_) {
      acted_ = true;
      dialog_ = dialog;
      act_(dialog);
      return;
    }
    if (dialog == dialog_ && ++ticksAfter_ > kTicksToClose) {
      leftOpen_ = true;
      PostMessageW(dialog, WM_CLOSE, 0, 0);
    }
  }

  static constexpr int kTicksToClose = 100;
  static inline ModalDriver* current_ = nullptr;
  std::function<void(HWND)> act_;
  HWND except_;
  HWND dialog_ = nullptr;
  UINT_PTR timer_ = 0;
  bool acted_ = false;
  bool leftOpen_ = false;
  bool busy_ = false;
  int ticksAfter_ = 0;
};

// A plain top-level window standing for the host program's main window: not one of the
// framework's forms, which the application window already owns.
class HostWindow {
 public:
  HostWindow() {
    window_ = CreateWindowExW(0, L"STATIC", L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 240,
                              120, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  ~HostWindow() { DestroyWindow(window_); }
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;
  HWND handle() const { return window_; }

 private:
  HWND window_;
};

// Clicks a windowed control as a user's left button would, at its centre.
inline void ClickWindow(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  const LPARAM at = MAKELPARAM(client.right / 2, client.bottom / 2);
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(window, WM_LBUTTONUP, 0, at);
}

}  // namespace tessaroxa::dialogs::test_support
