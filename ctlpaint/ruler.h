// Layout of the designer's rulers: background bands, ticks, labels and the cursor
// marker, in the ruler's own pixels. The Win32 glue only draws what this returns.
#pragma once

#include <cstdint>
#include <vector>

#include "ctlpaint/paint_values.h"

namespace tessaroxa::ctlpaint {

enum class RulerType { kHorizontal = 0, kVertical = 1 };

struct RulerArgs {
  RulerType type = RulerType::kHorizontal;
  int width = 0;  // the ruler control's client size
  int height = 0;
  int margin_a = 0;  // the page (white) range
  int margin_b = 0;
  int tick_start = 0;  // the ticked range
  int tick_end = 0;
  int size_start = 0;  // the size marker
  int size_end = 0;
  int top_inset = 0;  // the tick band's distance from the two long edges
  int bottom_inset = 0;
  int zoom = 100;        // percent
  double px_per_mm = 0;  // at the current zoom
};

struct ColoredRect {
  Rect rect;
  std::uint32_t color = 0;  // COLORREF
  friend bool operator==(const ColoredRect&, const ColoredRect&) = default;
};

// The background fills in painting order, already in control coordinates (for the
// vertical ruler the bands run along y).
std::vector<ColoredRect> RulerBackground(const RulerArgs& args);

// The page range along the ruler, within which labels are blue.
struct Span {
  int low = 0;
  int high = 0;
};
Span RulerPageRange(const RulerArgs& args);

enum class TickKind { kShort, kMedium, kLabelled };

// A tick along the ruler at `pos`, its line from `across_from` to `across_to`
// across it (y for the horizontal ruler, x for the vertical one).
struct RulerTick {
  int pos = 0;
  TickKind kind = TickKind::kShort;
  int label = 0;  // centimetres, for labelled ticks
  int across_from = 0;
  int across_to = 0;
  friend bool operator==(const RulerTick&, const RulerTick&) = default;
};

// Ticks stop after this many, so a tiny scale cannot run the loop for ever.
constexpr int kMaxRulerTicks = 1 << 16;

// The ticks of the ruler; none at zoom 1 or less, or without a positive finite
// scale.
std::vector<RulerTick> RulerTicks(const RulerArgs& args);

// Whether labels are drawn at this zoom.
inline bool RulerShowsLabels(int zoom) { return zoom > 45; }

// The label's top across the ruler: one lower for the 5-mm ticks.
int RulerLabelTop(const RulerArgs& args);

// The label's left (its first character) along the ruler.
inline int RulerLabelLeft(int tick, int average_char_width, int digits) {
  return tick - average_char_width * digits / 2;
}

// RGB(0, 64, 255) within the page range, white outside it.
std::uint32_t RulerLabelColor(const RulerArgs& args, int label_left);

struct IntPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const IntPoint&, const IntPoint&) = default;
};

// The cursor marker's triangle at `pos` on a ruler `thickness` thick.
std::vector<IntPoint> RulerMarker(RulerType type, int thickness, int top_inset, int bottom_inset,
                                  int pos);

}  // namespace tessaroxa::ctlpaint
