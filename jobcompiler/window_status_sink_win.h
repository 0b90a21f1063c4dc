// The status sink of the library: posts WM_ENGRAVER_STATUS to the host window. Any
// thread may post; the host window is set and read atomically.
#pragma once

#include <windows.h>

#include <atomic>

#include "jobcompiler/status_report.h"

namespace tessaroxa::jobcompiler {

class WindowStatusSink final : public StatusSink {
 public:
  void SetHostWindow(HWND window) { host_.store(window); }
  HWND HostWindow() const { return host_.load(); }

  // Posts (never sends) to the host window; false when none is set or the post failed.
  bool PostStatus(TEngraverStatusKind kind, std::intptr_t value) override;

 private:
  std::atomic<HWND> host_{nullptr};
};

}  // namespace tessaroxa::jobcompiler
