/*
 * Implements the section heading and the see-through label. The heading fits its height to the
 * caption through TileLabelHeight on construction, load, text change and font change. It hands all
 * drawing to UnicodeTileLabelPaint with its font, colour and size.
 */
#include "controls/unicode_labels_win.h"

#include <string>

#include "controls/button_rules.h"
#include "ctlpaint/paintvane.h"

namespace tessaroxa::controls {

TQelUnicodeTileLabel::TQelUnicodeTileLabel(framework::TComponent* owner)
    : framework::TGraphicControl(owner) {
  SetControlStyle(ControlStyle() | framework::csClickEvents);
  // Fitted once here, so the heading has a height before any load or text change.
  FitHeight();
}

void TQelUnicodeTileLabel::ShowAt(int left, int top, int width) {
  SetBounds(left, top, width, Height());
  Show();
}

void TQelUnicodeTileLabel::FitHeight() {
  const std::wstring caption = Text();
  SIZE size{};
  if (!caption.empty()) GetTextSize(&size, Font().Handle(), caption.c_str());
  const int height = TileLabelHeight(size.cy, caption.empty());
  // An unchanged height still repaints, since the caption or font may differ.
  if (height == Height())
    Invalidate();
  else
    SetBounds(Left(), Top(), Width(), height);
}

void TQelUnicodeTileLabel::Paint(framework::TCanvas& canvas) {
  const std::wstring caption = Text();
  UnicodeTileLabelPaint(canvas.Handle(), Font().Handle(), framework::ColorToRGB(Font().Color()),
                        Width(), Height(), caption.c_str());
}

void TQelUnicodeTileLabel::Loaded() {
  framework::TGraphicControl::Loaded();
  FitHeight();
}

void TQelUnicodeTileLabel::TextChanged() {
  framework::TGraphicControl::TextChanged();
  FitHeight();
}

void TQelUnicodeTileLabel::FontChanged() {
  framework::TGraphicControl::FontChanged();
  FitHeight();
}

TQelUnicodeLabel::TQelUnicodeLabel(framework::TComponent* owner) : framework::TLabel(owner) {
  SetTransparent(true);
  // Drops the opaque flag so the parent's background shows under the text.
  SetControlStyle(ControlStyle() & ~framework::csOpaque);
}

}  // namespace tessaroxa::controls
