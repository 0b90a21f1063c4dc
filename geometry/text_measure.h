// What text layout asks of the fonts: metrics, extents and advances in a surface whose
// logical units are twips. The platform's fonts answer through one implementation; tests
// answer with fixed numbers.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "geometry/points.h"

namespace tessaroxa::geometry {

struct FontFacts {
  int charset = 0;
  std::int64_t ascent = 0;
  std::int64_t descent = 0;
  std::int64_t height = 0;
  std::int64_t average_width = 0;
};

// A glyph of shaped text, in the order the font's character placement gives them.
struct ShapedGlyph {
  std::uint16_t index = 0;  // the font's glyph index
  std::int64_t advance = 0;
  int first_char = 0;  // the first character the glyph shows
};

class TextMeasure {
 public:
  virtual ~TextMeasure() = default;

  // Makes the font of a character cell (twips) current and tells its metrics.
  virtual FontFacts UseCell(TPoint cell) = 0;

  // In the current font:
  virtual std::int64_t BWidth(char16_t c) = 0;
  virtual TPoint Extent(std::u16string_view text) = 0;
  virtual TPoint GlyphExtent(std::uint16_t glyph) = 0;
  // The character placement's advance of each character; empty or all zero when it gives
  // none.
  virtual std::vector<std::int64_t> Advances(std::u16string_view text) = 0;
  // The glyphs of the text shaped (reordered, joined, ligatures); empty when it cannot be
  // shaped.
  virtual std::vector<ShapedGlyph> Shape(std::u16string_view text) = 0;
  virtual std::uint16_t BlankGlyph() = 0;
};

}  // namespace tessaroxa::geometry
