/*
 * Reads and writes the device half of a laid-out text buffer. The header's counts N and M fix a
 * TextLayout whose offsets locate each plane. LaidOutText and BoundsIndex check those counts and
 * offsets against the span's size before reading, because the counts come from the buffer.
 * UpdateTextDevice scales the twips planes into their device planes, and the character queries
 * (bounds, centre, size) read the device quadrilaterals it wrote. The selection is kept in one
 * header point, with the current character in x and the previous one in y.
 */
#include "geometry/text_device.h"

#include <algorithm>

#include "common/numeric.h"
#include "geometry/rebuild.h"
#include "geometry/text_header.h"

namespace tessaroxa::geometry {

namespace {

std::int64_t Size(ConstPointSpan points) { return static_cast<std::int64_t>(points.size()); }

}  // namespace

std::optional<TextLayout> LaidOutText(ConstPointSpan points, int scratch_count) {
  if (points.size() < kTextHeaderPoints) return std::nullopt;
  const std::int64_t n = points[kHeaderCounts].x;
  const std::int64_t m = points[kHeaderCounts].y;
  // Negative counts, or more glyphs than characters, are rejected before any offset is computed
  // from them.
  if (n < 0 || m < 0 || m > n || scratch_count < 0) return std::nullopt;
  const TextLayout layout{n, m, scratch_count};
  if (layout.GuidePath() > Size(points)) return std::nullopt;
  return layout;
}

bool UpdateTextDevice(PointSpan points, const TextLayout& layout, double dpi) {
  // The layout is passed in, so it is checked again against this buffer.
  if (layout.GuidePath() > Size(points) || layout.m > layout.n) return false;
  const auto at = [&](std::int64_t i) -> TPoint& { return points[static_cast<std::size_t>(i)]; };
  for (std::int64_t g = 0; g < layout.m; ++g) {
    at(layout.DeviceAnchors() + g) = TwipsToDevice(at(layout.Anchors() + g), dpi);
    at(layout.DeviceCells() + g) = TwipsToDevice(at(layout.Cells() + g), dpi);
    for (int corner = 0; corner < 4; ++corner) {
      at(layout.DeviceQuads() + 4 * g + corner) =
          TwipsToDevice(at(layout.Quads() + 4 * g + corner), dpi);
    }
    // The twips width stays in x and the device width goes to y. Every update therefore starts
    // from the same twips value.
    TPoint& stroke = at(layout.StrokeWidths() + g);
    std::int32_t device = ClampCoordinate(TwipsToPixels(stroke.x, dpi));
    // A positive width that rounds to 0 pixels becomes 1, while a width of 0 stays 0.
    if (stroke.x > 0) device = std::max(device, 1);
    stroke.y = device;
  }
  // There are K scratch records of four points each.
  for (std::int64_t j = 0; j < 4 * layout.k; ++j) {
    at(layout.DeviceScratches() + j) = TwipsToDevice(at(layout.Scratches() + j), dpi);
  }
  at(kHeaderDeviceCorner) = TwipsToDevice(at(kHeaderCorner), dpi);
  return true;
}

int BoundsIndex(ConstPointSpan points, int char_index) {
  if (char_index < 0 || points.size() < kTextHeaderPoints) return -1;
  const std::int64_t n = points[kHeaderCounts].x;
  const std::int64_t m = points[kHeaderCounts].y;
  if (n < 0 || m < 0 || m > n) return -1;
  const TextLayout layout{n, m, 0};
  if (!RangeFits({layout.GlyphMap(), m}, points.size())) return -1;
  for (std::int64_t g = 0; g < m; ++g) {
    // The map's y names the character each glyph shows, and the first match wins.
    if (points[static_cast<std::size_t>(layout.GlyphMap() + g)].y == char_index) {
      return static_cast<int>(g);
    }
  }
  return -1;
}

DeviceRect CharBounds(ConstPointSpan points, int char_index) {
  const int g = BoundsIndex(points, char_index);
  if (g < 0) return {};
  // BoundsIndex has already checked these counts. The four quad points are still range-checked on
  // their own.
  const TextLayout layout{points[kHeaderCounts].x, points[kHeaderCounts].y, 0};
  const std::int64_t first = layout.DeviceQuads() + 4 * static_cast<std::int64_t>(g);
  if (!RangeFits({first, 4}, points.size())) return {};
  const TPoint& p0 = points[static_cast<std::size_t>(first)];
  DeviceRect r{p0.x, p0.y, p0.x, p0.y};
  for (int corner = 1; corner < 4; ++corner) {
    const TPoint& p = points[static_cast<std::size_t>(first + corner)];
    r.left = std::min(r.left, p.x);
    r.top = std::min(r.top, p.y);
    r.right = std::max(r.right, p.x);
    r.bottom = std::max(r.bottom, p.y);
  }
  return r;
}

TPoint CharCenter(ConstPointSpan points, int char_index) {
  const DeviceRect r = CharBounds(points, char_index);
  // The sums are taken in 64 bits so that two large coordinates cannot overflow. Division
  // truncates toward zero: -3 and 0 give -1.
  return {static_cast<std::int32_t>((static_cast<std::int64_t>(r.left) + r.right) / 2),
          static_cast<std::int32_t>((static_cast<std::int64_t>(r.top) + r.bottom) / 2)};
}

TPoint CharSize(const ElementGeometry& geometry, ConstPointSpan points, int char_index) {
  // s converts the millimetre values of the geometry into pixels at the resolution.
  const double s = geometry.Value(kGeoResolution) / kMmPerInch;
  std::int64_t x = RoundTerm(geometry.Value(kGeoParam11) * s);
  std::int64_t y = RoundTerm(geometry.Value(kGeoParam12) * s);
  if (char_index >= 0 && points.size() >= kTextHeaderPoints) {
    const std::int64_t n = points[kHeaderCounts].x;
    // M is 0 because only the per-character offset plane, sized by N, is read.
    const TextLayout layout{n, 0, 0};
    const std::int64_t at = layout.CharOffsetPlane(kOffsetCellSize) + char_index;
    if (char_index < n && RangeFits({at, 1}, points.size())) {
      const TPoint offset = points[static_cast<std::size_t>(at)];
      // Offsets are scaled down by 1000 against the cell values: 500 with s = 4 adds 2 pixels.
      x += RoundTerm(offset.x * s / 1000.0);
      y += RoundTerm(offset.y * s / 1000.0);
    }
  }
  return {ClampCoordinate(x), ClampCoordinate(y)};
}

bool ChangeTextSelection(PointSpan points, int index) {
  if (points.size() < kTextHeaderPoints) return false;
  TPoint& selection = points[kHeaderSelection];
  // Picking the current character again, or an index at or past N, changes nothing. A negative
  // index clears the selection and moves the old one into y.
  if (index == selection.x || index >= points[kHeaderCounts].x) return false;
  selection.y = selection.x;
  selection.x = index;
  return true;
}

int TextSelection(ConstPointSpan points) {
  return points.size() < kTextHeaderPoints ? kNoSelection : points[kHeaderSelection].x;
}

}  // namespace tessaroxa::geometry
