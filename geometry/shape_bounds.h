// The box of a shape on its seal, in device pixels, for hit tests and repaints.
#pragma once

#include <cstdint>

#include "geometry/element_geometry.h"

namespace tessaroxa::geometry {

struct BoundsRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  friend bool operator==(const BoundsRect&, const BoundsRect&) = default;
};

// The element box relative to the seal (the seal origin is not added), each half size
// and offset rounded on its own at s = resolution / 25.4 pixels per millimetre: the seal
// centre round(G[3] x s / 2), the offset round(G[5] x s), the half width round(G[7] x s / 2),
// and likewise in y.
BoundsRect ShapeBounds(const ElementGeometry& g);

}  // namespace tessaroxa::geometry
