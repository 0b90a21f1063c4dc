// What the engine reads from an element's 16 geometry doubles and its colour words.
// Both arrays belong to the caller; the engine never writes them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tessaroxa::geometry {

inline constexpr std::size_t kGeometryCount = 16;

// Indexes into the geometry doubles. Lengths are millimetres.
enum GeometryIndex : std::size_t {
  kGeoResolution = 0,  // dots per inch of the drawing surface
  kGeoOriginX = 1,     // seal origin on the drawing surface
  kGeoOriginY = 2,
  kGeoSealWidth = 3,  // the box in which the element is centred
  kGeoSealHeight = 4,
  kGeoOffsetX = 5,  // element centre from the seal centre, x right
  kGeoOffsetY = 6,  // y down
  kGeoWidth = 7,
  kGeoHeight = 8,
  kGeoLineWidth = 9,
  kGeoScratchWidth = 10,
  kGeoParam11 = 11,  // texts: cell width; shapes: kind parameter
  kGeoParam12 = 12,  // texts: cell height; shapes: kind parameter
  kGeoParam13 = 13,  // texts: spacing; shapes: kind parameter
  kGeoParam14 = 14,
};

// A view of the caller's doubles; a stored element may carry fewer than 16, so every
// read goes through Value, which gives 0 for a missing one.
class ElementGeometry {
 public:
  ElementGeometry() = default;
  explicit ElementGeometry(std::span<const double> values) : values_(values) {}

  double Value(std::size_t index) const { return index < values_.size() ? values_[index] : 0.0; }
  bool Complete() const { return values_.size() >= kGeometryCount; }

  // Top-left corner of the element box in millimetres on the drawing surface.
  double BoxLeft() const {
    return Value(kGeoOriginX) + Value(kGeoOffsetX) + (Value(kGeoSealWidth) - Value(kGeoWidth)) / 2;
  }
  double BoxTop() const {
    return Value(kGeoOriginY) + Value(kGeoOffsetY) +
           (Value(kGeoSealHeight) - Value(kGeoHeight)) / 2;
  }

 private:
  std::span<const double> values_;
};

// Indexes into the colour words.
enum ColorIndex : std::size_t {
  kColorPenStyle = 0,  // border pen style 0-7 (7: user dashes); ekImage: key colour
  kColorInk = 1,
  kColorFill = 2,       // fill, background and scratch colour
  kColorDashCount = 3,  // n, followed by the n dash entries
};

using ElementColors = std::span<const std::uint32_t>;

// White as the elements' colours hold it (0x00BBGGRR).
inline constexpr std::uint32_t kWhiteColor = 0xFFFFFF;

// The geometry an export receives as a pointer and its highest index; empty when absent.
inline ElementGeometry GeometryOf(const double* geometry, int high) {
  if (geometry == nullptr || high < 0) return ElementGeometry{};
  return ElementGeometry({geometry, static_cast<std::size_t>(high) + 1});
}

}  // namespace tessaroxa::geometry
