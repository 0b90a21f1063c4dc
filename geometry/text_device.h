// The device half of a laid-out text and the queries and selection state that read it.
// Counts in the header (N, M) come from the caller's buffer, so every index is checked
// against the buffer's real length.
#pragma once

#include <cstdint>
#include <optional>

#include "geometry/element_geometry.h"
#include "geometry/point_layout.h"
#include "geometry/points.h"

namespace tessaroxa::geometry {

// The layout the header describes (N, M from point 0, K from the style), when the buffer
// holds it and M <= N.
std::optional<TextLayout> LaidOutText(ConstPointSpan points, int scratch_count);

// Scales the twips data to device pixels at `dpi`: anchors, cells, quadrilaterals, stroke
// widths (at least 1 when positive), scratch points and the top-left corner. False,
// writing nothing, when the buffer does not hold the layout.
bool UpdateTextDevice(PointSpan points, const TextLayout& layout, double dpi);

// The glyph record that shows a character: the first whose glyph map names it; -1 for a
// negative index, a character without glyph, or a buffer that does not hold its records.
int BoundsIndex(ConstPointSpan points, int char_index);

struct DeviceRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  friend bool operator==(const DeviceRect&, const DeviceRect&) = default;
};

// Bounding rectangle of the device quadrilateral of the glyph showing the character; the
// empty rectangle when there is none.
DeviceRect CharBounds(ConstPointSpan points, int char_index);

// Centre of CharBounds, each sum halved toward zero.
TPoint CharCenter(ConstPointSpan points, int char_index);

// The cell in device pixels, plus the character's size offset for an index >= 0 that the
// buffer holds.
TPoint CharSize(const ElementGeometry& geometry, ConstPointSpan points, int char_index);

// Selects a character (negative: none) when it differs from the selected one and lies
// below N; the old one becomes the previously selected. True when it changed.
bool ChangeTextSelection(PointSpan points, int index);

// The selected character, -1 without a header.
int TextSelection(ConstPointSpan points);

}  // namespace tessaroxa::geometry
