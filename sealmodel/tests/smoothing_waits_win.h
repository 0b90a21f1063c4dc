// Bounded waits for the smooth pictures of seals on the screen, for the tests that run
// the background anti-aliasing on real pages.
#pragma once

#include <windows.h>

#include <functional>

#include "framework/application_win.h"
#include "sealmodel/seal_object_win.h"

namespace tessaroxa::sealmodel::test_support {

// Every wait of these tests ends by this bound.
constexpr DWORD kBoundMs = 20000;

// Handles messages (and so the workers' synchronised calls) until `done` or the bound.
inline bool PumpUntil(const std::function<bool()>& done) {
  const ULONGLONG deadline = GetTickCount64() + kBoundMs;
  while (!done()) {
    if (GetTickCount64() > deadline) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    framework::Application().ProcessMessages();
  }
  return true;
}

// The seal has a smooth picture of what it shows now.
inline bool Smooth(const TQelSealObj& seal) {
  return seal.HasSmoothPicture() && !seal.SmoothStale();
}

}  // namespace tessaroxa::sealmodel::test_support
