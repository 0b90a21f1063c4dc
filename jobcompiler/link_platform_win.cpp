/*
 * Implements the link's Win32 services: thread and process priorities, and message boxes that
 * another thread can answer. While a box is up, its caption and the thread showing it are recorded
 * under the lock. AnswerOpenRetryBox and CancelOpenNextJobQuestion use that record to find the
 * dialog among that thread's windows and post it a button command.
 */
#include "jobcompiler/link_platform_win.h"

#include <string_view>

#include "common/wide_text_win.h"

namespace tessaroxa::jobcompiler {

void SystemThreadPriorities::SetCurrentThread(std::int32_t level) {
  static const int kLevels[] = {THREAD_PRIORITY_IDLE,         THREAD_PRIORITY_LOWEST,
                                THREAD_PRIORITY_BELOW_NORMAL, THREAD_PRIORITY_NORMAL,
                                THREAD_PRIORITY_ABOVE_NORMAL, THREAD_PRIORITY_HIGHEST};
  // Levels outside 0-5 leave the thread's priority unchanged.
  if (level < 0 || level > 5) return;
  SetThreadPriority(GetCurrentThread(), kLevels[level]);
}

bool SystemThreadPriorities::RaiseProcess() {
  // Returns false when the class is already high, so a caller restores only a class it raised
  // itself.
  if (GetPriorityClass(GetCurrentProcess()) == HIGH_PRIORITY_CLASS) return false;
  return SetPriorityClass(GetCurrentProcess(), HIGH_PRIORITY_CLASS) != FALSE;
}

void SystemThreadPriorities::RestoreProcess() {
  // Sets the normal class whatever class the process had before it was raised.
  SetPriorityClass(GetCurrentProcess(), NORMAL_PRIORITY_CLASS);
}

int MessageBoxes::Show(OpenBox& open, const std::u16string& caption, const std::u16string& text,
                       UINT type) {
  {
    std::lock_guard lock(lock_);
    open = {WideText(caption), GetCurrentThreadId()};
  }
  // Blocks until the box is answered; the lock is not held meanwhile, so an answering thread can
  // take it.
  const int answer = MessageBoxW(host_.HostWindow(), WideText(text).c_str(),
                                 WideText(caption).c_str(), type | MB_SETFOREGROUND);
  std::lock_guard lock(lock_);
  open = {};
  return answer;
}

bool MessageBoxes::AskRetry(const std::u16string& caption, const std::u16string& text) {
  {
    std::lock_guard lock(lock_);
    // Set before the box is shown; until Show fills retry_box_, Answer sees an empty caption and
    // does nothing.
    retry_open_ = true;
  }
  const int answer = Show(retry_box_, caption, text, MB_ICONERROR | MB_RETRYCANCEL);
  std::lock_guard lock(lock_);
  retry_open_ = false;
  return answer == IDRETRY;
}

bool MessageBoxes::AskNextJob(const std::u16string& caption, const std::u16string& text) {
  {
    std::lock_guard lock(lock_);
    next_job_open_ = true;
  }
  const int answer = Show(next_job_box_, caption, text, MB_ICONINFORMATION | MB_OKCANCEL);
  std::lock_guard lock(lock_);
  next_job_open_ = false;
  return answer == IDOK;
}

namespace {

struct BoxSearch {
  const std::wstring* caption;
  HWND found;
};

BOOL CALLBACK MatchBox(HWND window, LPARAM search_address) {
  auto* search = reinterpret_cast<BoxSearch*>(search_address);
  // Message boxes are dialogs of the system's dialog class.
  wchar_t class_name[16] = {};
  GetClassNameW(window, class_name, 16);
  if (std::wstring_view(class_name) != L"#32770") return TRUE;
  const int length = GetWindowTextLengthW(window);
  std::wstring title(static_cast<std::size_t>(length) + 1, L'\0');
  // Resized to the count actually copied, so the comparison with the caption sees no trailing
  // nulls.
  title.resize(static_cast<std::size_t>(GetWindowTextW(window, title.data(), length + 1)));
  if (title != *search->caption) return TRUE;
  search->found = window;
  // Returning FALSE stops the enumeration at the first matching dialog.
  return FALSE;
}

}  // namespace

void MessageBoxes::Answer(const OpenBox& open, WPARAM command) {
  if (open.caption.empty() || open.thread == 0) return;
  BoxSearch search{&open.caption, nullptr};
  EnumThreadWindows(open.thread, MatchBox, reinterpret_cast<LPARAM>(&search));
  // Posting does not wait for the box, so this can run with lock_ held while the showing thread,
  // back from MessageBoxW, waits to take it.
  if (search.found != nullptr) PostMessageW(search.found, WM_COMMAND, command, 0);
}

void MessageBoxes::AnswerOpenRetryBox(bool retry) {
  std::lock_guard lock(lock_);
  if (retry_open_) Answer(retry_box_, retry ? IDRETRY : IDCANCEL);
}

void MessageBoxes::CancelOpenNextJobQuestion() {
  std::lock_guard lock(lock_);
  if (next_job_open_) Answer(next_job_box_, IDCANCEL);
}

}  // namespace tessaroxa::jobcompiler
