#include "jobcompiler/link_platform_win.h"

#include "common/wide_text_win.h"

namespace tessaroxa::jobcompiler {

void SystemThreadPriorities::SetCurrentThread(std::int32_t level) {
  static const int kLevels[] = {THREAD_PRIORITY_IDLE,         THREAD_PRIORITY_LOWEST,
                                THREAD_PRIORITY_BELOW_NORMAL, THREAD_PRIORITY_NORMAL,
                                THREAD_PRIORITY_ABOVE_NORMAL, THREAD_PRIORITY_HIGHEST};
  if (level < 0 || level > 5) return;
  SetThreadPriority(GetCurrentThread(), kLevels[level]);
}

bool SystemThreadPriorities::RaiseProcess() {
  if (GetPriorityClass(GetCurrentProcess()) == HIGH_PRIORITY_CLASS) return false;
  return SetPriorityClass(GetCurrentProcess(), HIGH_PRIORITY_CLASS) != FALSE;
}

void SystemThreadPriorities::RestoreProcess() {
  SetPriorityClass(GetCurrentProcess(), NORMAL_PRIORITY_CLASS);
}

int MessageBoxes::Show(std::wstring& open_caption, const std::u16string& caption,
                       const std::u16string& text, UINT type) {
  {
    std::lock_guard lock(lock_);
    open_caption = WideText(caption);
  }
  const int answer = MessageBoxW(host_.HostWindow(), WideText(text).c_str(),
                                 WideText(caption).c_str(), type | MB_SETFOREGROUND);
  std::lock_guard lock(lock_);
  open_caption.clear();
  return answer;
}

bool MessageBoxes::AskRetry(const std::u16string& caption, const std::u16string& text) {
  {
    std::lock_guard lock(lock_);
    retry_open_ = true;
  }
  const int answer = Show(retry_caption_, caption, text, MB_ICONERROR | MB_RETRYCANCEL);
  std::lock_guard lock(lock_);
  retry_open_ = false;
  return answer == IDRETRY;
}

bool MessageBoxes::AskNextJob(const std::u16string& caption, const std::u16string& text) {
  {
    std::lock_guard lock(lock_);
    next_job_open_ = true;
  }
  const int answer = Show(next_job_caption_, caption, text, MB_ICONINFORMATION | MB_OKCANCEL);
  std::lock_guard lock(lock_);
  next_job_open_ = false;
  return answer == IDOK;
}

void MessageBoxes::Answer(const std::wstring& open_caption, WPARAM command) {
  // Message boxes are dialogs of the system's dialog class.
  if (open_caption.empty()) return;
  HWND box = FindWindowW(L"#32770", open_caption.c_str());
  if (box != nullptr) PostMessageW(box, WM_COMMAND, command, 0);
}

void MessageBoxes::AnswerOpenRetryBox(bool retry) {
  std::lock_guard lock(lock_);
  if (retry_open_) Answer(retry_caption_, retry ? IDRETRY : IDCANCEL);
}

void MessageBoxes::CancelOpenNextJobQuestion() {
  std::lock_guard lock(lock_);
  if (next_job_open_) Answer(next_job_caption_, IDCANCEL);
}

}  // namespace tessaroxa::jobcompiler
