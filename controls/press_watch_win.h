// Tells an in-place editor of a press of a mouse button elsewhere in its window. Tool
// bars, status bars, menu bars and window frames do not take the focus when pressed, so
// an editor that ends on the loss of its focus would stay open under such a press.
#pragma once

#include <windows.h>

#include <functional>

namespace tessaroxa::controls {

class TPressOutsideWatch {
 public:
  // `onPress` runs (inside the platform's mouse hook: post, do not free windows there)
  // for every button press on a window of this thread that is not `watched` and shares
  // its top-level window.
  TPressOutsideWatch(HWND watched, std::function<void()> onPress);
  ~TPressOutsideWatch();
  TPressOutsideWatch(const TPressOutsideWatch&) = delete;
  TPressOutsideWatch& operator=(const TPressOutsideWatch&) = delete;

  // Whether a press on `target` is one to tell.
  bool PressIsOutside(HWND target) const;
  void Tell() const { onPress_(); }

 private:
  HWND watched_;
  std::function<void()> onPress_;
};

}  // namespace tessaroxa::controls
