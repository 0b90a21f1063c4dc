// What the tests that run a job against the stand-in device library share: a fresh
// engraver, the text it received, the padding of sent packets, and a message-only host
// window whose waits serve this thread's messages and have a time limit.
#pragma once

#include <windows.h>

#include <string>

#include "common/tests/message_pump_win.h"
#include "portwire/portwire.h"

namespace tessaroxa::jobcompiler::test_support {

// The common test helpers, which this folder's own namespace would otherwise hide.
using namespace tessaroxa::test_support;

// A fresh engraver at index 0 and none elsewhere.
inline bool AttachOnlyEngraverZero() {
  for (ULONG i = 0; i < 8; ++i) PortwireDetach(i);
  return PortwireAttach(0) != FALSE;
}

// The text the engraver at `index` received so far, or "<none>" with none attached.
inline std::string Received(ULONG index) {
  const LONG n = PortwireReceivedText(index, nullptr, 0);
  if (n < 0) return "<none>";
  std::string text(static_cast<std::size_t>(n) + 1, '\0');
  PortwireReceivedText(index, text.data(), static_cast<ULONG>(text.size()));
  text.resize(static_cast<std::size_t>(n));
  return text;
}

// A text as it is sent: filled with 'F' to whole packets of 30.
inline std::string Padded(std::string text) {
  text.resize((text.size() + 29) / 30 * 30, 'F');
  return text;
}

inline HWND CreateHostWindow() {
  return CreateWindowExW(0, L"STATIC", L"host", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

// Serves this thread's messages; those for `host` that `take` accepts are not dispatched.
template <typename Take>
void PumpMessages(HWND host, Take take) {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.hwnd == host && take(message)) continue;
    DispatchMessageW(&message);
  }
}

// Pumps until `condition` holds (true) or `timeout_ms` has passed (false); the arguments in
// the order of the common pump.
template <typename Condition, typename Pump>
bool PumpUntil(Condition condition, DWORD timeout_ms, Pump pump) {
  pump();
  return test_support::PumpMessagesUntil(condition, timeout_ms, pump, 5);
}

}  // namespace tessaroxa::jobcompiler::test_support
