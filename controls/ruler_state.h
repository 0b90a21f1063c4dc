// The ruler's values and its drag, without a window: which change repaints, which
// only moves the position marker, and the deltas a drag reports. A drag ends on the
// release or when the mouse capture is taken away (another window activated, a
// message box), so the cursor is never left confined to the ruler.
#pragma once

#include <array>

namespace tessaroxa::controls {

// The eight indexed values, in the order of their indices.
enum class TRulerValue {
  Zoom = 0,
  TickStartPos,
  TickEndPos,
  Position,
  MarginPosA,
  MarginPosB,
  SizeStartPos,
  SizeEndPos,
};
inline constexpr int kRulerValueCount = 8;

enum class TRulerChange {
  None,        // the value was unchanged
  Repaint,     // the whole ruler
  MoveMarker,  // only the position marker, erased and drawn again
};

// N: the screen's pixels per millimetre at zoom 100 rounded; M = N div 2 + 1. The
// painter takes them as the ruler's insets.
struct TRulerInsets {
  int n = 0;
  int m = 0;
};
TRulerInsets RulerInsets(double screenPixelsPerMm);

// Width of a vertical ruler, height of a horizontal one.
int RulerThickness(int fontHeight, const TRulerInsets& insets);

// Pixels per millimetre at the ruler's zoom (in percent).
double PixelsPerMmAtZoom(int zoom, double screenPixelsPerMm);

class TRulerValues {
 public:
  TRulerValues();
  int Get(TRulerValue which) const { return values_[static_cast<int>(which)]; }
  // A changed Position asks to move the marker (the caller stores it when it has);
  // the size values go through SetSizeRange; every other changed value repaints.
  TRulerChange Set(TRulerValue which, int value);
  // Sets both size values; false (nothing to repaint) when neither changed.
  bool SetSizeRange(int startPos, int endPos);
  // Stores the marker's position once the marker was drawn there.
  void StorePosition(int value) { values_[static_cast<int>(TRulerValue::Position)] = value; }

 private:
  std::array<int, kRulerValueCount> values_{};
};

// One drag with the left button: whether it runs and the screen point of its last
// step. It ends on the release, or when the mouse capture goes elsewhere first.
class TRulerDrag {
 public:
  bool Active() const { return active_; }
  int LastX() const { return lastX_; }
  int LastY() const { return lastY_; }
  void Press(int screenX, int screenY);
  // The point the next step is measured from.
  void StepTo(int screenX, int screenY);
  // The release, or the capture went elsewhere: true when a drag was running and has
  // now ended (so the end is reported once).
  bool Finish();

 private:
  bool active_ = false;
  int lastX_ = 0;
  int lastY_ = 0;
};

}  // namespace tessaroxa::controls
