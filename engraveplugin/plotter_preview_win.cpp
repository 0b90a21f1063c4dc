/*
 * Draws a plotter file's preview through HPGLLoadFromFileWatched, which calls back with the work
 * done so far and the state as its context. At most once every PollMs the state updates the host's
 * progress bar, but only after QuietMs has passed. It also dispatches queued paint messages and
 * peeks for a stop request. A false answer from the callback ends the drawing. The state's
 * destructor resets the bar whenever something was shown, whether the drawing finished or was
 * stopped.
 */
#include "engraveplugin/plotter_preview_win.h"

#include <algorithm>
#include <cstdint>

#include "jobcompiler/cmdforge.h"
#include "sealmodel/seal_messages.h"

namespace tessaroxa::engraveplugin {
namespace {

constexpr int kPaintsPerPoll = 64;  // a window that never validates cannot hold the drawing

class PreviewDrawingState {
 public:
  explicit PreviewDrawingState(const PlotterPreviewWatch& watch)
      : watch_(watch), started_at_(GetTickCount()), polled_at_(started_at_) {}
  ~PreviewDrawingState() {
    // Sent only when a range was sent, so a bar that was never started gets no closing message.
    if (percent_ >= 0) SendProgress(-1, 0);
  }
  PreviewDrawingState(const PreviewDrawingState&) = delete;
  PreviewDrawingState& operator=(const PreviewDrawingState&) = delete;

  // False once the operator asked the drawing to stop.
  bool Heard(std::int64_t done, std::int64_t total) {
    const DWORD now = GetTickCount();
    // Unsigned subtraction keeps the interval right across GetTickCount's wrap-around.
    if (now - polled_at_ < watch_.PollMs) return true;
    polled_at_ = now;
    // Example: 3 of 8 done shows 37; a total of 0 shows 0.
    if (now - started_at_ >= watch_.QuietMs) ShowPercent(total > 0 ? done * 100 / total : 0);
    ServePaints();
    return !StopAsked();
  }

 private:
  void SendProgress(std::intptr_t wparam, std::intptr_t lparam) const {
    if (watch_.ProgressHost != nullptr) {
      SendMessageW(watch_.ProgressHost, sealmodel::WM_STATUS_PROGRESS, static_cast<WPARAM>(wparam),
                   lparam);
    }
  }
  void ShowPercent(std::int64_t percent) {
    if (percent_ < 0) {
      // The first display sends the range (0, 100) before any step, and counting starts from 0.
      SendProgress(0, 100);
      percent_ = 0;
    }
    const int now = static_cast<int>(std::clamp<std::int64_t>(percent, 0, 100));
    // Only increases are sent, as the difference: going from 37 to 50 sends 13, and a lower
    // percent sends nothing.
    if (now > percent_) SendProgress(1, now - percent_);
    percent_ = std::max(percent_, now);
  }
  static void ServePaints() {
    MSG message;
    // Capped per poll, so a window whose paint request keeps coming back cannot keep the loop from
    // returning.
    for (int i = 0;
         i < kPaintsPerPoll && PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE);
         ++i) {
      DispatchMessageW(&message);
    }
  }
  // Looked at, not taken: the key or click is handled as usual after the drawing.
  bool StopAsked() const {
    MSG message;
    for (HWND control : watch_.StopControls) {
      if (control != nullptr &&
          PeekMessageW(&message, control, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE)) {
        return true;
      }
    }
    return PeekMessageW(&message, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE) &&
           message.wParam == VK_ESCAPE;
  }

  const PlotterPreviewWatch& watch_;
  const DWORD started_at_;
  DWORD polled_at_;
  int percent_ = -1;  // shown so far; below 0 while nothing is shown
};

BOOL CALLBACK HeardPreviewProgress(INT64 done, INT64 total, void* context) {
  // The context is always the PreviewDrawingState that DrawPlotterPreview passed in.
  return static_cast<PreviewDrawingState*>(context)->Heard(done, total) ? TRUE : FALSE;
}

}  // namespace

HBITMAP DrawPlotterPreview(const std::wstring& file, double scale,
                           const PlotterPreviewWatch& watch) {
  PreviewDrawingState state(watch);
  return HPGLLoadFromFileWatched(file.c_str(), scale, HeardPreviewProgress, &state);
}

}  // namespace tessaroxa::engraveplugin
