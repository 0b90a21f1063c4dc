// The system's side of the link's services: the tick clock, thread and process
// priorities, and the library's own message boxes (owned by the host window).
#pragma once

#include <windows.h>

#include <mutex>
#include <string>

#include "jobcompiler/link_services.h"
#include "jobcompiler/window_status_sink_win.h"

namespace tessaroxa::jobcompiler {

class SystemLinkClock final : public LinkClock {
 public:
  std::uint64_t NowMs() override { return GetTickCount64(); }
  void SleepMs(std::uint32_t ms) override { Sleep(ms); }
};

class SystemThreadPriorities final : public ThreadPriorities {
 public:
  void SetCurrentThread(std::int32_t level) override;
  bool RaiseProcess() override;
  void RestoreProcess() override;
};

// The retry box (error icon, Retry and Cancel) and the next-job question (information
// icon, OK and Cancel), both brought to the foreground. An open box is found among the
// windows of the thread that shows it, by its caption, and answered with a button
// command: another program's dialog of the same title is never touched.
class MessageBoxes final : public LinkBoxes {
 public:
  explicit MessageBoxes(const WindowStatusSink& host) : host_(host) {}

  bool AskRetry(const std::u16string& caption, const std::u16string& text) override;
  bool AskNextJob(const std::u16string& caption, const std::u16string& text) override;
  void AnswerOpenRetryBox(bool retry) override;
  void CancelOpenNextJobQuestion() override;

 private:
  struct OpenBox {
    std::wstring caption;
    DWORD thread = 0;  // the thread that shows it
  };
  int Show(OpenBox& open, const std::u16string& caption, const std::u16string& text, UINT type);
  static void Answer(const OpenBox& open, WPARAM command);

  const WindowStatusSink& host_;
  std::mutex lock_;
  OpenBox retry_box_, next_job_box_;  // of the box that is open
  bool retry_open_ = false, next_job_open_ = false;
};

}  // namespace tessaroxa::jobcompiler
