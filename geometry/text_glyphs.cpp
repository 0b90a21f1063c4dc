/*
 * Arithmetic for laying out single glyphs: a cell fitted to measured font metrics, each glyph's
 * cell and angle, the order in which glyphs take characters, and each glyph's turned quadrilateral
 * and anchor shift. No function touches a device; every measurement comes in as an argument, and
 * coordinates pass through RoundCoordinate or Plus.
 */
#include "geometry/text_glyphs.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/numeric.h"

namespace tessaroxa::geometry {

namespace {

// 1000 microns (1 mm) come to about 56.7 twips.
constexpr double kTwipsPerMicron = 0.056692913385826771654;

// Signs of the three edges BuildGlyphQuad walks: x and y of the width edge, x and y of the height
// edge, then x and y of the width edge back.
struct QuadSigns {
  int s[6];
};

QuadSigns SignsOf(int align) {
  // Left-top runs the width forward and the height down; right mirrors the width, the bottom cases
  // mirror the height, and the default (right-bottom, baseline-right, any other value) mirrors
  // both.
  switch (align) {
    case kAlignLeftTop:
      return {{1, -1, 1, 1, -1, 1}};
    case kAlignRight:
      return {{-1, 1, 1, 1, 1, -1}};
    case kAlignBottom:
    case kAlignBaseline:
      return {{1, -1, -1, -1, -1, 1}};
    default:
      return {{-1, 1, -1, -1, 1, -1}};
  }
}

// Moves p by the rounded offsets, adding in 64 bits before ClampCoordinate.
TPoint Plus(TPoint p, double dx, double dy) {
  return {ClampCoordinate(static_cast<std::int64_t>(p.x) + Round(dx)),
          ClampCoordinate(static_cast<std::int64_t>(p.y) + Round(dy))};
}

// 900 tenths give pi/2.
double Radians(std::int32_t tenths) { return tenths * std::numbers::pi / 1800.0; }

// Reverses each run of non-blank entries in place, blanks staying put: with only position 2 blank,
// [3, 2, 1, 0] becomes [3, 2, 0, 1].
void ReverseRuns(std::vector<int>& order, const std::vector<bool>& blank) {
  std::size_t i = 0;
  while (i < order.size()) {
    if (blank[static_cast<std::size_t>(order[i])]) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < order.size() && !blank[static_cast<std::size_t>(order[end])]) ++end;
    std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i),
                 order.begin() + static_cast<std::ptrdiff_t>(end));
    i = end;
  }
}

}  // namespace

bool IsFullWidthCharset(int charset) {
  switch (charset) {
    case 128:  // SHIFTJIS
    case 129:  // HANGUL
    case 130:  // JOHAB
    case 134:  // GB2312
    case 136:  // CHINESEBIG5
      return true;
    default:
      return false;
  }
}

FittedCell FitCellToFont(TPoint cell, const CellFontMetrics& metrics) {
  FittedCell fitted{cell, 1.0};
  const std::int64_t measured =
      IsFullWidthCharset(metrics.charset) ? metrics.reference_b_width : metrics.average_width;
  // A zero measured width keeps the ratio at 1. Cell (200, 300), average width 100, height 400
  // gives ratio 2, cell.y 300 * 300 / 400 = 225 and cell.x 400.
  if (measured != 0) fitted.ratio = static_cast<double>(cell.x) / static_cast<double>(measured);
  if (!IsFullWidthCharset(metrics.charset) && metrics.height != 0) {
    const double h = static_cast<double>(cell.y);
    fitted.cell.y = RoundCoordinate(h * h / static_cast<double>(metrics.height));
  }
  fitted.cell.x = RoundCoordinate(static_cast<double>(cell.x) * fitted.ratio);
  return fitted;
}

// A width offset of 1000 microns adds about 56.7 twips times the ratio; the height offset is not
// scaled.
TPoint GlyphCell(TPoint fitted_cell, TPoint size_offset, double ratio) {
  return {RoundCoordinate(fitted_cell.x + size_offset.x * kTwipsPerMicron * ratio),
          RoundCoordinate(fitted_cell.y + size_offset.y * kTwipsPerMicron)};
}

// 45000 thousandths of a degree give 450 tenths.
std::int32_t GlyphAngleOffset(std::int32_t angle_offset) {
  return RoundCoordinate(angle_offset / 100.0);
}

std::vector<int> PlainGlyphOrder(int count, bool reversed) {
  // A negative count gives an empty order; count 3 reversed gives [2, 1, 0].
  std::vector<int> order(static_cast<std::size_t>(std::max(count, 0)));
  for (int g = 0; g < count; ++g) order[static_cast<std::size_t>(g)] = reversed ? count - 1 - g : g;
  return order;
}

std::vector<int> ShapedGlyphOrder(const std::vector<bool>& blank, int rotation, bool reversed) {
  std::vector<int> order = PlainGlyphOrder(static_cast<int>(blank.size()), reversed);
  const bool upside_down = rotation == 2;
  if (!reversed && upside_down) ReverseRuns(order, blank);
  // Upright reversed text: the whole order is reversed, then each word turned back.
  if (reversed && rotation == 0) ReverseRuns(order, blank);
  return order;
}

bool IsBaselineAlignment(int align) {
  return align == kAlignBaseline || align == kAlignBaselineRight;
}

GlyphQuad BuildGlyphQuad(TPoint anchor, std::int32_t angle, std::int64_t width, std::int64_t height,
                         int align, std::int64_t base_descent) {
  // Left-top at angle 0, width 100, height 50, anchor (0, 0): corners (0, 0), (100, 0), (100, 50),
  // (0, 50).
  const double c = std::cos(Radians(angle));
  const double s = std::sin(Radians(angle));
  const double w = static_cast<double>(width);
  const double h = static_cast<double>(height);
  const QuadSigns signs = SignsOf(align);
  GlyphQuad quad;
  quad[0] = anchor;
  if (IsBaselineAlignment(align)) {
    const double d = static_cast<double>(base_descent);
    // The anchor moves by the descent along the turned downward direction: at angle 0 by (0, d).
    quad[0] = Plus(anchor, d * s, d * c);
  }
  quad[1] = Plus(quad[0], signs.s[0] * w * c, signs.s[1] * w * s);
  quad[2] = Plus(quad[1], signs.s[2] * h * s, signs.s[3] * h * c);
  quad[3] = Plus(quad[2], signs.s[4] * w * c, signs.s[5] * w * s);
  return quad;
}

TPoint GlyphAnchorShift(std::int32_t angle, int align, const GlyphFontMetrics& glyph,
                        const GlyphFontMetrics& base) {
  if (angle == 0 || IsBaselineAlignment(align)) return {};
  double o = 0.0;
  // The mask takes the bottom and baseline bits; both clear means the top alignments 0 and 2,
  // baselines having returned already.
  if ((align & 0x18) == 0) {
    o = -static_cast<double>(glyph.ascent - base.ascent);
  } else if (align == kAlignBottom || align == kAlignRightBottom) {
    o = static_cast<double>(glyph.descent - base.descent);
  }
  // Glyph ascent 300, base ascent 200, angle 900: o = -100, shift (-100, 0).
  return Plus(TPoint{}, o * std::sin(Radians(angle)), o * std::cos(Radians(angle)));
}

}  // namespace tessaroxa::geometry
