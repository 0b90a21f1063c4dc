// The rebuild of a text element: fits the font to the cell, measures, places the glyphs
// on their arc, lines or guide path and writes the glyph records (anchors, cells,
// quadrilaterals, angles, stroke widths) in twips into the element's point buffer.
#pragma once

#include <string_view>
#include <vector>

#include "geometry/element_geometry.h"
#include "geometry/element_style.h"
#include "geometry/points.h"
#include "geometry/text_measure.h"

namespace tessaroxa::geometry {

// A text is laid out and drawn only when it has characters and a usable geometry.
bool TextDrawable(const ElementGeometry& geometry, ElementStyle style, int kind);

// What a glyph record draws: `length` characters from `first_char`, or one glyph index of
// shaped text.
struct GlyphUnit {
  int first_char = 0;
  int length = 1;
  int line = 0;  // line text: the line it belongs to
  bool blank = false;
  bool by_glyph = false;
  std::uint16_t glyph = 0;
  std::int64_t advance = 0;  // shaped glyphs: the character placement's advance
};

// The glyph units of a text, for layout and drawing alike: words in word mode, else
// characters (line text: without its line breaks), in text order; in shaped layout the
// shaped glyphs, already in the order they are placed. Line text goes line by line.
std::vector<GlyphUnit> GlyphUnits(std::u16string_view text, ElementStyle style, int kind,
                                  TextMeasure& measure, std::uint16_t* blank_glyph);

// True when the layout mode and character rotation make every word one glyph record.
bool WordMode(ElementStyle style);

// Lays the text out into the buffer. False, with no glyph records, when the text has none
// or its buffer, guide path or geometry cannot hold a layout. The caller has cleared
// sfRebuild; the style may lose the character rotation of a line text in word mode.
bool LayoutText(std::u16string_view text, const ElementGeometry& geometry, int kind,
                TextMeasure& measure, PointSpan points, ElementStyle& style);

}  // namespace tessaroxa::geometry
