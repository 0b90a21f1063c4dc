// The sizing and mouse rules of the set's push button and section heading, and where
// the picture dialogs put their strip: plain arithmetic, shared by the window classes.
#pragma once

#include <cstdint>

namespace tessaroxa::controls {

// A section heading is as high as its caption, or 13 when it has none.
constexpr int kEmptyTileLabelHeight = 13;
int TileLabelHeight(int captionTextHeight, bool captionEmpty);

// A button with a caption is its text height + 8, and 2 more unless small; one without
// keeps the height it has.
int ButtonHeight(int captionTextHeight, bool captionEmpty, bool small, int currentHeight);

// The button's look under the mouse: normal, hot (mouse over) or down (pressed).
enum class TButtonMouse : std::uint8_t { Normal = 0, Hot = 1, Down = 2 };

// The mouse state and pressed flag of a button, fed with the window's mouse events. A
// release over the button is a click only when the press also happened on it.
class ButtonMouseModel {
 public:
  TButtonMouse State() const { return state_; }
  bool Pressed() const { return pressed_; }

  void Enter(bool enabled);
  void Leave();
  void LeftDown();
  // True when the release makes a click (the button was down under the mouse).
  bool LeftUp();
  // A click, from the mouse or the keyboard, leaves the button normal.
  void Clicked() { state_ = TButtonMouse::Normal; }

 private:
  TButtonMouse state_ = TButtonMouse::Normal;
  bool pressed_ = false;
};

struct TRectI {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const TRectI&) const = default;
};

// The picture dialogs' strip on show: right of the file list and below it, as far as
// the client's right edge less 6 and the file-type box's bottom + 2. Never inverted.
TRectI DialogStripOnShow(const TRectI& client, const TRectI& fileList, const TRectI& typeCombo);
// After a resize: the strip keeps its size at (panelLeft + 3, secondListBottom + 6).
TRectI DialogStripOnResize(const TRectI& strip, int panelLeft, int secondListBottom);

// The resolution a dialog hands on: the edit's value rounded, never below 1 dpi (an
// export at 0 dpi has no size).
int DialogResolution(double editValue);

}  // namespace tessaroxa::controls
