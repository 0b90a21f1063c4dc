/*
 * Computes the ruler's drawing as plain data: the coloured background bands, the ticks with their
 * label numbers, label placement and colour, and the cursor marker triangle. Positions are given
 * along and across the ruler, and BandPainter turns them into rectangles in the ruler's
 * orientation, so one path serves both rulers. RulerPageRange is the white page span, shared by
 * the background and the label colour.
 */
#include "ctlpaint/ruler.h"

#include <algorithm>
#include <cmath>

#include "common/numeric.h"

namespace tessaroxa::ctlpaint {

namespace {

constexpr std::uint32_t kWhite = Rgb(255, 255, 255);
constexpr std::uint32_t kMarginColor = Rgb(74, 122, 201);
constexpr std::uint32_t kOutsideColor = Rgb(144, 185, 229);
constexpr std::uint32_t kSizeColor = Rgb(255, 128, 144);
constexpr std::uint32_t kLabelInPageColor = Rgb(0, 64, 255);

// Below this zoom the ticks are 5 mm apart, from it on 1 mm.
constexpr int kFineTickZoom = 76;

bool IsHorizontal(const RulerArgs& args) { return args.type == RulerType::kHorizontal; }
int Length(const RulerArgs& args) { return IsHorizontal(args) ? args.width : args.height; }
int Thickness(const RulerArgs& args) { return IsHorizontal(args) ? args.height : args.width; }
// The horizontal ruler keeps column 0 for its white edge.
int ClipLow(const RulerArgs& args) { return IsHorizontal(args) ? 1 : 0; }

// Collects fills given along and across the ruler.
class BandPainter {
 public:
  explicit BandPainter(const RulerArgs& args) : args_(args) {}

  // Clamps into ClipLow..Length, so a band running past either end is cut rather than dropped.
  int Clip(int along) const { return std::clamp(along, ClipLow(args_), Length(args_)); }
  int BandLow() const { return args_.top_inset; }
  int BandHigh() const { return Thickness(args_) - args_.bottom_inset; }

  // Empty or inverted spans add nothing. Along maps to x on the horizontal ruler and to y on the
  // vertical one.
  void Fill(int along_low, int along_high, int across_low, int across_high, std::uint32_t color) {
    if (along_low >= along_high || across_low >= across_high) return;
    Rect rect = IsHorizontal(args_) ? Rect{along_low, across_low, along_high, across_high}
                                    : Rect{across_low, along_low, across_high, along_high};
    fills_.push_back({rect, color});
  }
  void FillBand(int along_low, int along_high, std::uint32_t color) {
    Fill(Clip(along_low), Clip(along_high), BandLow(), BandHigh(), color);
  }

  std::vector<ColoredRect> Take() { return std::move(fills_); }

 private:
  // Held by reference, so the painter must not outlive the args it was built from.
  const RulerArgs& args_;
  std::vector<ColoredRect> fills_;
};

}  // namespace

// Low never falls below ClipLow, and high is cut to 0..length. High may still end up below low,
// and then Fill skips the page.
Span RulerPageRange(const RulerArgs& args) {
  return {std::max(args.margin_a, ClipLow(args)),
          std::max(0, std::min(args.margin_b, Length(args)))};
}

std::vector<ColoredRect> RulerBackground(const RulerArgs& args) {
  BandPainter painter(args);
  const int low = ClipLow(args);
  const int length = Length(args);
  const int thickness = Thickness(args);
  // Fills are appended in this order, so drawn in sequence, the white page and then the size span
  // cover the margin and outside bands.
  painter.FillBand(args.tick_start, args.margin_a, kMarginColor);
  painter.FillBand(args.margin_b, args.tick_end, kMarginColor);
  painter.FillBand(low, args.tick_start, kOutsideColor);
  painter.FillBand(args.tick_end, length, kOutsideColor);
  painter.Fill(low, length, 0, painter.BandLow(), kOutsideColor);
  painter.Fill(low, length, painter.BandHigh(), thickness, kOutsideColor);
  const Span page = RulerPageRange(args);
  painter.Fill(page.low, page.high, painter.BandLow(), painter.BandHigh(), kWhite);
  painter.FillBand(args.size_start, args.size_end, kSizeColor);
  std::vector<ColoredRect> fills = painter.Take();
  // Column 0 is white down the full height on both rulers; only the horizontal ruler also whitens
  // row 0.
  fills.push_back({Rect{0, 0, 1, args.height}, kWhite});
  if (IsHorizontal(args)) fills.push_back({Rect{0, 0, args.width, 1}, kWhite});
  return fills;
}

std::vector<RulerTick> RulerTicks(const RulerArgs& args) {
  std::vector<RulerTick> ticks;
  // No ticks for a zoom of 1 or less, or for a scale that is not a positive finite number.
  if (args.zoom <= 1 || !std::isfinite(args.px_per_mm) || args.px_per_mm <= 0) return ticks;
  const bool fine = args.zoom >= kFineTickZoom;
  // For example, px_per_mm 4 gives a 20 px step at zoom 50 and a 4 px step at zoom 100.
  const double step_px = (fine ? 1.0 : 5.0) * args.px_per_mm;
  const int limit = std::min(args.tick_end, Length(args));
  const int thickness = Thickness(args);
  const int band_high = thickness - args.bottom_inset;
  for (int k = 0; k < kMaxRulerTicks; ++k) {
    // Each position is rounded from k times the step rather than summed, so rounding errors do not
    // accumulate.
    const std::int64_t pos = args.tick_start + (k == 0 ? 0 : Round(k * step_px));
    if (pos >= limit) break;
    RulerTick tick{static_cast<int>(pos)};
    // In coarse mode, odd ticks are short marks inside the band. Even ticks, 10 mm apart, are
    // labelled k / 2 (centimetres) and drawn below the band.
    if (!fine) {
      if (k % 2 != 0) {
        tick = {tick.pos, TickKind::kShort, 0, args.top_inset + 3, band_high - 3};
      } else {
        tick = {tick.pos, TickKind::kLabelled, k / 2, band_high + 1, thickness - 1};
      }
    } else if (k % 10 == 0) {
      tick = {tick.pos, TickKind::kLabelled, k / 10, band_high - 3, thickness - 1};
    } else if (k % 5 == 0) {
      tick = {tick.pos, TickKind::kMedium, 0,
              thickness / 2 - (args.bottom_inset - args.top_inset) / 2, band_high};
    } else {
      tick = {tick.pos, TickKind::kShort, 0, band_high - 3, band_high};
    }
    ticks.push_back(tick);
  }
  return ticks;
}

// Labels sit one pixel lower in coarse mode, which uses the same zoom threshold as RulerTicks.
int RulerLabelTop(const RulerArgs& args) {
  return args.zoom < kFineTickZoom ? args.top_inset + 1 : args.top_inset;
}

// The test is inclusive at both ends, and an inverted page span makes every label white.
std::uint32_t RulerLabelColor(const RulerArgs& args, int label_left) {
  const Span page = RulerPageRange(args);
  return label_left >= page.low && label_left <= page.high ? kLabelInPageColor : kWhite;
}

// The triangle size g is two thirds of the band's thickness; thickness 20 with insets 2 and 3
// gives g = 10. The horizontal marker points down to top_inset + g, while the vertical one has a
// 2g base along the ruler and points across it.
std::vector<IntPoint> RulerMarker(RulerType type, int thickness, int top_inset, int bottom_inset,
                                  int pos) {
  const int g = (thickness - top_inset - bottom_inset) * 2 / 3;
  if (type == RulerType::kHorizontal) {
    return {{pos, top_inset + g}, {pos - g + 1, top_inset + 1}, {pos + g - 1, top_inset + 1}};
  }
  return {{top_inset + 1, pos - g}, {top_inset + 1, pos + g}, {top_inset + 1 + g, pos}};
}

}  // namespace tessaroxa::ctlpaint
