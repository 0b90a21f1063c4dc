// The first 8 points (64 bytes) of a text buffer. Documents store them as they are, so
// the meaning of each point is fixed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "geometry/points.h"

namespace tessaroxa::geometry {

inline constexpr int kTextHeaderPoints = 8;

enum TextHeaderPoint : int {
  kHeaderCounts = 0,           // x: characters N, y: glyph records M
  kHeaderFontCell = 1,         // twips: the cell, then the fitted font size
  kHeaderReferenceExtent = 2,  // twips: extent of the reference character
  kHeaderFields = 3,           // numeric style fields 5 and 6; ekPathText: x = guide path points
  kHeaderSelection = 4,        // x: selected character (-1 none), y: previously selected
  kHeaderFeedback = 5,         // x: character frames shown (1) or not (0), y: blank code
  kHeaderDeviceCorner = 6,     // device copy of point 7
  kHeaderCorner = 7,           // top-left corner of the element box in twips
};

inline constexpr std::int32_t kNoSelection = -1;

// The space; shaped layout replaces it by the font's glyph index of the space.
inline constexpr std::int32_t kBlankCode = 32;

}  // namespace tessaroxa::geometry

namespace tessaroxa::geometry {

// The header as documents store it: the 8 points, x then y, each a 32-bit little-endian
// signed integer.
inline constexpr std::size_t kTextHeaderBytes = 64;
using TextHeaderBytes = std::array<std::uint8_t, kTextHeaderBytes>;

// False when the buffer has no complete header.
bool StoreTextHeader(ConstPointSpan points, TextHeaderBytes& bytes);
bool LoadTextHeader(const TextHeaderBytes& bytes, PointSpan points);

}  // namespace tessaroxa::geometry
