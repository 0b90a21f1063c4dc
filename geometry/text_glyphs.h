// The arithmetic of single glyphs: the font cell fitted to the character cell, each
// glyph's cell, the order in which glyphs show the characters, the quadrilateral a glyph
// covers and its stroke width. Everything measured (font metrics, extents) comes in as
// numbers.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "geometry/points.h"

namespace tessaroxa::geometry {

// Font metrics of the cell's first font, as measured in the drawing surface.
struct CellFontMetrics {
  int charset = 0;
  std::int64_t reference_b_width = 0;  // B-width of the reference character
  std::int64_t average_width = 0;
  std::int64_t height = 0;
};

struct FittedCell {
  TPoint cell;         // twips
  double ratio = 1.0;  // what the cell width was multiplied by
};

// Charsets whose glyphs are square: they fit by the reference character's B-width.
bool IsFullWidthCharset(int charset);

// So that the font's average character fills the cell: the width is scaled by the ratio
// of the cell width to the measured width, and (outside full-width charsets) the height
// by the ratio of the cell height to the font's height. A metric of 0 leaves it as is.
FittedCell FitCellToFont(TPoint cell, const CellFontMetrics& metrics);

// The cell of a glyph: the fitted cell plus the character's size offset (1/1000 mm), its
// width offset scaled by the fitting ratio.
TPoint GlyphCell(TPoint fitted_cell, TPoint size_offset, double ratio);

// Tenths of a degree from a character's angle offset in 1/1000 degree.
std::int32_t GlyphAngleOffset(std::int32_t angle_offset);

// The character each glyph shows, in order: 0 .. n-1, or backwards with `reversed`.
std::vector<int> PlainGlyphOrder(int count, bool reversed);

// Shaped text comes as glyphs in reading order; blank marks the glyphs of the blank.
// Returns, for each output glyph, the position of the shaped glyph it takes. Upside-down
// text reverses each word; reversed text reverses the whole, and upright reversed text
// turns each word back so that the words come in reverse order reading forward.
std::vector<int> ShapedGlyphOrder(const std::vector<bool>& blank, int rotation, bool reversed);

// Text alignments of the drawing, as the platform numbers them.
inline constexpr int kAlignLeftTop = 0;
inline constexpr int kAlignRight = 2;
inline constexpr int kAlignBottom = 8;
inline constexpr int kAlignRightBottom = 10;
inline constexpr int kAlignBaseline = 24;
inline constexpr int kAlignBaselineRight = 26;

bool IsBaselineAlignment(int align);

using GlyphQuad = std::array<TPoint, 4>;

// The quadrilateral of a glyph of extent (width, height) at its anchor, turned by angle
// (tenths of a degree) and laid around the anchor as the alignment puts the text there;
// baseline alignments first move the anchor down by the base font's descent.
GlyphQuad BuildGlyphQuad(TPoint anchor, std::int32_t angle, std::int64_t width, std::int64_t height,
                         int align, std::int64_t base_descent);

struct GlyphFontMetrics {
  std::int64_t ascent = 0;
  std::int64_t descent = 0;
};

// How far a turned glyph's anchor moves so that a glyph in a font of another size stays
// on the line of the base font: top alignments by the ascent difference, bottom ones by
// the descent difference, baselines not at all. Nothing for an angle of 0.
TPoint GlyphAnchorShift(std::int32_t angle, int align, const GlyphFontMetrics& glyph,
                        const GlyphFontMetrics& base);

}  // namespace tessaroxa::geometry
