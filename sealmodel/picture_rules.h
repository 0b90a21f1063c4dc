// How a picture element's box follows its picture: the aspect rule and the pixel size
// of the scaled picture cache.
#pragma once

#include <cstdint>

#include "sealmodel/element_data.h"

namespace tessaroxa::sealmodel {

// Pixel size of a picture as loaded.
struct PictureSize {
  int width = 0;
  int height = 0;
  bool Known() const { return width > 0 && height > 0; }
};

// Boolean style code 53 (index 1): a picture element keeps its picture's aspect.
bool KeepsPictureAspect(const ElementData& element);

// After geometry value `index` (7 width, 8 height) was set: with the aspect kept, the
// other side follows the picture. True when the rule concerned the element (a picture
// element with a known picture size), so the caller drops its scaled picture.
bool ApplyPictureAspect(ElementData& element, int index, PictureSize picture);

// When a picture is taken over: with the aspect kept, the height follows the width.
// True when the height was set.
bool FitHeightToPicture(ElementData& element, PictureSize picture);

struct PixelSize {
  std::int64_t width = 0;
  std::int64_t height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// The element box in pixels at its resolution; the height follows the picture's aspect
// when the element keeps it.
PixelSize TargetPixelSize(const ElementData& element, PictureSize picture);

}  // namespace tessaroxa::sealmodel
