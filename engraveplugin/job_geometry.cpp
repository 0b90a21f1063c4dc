/*
 * Pure arithmetic behind job_geometry.h: file kinds by extension, a 32-bit MulDiv built on a
 * 64-bit helper that rounds half away from zero, unit-to-mm sizes, the rotary stretch, the locate
 * frame's margin and corner reach, and the traced outline size. No function keeps state; each
 * reads only its arguments and the settings record, and job_start_win.cpp sends the rotary and
 * frame results to the compiler.
 */
#include "engraveplugin/job_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <optional>
#include <utility>

#include "common/numeric.h"
#include "common/path_parts.h"
#include "common/text_case.h"

namespace tessaroxa::engraveplugin {
namespace {

// a × b / c rounded half away from zero; nothing when c is 0 or the result is too big.
std::optional<std::int64_t> MulDiv64(std::int64_t a, std::int64_t b, std::int64_t c) {
  std::int64_t product = 0;
  // The smallest int64 is turned away as divisor and as product because negating either below
  // would overflow.
  if (c == 0 || c == std::numeric_limits<std::int64_t>::min() ||
      __builtin_mul_overflow(a, b, &product) ||
      product == std::numeric_limits<std::int64_t>::min()) {
    return std::nullopt;
  }
  // Works on magnitudes and applies the sign at the end, so halves round away from zero: 7/2 gives
  // 4 and −7/2 gives −4.
  const bool negative = (product < 0) != (c < 0);
  const std::uint64_t magnitude = static_cast<std::uint64_t>(product < 0 ? -product : product);
  const std::uint64_t divisor = static_cast<std::uint64_t>(c < 0 ? -c : c);
  // The remainder counts as half or more when it reaches divisor − divisor/2: 5/3 leaves 2 ≥ 2, so
  // 1.67 becomes 2; 4/3 leaves 1 and stays 1.
  const std::uint64_t quotient =
      magnitude / divisor + (magnitude % divisor >= divisor - divisor / 2 ? 1 : 0);
  if (quotient > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    return std::nullopt;
  }
  const auto value = static_cast<std::int64_t>(quotient);
  return negative ? -value : value;
}

}  // namespace

TJobFileKind JobFileKind(const std::wstring& file_name) {
  const std::wstring_view extension = PathExtension(file_name);
  if (SameText(extension, L".plt")) return TJobFileKind::jfkHPGL;
  if (SameText(extension, L".wmf")) return TJobFileKind::jfkWMF;
  if (SameText(extension, L".emf")) return TJobFileKind::jfkEMF;
  return TJobFileKind::jfkPicture;
}

std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
  const std::optional<std::int64_t> value = MulDiv64(a, b, c);
  // Only ±2147483647 is accepted; anything outside it, INT32_MIN included, and a missing value
  // give −1.
  if (!value || *value > std::numeric_limits<std::int32_t>::max() ||
      *value < -std::numeric_limits<std::int32_t>::max()) {
    return -1;
  }
  return static_cast<std::int32_t>(*value);
}

JobSize MeasuredJobSize(std::int32_t width, std::int32_t height, std::int32_t step,
                        std::int32_t dpi) {
  // A dpi of 0 or less gives 0 mm instead of dividing by it; 1000 units at step 1 and 1000 dpi are
  // 25.4 mm.
  const double mm_per_unit = dpi > 0 ? step * kMmPerInch / dpi : 0.0;
  return {width, height, width * mm_per_unit, height * mm_per_unit};
}

std::wstring JobSizeHint(const JobSize& size) {
  wchar_t text[96];
  std::swprintf(text, std::size(text), L"%.4fmm x %.4fmm", size.WidthMm, size.HeightMm);
  return text;
}

RotaryScale ComputeRotaryScale(const TEngraverSettings& s, std::int32_t w, std::int32_t h) {
  if (!s.RotaryWork) return {};
  // Turn codes 1 and 2 are the quarter turns: the job's axes are exchanged on the machine.
  const bool vertical = s.Rotate == 1 || s.Rotate == 2;
  // Kept at 1 or more because the round cases divide by the step.
  const double step = std::max(CurrentStep(s), 1);
  const double dot = DotSizeMm(s);
  // The extent along the revolving axis; a round job needs it above 0.
  const bool can_round = s.RotaryRound && (vertical ? w : h) > 0;
  double x = 1.0, y = 1.0;
  if (s.RotaryType == 0) {
    // Type 0 works in pulses: mm of surface per pulse, then how many pulses one dot spans;
    // diameter 50 mm and 10000 pulses give 0.0157 mm per pulse, so a 0.0254 mm dot spans about
    // 1.62.
    const double surface_per_pulse = std::numbers::pi * s.RotaryDIA / s.RotaryPPR;
    if (surface_per_pulse > 0.001) {
      const double pulses_per_dot = dot / surface_per_pulse;
      y = pulses_per_dot;
      if (can_round && vertical) {
        // x fits the w units into one revolution of PPR/step pulses; y = x / pulses_per_dot keeps
        // the other axis in proportion.
        x = s.RotaryPPR / step / w;
        y = x / pulses_per_dot;
      } else if (can_round) {
        const double m = s.RotaryPPR / step / h;
        x = m / pulses_per_dot;
        y = m;
      }
    }
  } else if (s.RotaryRatio > 0.001) {
    y = s.RotaryRatio;
    if (can_round) {
      // One revolution in units is the circumference over the dot size over the step; m fits the
      // revolving extent into it, and that axis also takes the ratio.
      const double revolution = std::numbers::pi * s.RotaryDIA / dot / step;
      const double m = revolution / (vertical ? w : h);
      x = vertical ? m * s.RotaryRatio : m;
      y = vertical ? m : m * s.RotaryRatio;
    }
  }
  // Non-round results are computed with Y revolving, so a quarter turn exchanges them to follow
  // the machine's axes; round results chose their axes above.
  if (vertical && !s.RotaryRound) std::swap(x, y);
  return {x, y};
}

bool FramesPicture(const TEngraverSettings& s) {
  return s.Style == 0 && !s.Grave && s.LocateFrame > 0;
}

TLocateFrameGeometry ComputeLocateFrame(const TEngraverSettings& s, std::int32_t w,
                                        std::int32_t h) {
  TLocateFrameGeometry g;
  g.Width = w;
  g.Height = h;
  // Unframed jobs and a margin not above 0 keep the picture's size with no offset or reach.
  if (!FramesPicture(s) || !(s.OutLine > 0)) return g;
  // At 254 dpi d is 0.1 mm, so OutLine 2 mm gives m = 20 and a 100 × 50 picture becomes 140 × 90
  // with offsets −20.
  const double d = kMmPerInch / std::max(WorkDpi(s), 1);  // mm per pixel
  const std::int64_t m = std::clamp<std::int64_t>(Round(s.OutLine / d), 0, 1 << 28);
  g.OffsetX = g.OffsetY = static_cast<std::int32_t>(-m);
  g.Width = SaturateToInt32(std::int64_t{w} + 2 * m);
  g.Height = SaturateToInt32(std::int64_t{h} + 2 * m);
  const double o = s.OutLine;
  switch (s.LocateFrame) {
    case 3: {  // lozenge
      const double t = std::atan2(static_cast<double>(h), static_cast<double>(w));
      // A square picture has t = 45°, so with o = 2 mm and d = 0.1 ExtX = (2.828 − 2) / 0.1 ≈ 8
      // pixels.
      g.ExtX = RoundToInt32((o / std::sin(t) - o) / d);
      g.ExtY = RoundToInt32((o / std::cos(t) - o) / d);
      break;
    }
    case 4:
    case 5: {  // apex at the bottom or the top
      const double t = std::atan2(w / 2.0, static_cast<double>(h));
      g.ExtX = RoundToInt32(((std::sin(t) + 1) * o / std::cos(t) - o) / d);
      g.ExtY = RoundToInt32((o / std::sin(t) - o) / d);
      break;
    }
    case 6:
    case 7: {  // apex at the left or the right
      const double t = std::atan2(h / 2.0, static_cast<double>(w));
      g.ExtX = RoundToInt32((o / std::sin(t) - o) / d);
      g.ExtY = RoundToInt32(((std::sin(t) + 1) * o / std::cos(t) - o) / d);
      break;
    }
    // Other codes reach no further than the margin; ExtBase is never set here and stays 0.
    default:
      break;
  }
  return g;
}

std::int32_t ScaledLength(std::int32_t value, double scale) {
  return SaturateToInt32(Trunc(value * scale));
}

IntSize FrameTraceSize(const TEngraverSettings& s, std::int32_t w, std::int32_t h,
                       RotaryScale scale, const RenderedAt* page) {
  IntSize size{ScaledLength(w, scale.X), ScaledLength(h, scale.Y)};
  // Round rotary jobs already span one revolution, and file jobs pass no page, so both keep the
  // scaled size.
  if (page == nullptr || (s.RotaryWork && s.RotaryRound)) return size;
  // The picture will be rendered again at the current step and resolution.
  const std::int64_t num = std::int64_t{page->Step} * s.SystemDPI;
  const std::int64_t den = std::int64_t{CurrentStep(s)} * page->Dpi;
  // Scaled by (rendered step × current dpi) / (current step × rendered dpi): rendered at step 1
  // and 500 dpi, now step 1 and 1000 dpi, the size doubles; when MulDiv64 gives nothing the value
  // stays.
  const auto move = [&](std::int32_t v) { return SaturateToInt32(MulDiv64(v, num, den).value_or(v)); };
  return {move(size.X), move(size.Y)};
}

bool PageRenderStale(const TEngraverSettings& s, const RenderedAt& rendered) {
  return CurrentStep(s) != rendered.Step || s.SystemDPI != rendered.Dpi;
}

}  // namespace tessaroxa::engraveplugin
