// The section heading (a triangle, its caption and a line, painted by the painting
// library at the caption's height) and the plain label that lets its parent show
// through.
#pragma once

#include "framework/std_controls_win.h"

namespace tessaroxa::controls {

class TQelUnicodeTileLabel : public framework::TGraphicControl {
 public:
  explicit TQelUnicodeTileLabel(framework::TComponent* owner);
  void ShowAt(int left, int top, int width);

 protected:
  void Paint(framework::TCanvas& canvas) override;
  void Loaded() override;
  void TextChanged() override;
  void FontChanged() override;

 private:
  void FitHeight();
};

class TQelUnicodeLabel : public framework::TLabel {
 public:
  explicit TQelUnicodeLabel(framework::TComponent* owner);
  // Moves the label keeping its size.
  void MoveTo(int left, int top) { SetBounds(left, top, Width(), Height()); }
};

}  // namespace tessaroxa::controls
