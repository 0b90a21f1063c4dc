// Bounded waits for the smooth pictures of seals on the screen, for the tests that run
// the background anti-aliasing on real pages.
#pragma once

#include <windows.h>

#include <functional>

#include "common/tests/message_pump_win.h"
#include "framework/application_win.h"
#include "sealmodel/seal_object_win.h"

namespace tessaroxa::sealmodel::test_support {

// The common test helpers, which this folder's own namespace would otherwise hide.
using namespace tessaroxa::test_support;

// Every wait of these tests ends by this bound.
constexpr DWORD kBoundMs = 20000;

// Handles messages (and so the workers' synchronised calls) until `done` or the bound.
inline bool PumpUntil(const std::function<bool()>& done) {
  return test_support::PumpMessagesUntil(
      done, kBoundMs, [] { framework::Application().ProcessMessages(); }, 10);
}

// The seal has a smooth picture of what it shows now.
inline bool Smooth(const TQelSealObj& seal) {
  return seal.HasSmoothPicture() && !seal.SmoothStale();
}

}  // namespace tessaroxa::sealmodel::test_support
