// What an element stores: the fields its stream record carries, without the pictures,
// which the Windows side holds as bitmaps and the record carries as PNG bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/byte_append.h"
#include "geometry/element_style.h"
#include "geometry/points.h"

namespace tessaroxa::sealmodel {

// Bits 0-7 of the kind word are the kind, bits 8-15 the texture scale.
inline constexpr std::uint32_t kKindMask = 0xFF;
inline constexpr int kTextureScaleShift = 8;
inline constexpr std::uint32_t kTextureScaleMask = 0xFF00;
inline constexpr std::uint32_t kDefaultTextureScale = 75;

// Colour words: pen style (or a picture's key colour), ink, fill, the word-list count n,
// then the n words of the list.
inline constexpr std::size_t kFixedColorWords = 4;

struct ElementData {
  std::uint32_t kindWord = 0;
  geometry::ElementStyle styleWord = 0;
  geometry::TPoints points;
  std::vector<double> geometry;
  std::vector<std::uint32_t> colors;
  std::wstring text;
  std::wstring fontName;
  std::wstring textureFile;
  std::int32_t fingerprintCode = -1;

  int Kind() const { return static_cast<int>(kindWord & kKindMask); }
  int TextureScale() const {
    return static_cast<int>((kindWord & kTextureScaleMask) >> kTextureScaleShift);
  }
  double Geometry(std::size_t index) const {
    return index < geometry.size() ? geometry[index] : 0.0;
  }

  friend bool operator==(const ElementData&, const ElementData&) = default;
};

// The texture and the picture of an element as the PNG streams of their PngBlocks.
struct ElementPictures {
  std::optional<Bytes> texturePng;
  std::optional<Bytes> picturePng;

  friend bool operator==(const ElementPictures&, const ElementPictures&) = default;
};

// Kinds an element can have: the shapes 0-11, the picture 12 and the texts 20-22.
bool IsKnownElementKind(int kind);

}  // namespace tessaroxa::sealmodel
