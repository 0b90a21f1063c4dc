/*
 * Wraps a windowless SetTimer timer. Every change of Enabled or Interval goes through Restart,
 * which kills the old id and, when enabled with a nonzero interval, makes a new one. Restart
 * records each id in a map from id to TTimer. TimerProc finds the component by looking up that
 * map, so a tick for a killed id finds nothing.
 */
#include "framework/timer_win.h"

#include <unordered_map>

#include "framework/module_win.h"

namespace tessaroxa::framework {

namespace {

std::unordered_map<UINT_PTR, TTimer*>& Timers() {
  static std::unordered_map<UINT_PTR, TTimer*> timers;
  return timers;
}

}  // namespace

TTimer::TTimer(TComponent* owner) : TComponent(owner) { Restart(); }

TTimer::~TTimer() {
  enabled_ = false;
  Restart();
}

void TTimer::SetInterval(unsigned value) {
  if (value == interval_) return;
  interval_ = value;
  Restart();
}

void TTimer::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  Restart();
}

void TTimer::Restart() {
  if (id_) {
    KillTimer(nullptr, id_);
    Timers().erase(id_);
    id_ = 0;
  }
  if (!enabled_ || interval_ == 0) return;
  id_ = SetTimer(nullptr, 0, interval_, &TTimer::TimerProc);
  if (id_) Timers()[id_] = this;
}

void CALLBACK TTimer::TimerProc(HWND, UINT, UINT_PTR id, DWORD) {
  auto found = Timers().find(id);
  if (found == Timers().end()) return;
  TTimer* timer = found->second;
  try {
    // Exceptions are reported here instead of leaving through the platform's callback.
    if (timer->OnTimer) timer->OnTimer(timer);
  } catch (const std::exception& error) {
    ReportException(error.what());
  } catch (...) {
    ReportException(nullptr);
  }
}

}  // namespace tessaroxa::framework
