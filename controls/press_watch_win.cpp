#include "controls/press_watch_win.h"

#include <algorithm>
#include <vector>

namespace tessaroxa::controls {

namespace {

// One hook for the thread while any watch lives; the watches of this thread in order.
thread_local HHOOK gPressHook = nullptr;
thread_local std::vector<TPressOutsideWatch*> gPressWatches;

bool IsButtonPress(WPARAM message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
    case WM_NCXBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      return true;
    default:
      return false;
  }
}

LRESULT CALLBACK PressWatchHook(int code, WPARAM wParam, LPARAM lParam) {
  // HC_ACTION only: a message merely looked at (HC_NOREMOVE) comes again when taken.
  if (code == HC_ACTION && IsButtonPress(wParam)) {
    const HWND target = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam)->hwnd;
    // A copy: a watch told may end another.
    const std::vector<TPressOutsideWatch*> watches = gPressWatches;
    for (TPressOutsideWatch* watch : watches) {
      if (std::find(gPressWatches.begin(), gPressWatches.end(), watch) != gPressWatches.end() &&
          watch->PressIsOutside(target))
        watch->Tell();
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

TPressOutsideWatch::TPressOutsideWatch(HWND watched, std::function<void()> onPress)
    : watched_(watched), onPress_(std::move(onPress)) {
  if (gPressWatches.empty())
    gPressHook = SetWindowsHookExW(WH_MOUSE, PressWatchHook, nullptr, GetCurrentThreadId());
  gPressWatches.push_back(this);
}

TPressOutsideWatch::~TPressOutsideWatch() {
  std::erase(gPressWatches, this);
  if (gPressWatches.empty() && gPressHook != nullptr) {
    UnhookWindowsHookEx(gPressHook);
    gPressHook = nullptr;
  }
}

bool TPressOutsideWatch::PressIsOutside(HWND target) const {
  if (target == nullptr || target == watched_ || !IsWindow(watched_)) return false;
  return GetAncestor(target, GA_ROOT) == GetAncestor(watched_, GA_ROOT);
}

}  // namespace tessaroxa::controls
