// The one bounded message pump of the window tests of every library: each wait ends by
// its time bound, so that a test whose window never answers fails instead of hanging.
#pragma once

#include <windows.h>

namespace tessaroxa::test_support {

// Translates and dispatches the messages waiting in this thread's queue.
inline void DispatchWaitingMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// The pump of a wait for another process: this thread's messages stay queued.
inline void LeaveMessagesQueued() {}

// Until `done` holds (true) or `timeout_ms` has passed (false): sleeps until input
// arrives or `poll_ms` passes, then runs `pump` (the library's own loop where the test
// has one).
template <typename Done, typename Pump = void (*)()>
bool PumpMessagesUntil(Done done, DWORD timeout_ms, Pump pump = DispatchWaitingMessages,
                       DWORD poll_ms = 10) {
  const ULONGLONG end = GetTickCount64() + timeout_ms;
  while (!done()) {
    if (GetTickCount64() > end) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, poll_ms, QS_ALLINPUT);
    pump();
  }
  return true;
}

}  // namespace tessaroxa::test_support
