// Layout and length of an element's point buffer, for shapes and for texts.
//
// The buffer is a storage format: the first 64 bytes of a text buffer are written with
// the document, so the indexes here must not move.
#pragma once

#include <cstdint>

#include "geometry/element_style.h"
#include "geometry/points.h"

namespace tessaroxa::geometry {

// Number of model points of a shape kind (C); the shape buffer holds 2C + 2 points:
// device copies at 0 .. C-1, model points in twips at C .. 2C-1, the device copy of the
// reference point at 2C and the model reference point at 2C+1.
int ShapePointCount(ElementStyle style, int kind);

// Length of a shape buffer: 2C + 2.
std::int64_t ShapeDataSize(ElementStyle style, int kind);

// Length of a text buffer: 17N + 8 + 8K + extra (extra: the guide path points of
// ekPathText, 0 for the other texts).
std::int64_t TextDataSize(std::int64_t char_count, std::int64_t extra, ElementStyle style);

// Where the blocks of a text buffer start, for N characters, M glyph records and K
// scratches. Glyph records are indexed by glyph g, the offset planes by character c.
struct TextLayout {
  std::int64_t n = 0;  // characters
  std::int64_t m = 0;  // glyph records, at most n
  std::int64_t k = 0;  // scratches

  std::int64_t DeviceAnchors() const { return 8; }
  std::int64_t DeviceCells() const { return 8 + m; }
  std::int64_t DeviceQuads() const { return 8 + 2 * m; }
  std::int64_t StrokeWidths() const { return 6 * n + 8; }
  std::int64_t Anchors() const { return 7 * n + 8; }
  std::int64_t Cells() const { return 8 * n + 8; }
  std::int64_t Quads() const { return 9 * n + 8; }
  std::int64_t GlyphMap() const { return 13 * n + 8; }
  // The three CharOffset planes, one after the other: position, cell size, angle and
  // stroke width.
  std::int64_t CharOffsets() const { return 14 * n + 8; }
  std::int64_t CharOffsetPlane(int plane) const { return CharOffsets() + plane * n; }
  std::int64_t DeviceScratches() const { return 17 * n + 8; }
  std::int64_t Scratches() const { return 17 * n + 8 + 4 * k; }
  std::int64_t GuidePath() const { return 17 * n + 8 + 8 * k; }
};

// The CharOffset planes of a character, in 1/1000 mm and 1/1000 degree.
enum OffsetPlane : int {
  kOffsetPosition = 0,     // (x right, y down)
  kOffsetCellSize = 1,     // (width, height) added to the cell
  kOffsetAngleStroke = 2,  // x: angle, y: stroke width
};
inline constexpr int kCharOffsetPlanes = 3;

}  // namespace tessaroxa::geometry
