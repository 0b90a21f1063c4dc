/*
 * Reads the host window atomically and posts the kind as wParam and the value as lParam.
 */
#include "jobcompiler/window_status_sink_win.h"

namespace tessaroxa::jobcompiler {

bool WindowStatusSink::PostStatus(TEngraverStatusKind kind, std::intptr_t value) {
  const HWND host = host_.load();
  if (host == nullptr) return false;
  return PostMessageW(host, WM_ENGRAVER_STATUS, static_cast<WPARAM>(kind),
                      static_cast<LPARAM>(value)) != FALSE;
}

}  // namespace tessaroxa::jobcompiler
