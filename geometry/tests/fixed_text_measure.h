// Fonts with fixed numbers for layout tests: every character is one cell wide and one
// cell high, ascent four fifths of the cell, and shaping gives one glyph per character
// whose index is the character's code (the blank: glyph 3).
#pragma once

#include <vector>

#include "geometry/text_measure.h"

namespace tessaroxa::geometry {

class FixedTextMeasure : public TextMeasure {
 public:
  int charset = 0;
  std::int64_t average_width_percent = 100;  // of the cell width
  std::int64_t b_width_percent = 100;        // of the cell width
  std::int64_t height_percent = 100;         // of the cell height

  FontFacts UseCell(TPoint cell) override {
    cell_ = cell;
    const std::int64_t h = cell.y;
    return {charset, h * 4 / 5, h / 5, h * height_percent / 100,
            std::int64_t{cell.x} * average_width_percent / 100};
  }
  std::int64_t BWidth(char16_t) override { return cell_.x * b_width_percent / 100; }
  TPoint Extent(std::u16string_view text) override {
    return {ClampCoordinate(cell_.x * static_cast<std::int64_t>(text.size())), cell_.y};
  }
  TPoint GlyphExtent(std::uint16_t) override { return {cell_.x, cell_.y}; }
  std::vector<std::int64_t> Advances(std::u16string_view text) override {
    return std::vector<std::int64_t>(text.size(), cell_.x);
  }
  std::vector<ShapedGlyph> Shape(std::u16string_view text) override {
    std::vector<ShapedGlyph> glyphs;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const std::uint16_t index = text[i] == u' ' ? 3 : static_cast<std::uint16_t>(text[i]);
      glyphs.push_back({index, cell_.x, static_cast<int>(i)});
    }
    return glyphs;
  }
  std::uint16_t BlankGlyph() override { return 3; }

 private:
  TPoint cell_;
};

}  // namespace tessaroxa::geometry
