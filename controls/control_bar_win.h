// A panel framed by the painting library: a band at its left (or top) in the band
// colour, border and bevel drawn in the non-client area, and optionally the dialogs'
// gradient as its background.
#pragma once

#include "ctlpaint/paintvane.h"
#include "framework/controls_win.h"
#include "framework/window_frame_win.h"

namespace tessaroxa::controls {

using ::TControlBarOrientation;
using ::cbHorz;
using ::cbVert;

// Which edges carry the bevel.
enum TBevelEdge : unsigned { beLeft = 1, beTop = 2, beRight = 4, beBottom = 8 };

class TQelCustomControlBar : public framework::TCustomControl {
 public:
  explicit TQelCustomControlBar(framework::TComponent* owner);

  framework::TColor BandColor() const { return bandColor_; }
  void SetBandColor(framework::TColor value);
  bool Gradient() const { return gradient_; }
  // Shows at the next repaint.
  void SetGradient(bool value) { gradient_ = value; }
  TControlBarOrientation Orientation() const { return orientation_; }
  void SetOrientation(TControlBarOrientation value);
  unsigned BevelEdges() const { return bevelEdges_; }
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int value);
  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int value);
  framework::TBevelKind BevelKind() const { return bevelKind_; }
  void SetBevelKind(framework::TBevelKind value);

 protected:
  void CreateParams(framework::TCreateParams& params) override;
  void WndProc(framework::TMessage& message) override;
  void Loaded() override;

 private:
  void FrameChanged();
  void PaintFrame();

  framework::TColor bandColor_ = 0xC0C0CB;
  bool gradient_ = false;
  TControlBarOrientation orientation_ = cbHorz;
  unsigned bevelEdges_ = beLeft;
  int borderWidth_ = 0;
  int bevelWidth_ = 1;
  framework::TBevelKind bevelKind_ = framework::TBevelKind::None;
};

class TQelControlBar : public TQelCustomControlBar {
 public:
  using TQelCustomControlBar::TQelCustomControlBar;
};

}  // namespace tessaroxa::controls
