// The status bar's progress: its maximum, position and whether it is shown, driven by
// one window message from any part of the program. Plain state, so the message table
// and the auto-show rule are tested without a window; the bar only carries out the
// redraw each change asks for.
#pragma once

#include <cstdint>

namespace tessaroxa::controls {

// What the bar must do after a change of the progress state.
enum class TProgressRedraw {
  None,        // nothing changed
  Progress,    // only the progress text and bar, drawn at once
  WholeBar,    // the bar is hidden, has no maximum or was just shown or hidden
};

class TProgressState {
 public:
  int Max() const { return max_; }
  int Position() const { return position_; }
  // Whether the progress bar is shown (passed to the painter only with a maximum).
  bool Shown() const { return shown_; }
  bool AutoShow() const { return autoShow_; }
  // What the painter may draw: it divides by the maximum.
  bool PaintShown() const { return shown_ && max_ > 0; }

  // Each setter compares first; an unchanged value asks for nothing.
  TProgressRedraw SetMax(int value);
  TProgressRedraw SetPosition(int value);
  TProgressRedraw SetShown(bool value);
  TProgressRedraw SetAutoShow(bool value);

  // Maximum := max, position := 0.
  TProgressRedraw Start(int max);
  // Position += n (saturating, so a flood of steps cannot wrap around).
  TProgressRedraw Step(int n);
  // Position := maximum.
  TProgressRedraw Complete();

  // The progress message: WParam 0 starts with LParam as maximum; WParam below -1
  // starts and steps by -WParam at once; above 0 steps by LParam; -1 completes.
  // WParam is the signed pointer-sized number the sender wrote (-10 from a 64-bit
  // sender stays -10).
  TProgressRedraw HandleMessage(std::intptr_t wparam, std::intptr_t lparam);

 private:
  // With auto-show the bar is shown while the position is below the maximum; then the
  // redraw that the new state needs.
  TProgressRedraw Redraw();

  int max_ = 0;
  int position_ = 0;
  bool shown_ = false;
  bool autoShow_ = false;
};

// The larger of two redraw requests (several changes made by one call).
TProgressRedraw Combine(TProgressRedraw a, TProgressRedraw b);

}  // namespace tessaroxa::controls
