// What the settings dialog tests share: the window messages a user's clicks and typing
// send, settings and language files written as the program writes them, and a
// screenshot of a shown window as a PNG file.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "controls/tests/screenshot_win.h"
#include "controls/tests/window_text_win.h"
#include "engraveplugin/metafile_file_win.h"
#include "engraveplugin/plugin_files_win.h"
#include "engraveplugin/tests/job_fixture_win.h"
#include "framework/application_win.h"
#include "framework/controls_win.h"

namespace tessaroxa::engraveplugin::test_support {

// A press and release in the window's corner.
inline void ClickWindow(HWND window) {
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
  SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
}
inline void Click(framework::TWinControl* control) { ClickWindow(control->Handle()); }

// The platform's own click on a check box: it toggles and tells its parent.
inline void Tick(framework::TWinControl* box) { SendMessageW(box->Handle(), BM_CLICK, 0, 0); }

// Choosing a row of a combo box's list, with the notice the list sends.
inline void Choose(framework::TWinControl* box, int index) {
  const HWND window = box->Handle();
  SendMessageW(window, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SendMessageW(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(window));
}

// A new text typed over the whole text of an edit: key down, character and key up for
// each character, as a keyboard sends them.
inline void Enter(framework::TWinControl* edit, const std::wstring& text) {
  const HWND window = edit->Handle();
  SendMessageW(window, EM_SETSEL, 0, -1);
  for (const wchar_t c : text) {
    const WORD key = static_cast<WORD>(LOBYTE(VkKeyScanW(c)));
    SendMessageW(window, WM_KEYDOWN, key, 1);
    SendMessageW(window, WM_CHAR, c, 1);
    SendMessageW(window, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
  }
}

// A file as the program's INI files are: UTF-16LE with a byte-order mark.
inline bool WriteText(const std::wstring& path, const std::wstring& text) {
  std::vector<std::uint8_t> bytes = {0xFF, 0xFE};
  for (const wchar_t c : text) {
    bytes.push_back(static_cast<std::uint8_t>(c));
    bytes.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  return WriteBytes(path, bytes.data(), bytes.size());
}

inline std::wstring ReadText(const std::wstring& path) {
  const std::vector<std::uint8_t> bytes = ReadJobFile(path);
  std::wstring text;
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
    text.push_back(static_cast<wchar_t>(bytes[i] | (bytes[i + 1] << 8)));
  }
  return text;
}

// The texts a dialog gets from a marker pack: "<section>#<key>", and an empty message.
inline std::vector<std::wstring> MarkerTexts(const std::wstring& section, int count) {
  std::vector<std::wstring> texts;
  for (int i = 0; i + 1 < count; ++i) texts.push_back(section + L"#" + std::to_wstring(i));
  texts.push_back(L"");
  return texts;
}

// A language pack whose every text of the section is "<section>#<key>", with the
// message box text "-1" marked as well.
inline std::wstring MarkerPack(const std::wstring& section, int count) {
  std::wstring text = L"[" + section + L"]\r\n";
  for (int i = 0; i + 1 < count; ++i) {
    text += std::to_wstring(i) + L"=" + section + L"#" + std::to_wstring(i) + L"\r\n";
  }
  return text + L"[MESSAGE_BOX]\r\n-1=MESSAGE_BOX#-1\r\n";
}

inline void RemoveSettingsFile() {
  const std::wstring name = SettingsFileName();
  SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(name.c_str());
  RemoveDirectoryW(name.c_str());
}

using controls::test_support::FindWindowByText;
using controls::test_support::Screenshot;
using controls::test_support::WindowText;

// The shown top-level window of this thread that `owner` owns.
inline HWND FindOwnedWindow(HWND owner) {
  struct Search {
    HWND owner;
    HWND found;
  } search{owner, nullptr};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM data) CALLBACK -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        if (GetWindow(window, GW_OWNER) != s->owner || !IsWindowVisible(window)) return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Plays steps against the dialog that `owner` owns while a modal loop of this thread
// runs: one step a timer tick, each done when it answers true. After the time limit the
// dialog is closed, so that no test waits for ever.
class DialogDriver {
 public:
  using Step = std::function<bool(HWND dialog)>;

  DialogDriver(HWND owner, std::vector<Step> steps, DWORD limit_ms = 20000)
      : owner_(owner), steps_(std::move(steps)), end_(GetTickCount64() + limit_ms) {
    current_ = this;
    timer_ = SetTimer(nullptr, 0, 30, &DialogDriver::Tick);
  }
  ~DialogDriver() {
    KillTimer(nullptr, timer_);
    current_ = nullptr;
  }
  bool AllStepsDone() const { return next_ == steps_.size(); }
  bool TimedOut() const { return timed_out_; }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    DialogDriver* self = current_;
    if (self == nullptr || self->busy_) return;
    self->busy_ = true;
    self->Step1();
    self->busy_ = false;
  }
  void Step1() {
    const HWND dialog = FindOwnedWindow(owner_);
    if (GetTickCount64() > end_) {
      timed_out_ = true;
      if (dialog != nullptr) PostMessageW(dialog, WM_CLOSE, 0, 0);
      return;
    }
    if (dialog == nullptr || AllStepsDone()) return;
    if (steps_[next_](dialog)) ++next_;
  }

  static inline DialogDriver* current_ = nullptr;
  HWND owner_;
  std::vector<Step> steps_;
  ULONGLONG end_;
  UINT_PTR timer_ = 0;
  std::size_t next_ = 0;
  bool busy_ = false;
  bool timed_out_ = false;
};

// A plain window to own the dialogs.
inline HWND CreateOwnerWindow() {
  return CreateWindowExW(0, L"STATIC", L"host", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                         nullptr, GetModuleHandleW(nullptr), nullptr);
}

}  // namespace tessaroxa::engraveplugin::test_support
