// Reads the small subset of HPGL plotter files that the engraver runs: pens (LT, PW, SP)
// and pen moves (PA, PD, PU). Everything else, labels included, is passed over a
// character at a time. Plotter files come from anywhere: every number is checked, and
// a file whose numbers do not fit gives no drawing.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "jobcompiler/cutting_paths.h"

namespace tessaroxa::jobcompiler {

// A polyline of one point with this x sets the pen of the polylines after it: its y is
// width * 65536 + line type.
inline constexpr std::int32_t kPenAttributeX = 2147483647;
// Pen widths beyond this many pixels, and coordinates beyond this many pixels after
// scaling, make a file unreadable.
inline constexpr std::int32_t kMaxPenWidth = 32767;
inline constexpr std::int64_t kMaxHpglCoordinate = std::int64_t{1} << 28;

// Windows pen styles.
enum HpglLineType : std::int32_t { kSolid = 0, kDash = 1, kDot = 2, kDashDot = 3, kDashDotDot = 4 };

struct HpglPen {
  std::int32_t Width = 1;  // pixels
  std::int32_t LineType = kSolid;
  friend bool operator==(const HpglPen&, const HpglPen&) = default;
};

bool IsPenAttribute(const TPoints& polyline);
HpglPen PenOf(const TPoints& polyline);  // of a pen attribute
TPoints PenAttribute(HpglPen pen);

// The parsed drawing in plotter orientation (y upward), scaled to pixels.
struct HpglDrawing {
  T2DPoints Polylines;                                    // with pen attributes, in file order
  std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;  // bounds of every value read
  bool HasBounds = false;
  std::int32_t WidestPen = 1;
};

// Parses text at scale pixels per plotter unit; pen widths in millimetres are turned into
// pixels at dpi. Nothing when a number does not fit.
std::optional<HpglDrawing> ParseHpgl(std::string_view text, double scale, std::int32_t dpi);

}  // namespace tessaroxa::jobcompiler
