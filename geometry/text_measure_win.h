// Private to Shapecore: the fonts of text layout measured in a memory DC compatible with
// the screen, whose logical units serve as twips. Nothing is drawn there.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <utility>

#include "geometry/draw_helpers_win.h"
#include "geometry/font_cache_win.h"
#include "geometry/text_measure.h"

namespace tessaroxa::geometry {

// The font of a character cell: every field zero except the size, charset, precision,
// quality and face; `angle` (tenths of a degree) and `italic` only for drawing.
LOGFONTW CellFont(TPoint cell, const wchar_t* face, std::int32_t angle, bool italic);

class GdiTextMeasure final : public TextMeasure {
 public:
  explicit GdiTextMeasure(const wchar_t* face);
  ~GdiTextMeasure() override;
  GdiTextMeasure(const GdiTextMeasure&) = delete;
  GdiTextMeasure& operator=(const GdiTextMeasure&) = delete;

  bool ok() const { return static_cast<bool>(dc_); }
  HDC dc() const { return dc_.get(); }

  FontFacts UseCell(TPoint cell) override;
  std::int64_t BWidth(char16_t c) override;
  TPoint Extent(std::u16string_view text) override;
  TPoint GlyphExtent(std::uint16_t glyph) override;
  std::vector<std::int64_t> Advances(std::u16string_view text) override;
  std::vector<ShapedGlyph> Shape(std::u16string_view text) override;
  std::uint16_t BlankGlyph() override;

  // True when shaping gives back the text itself, so it can be drawn by characters.
  bool ShapesToItself(std::u16string_view text);

 private:
  MemoryDC dc_;
  std::wstring face_;
  std::map<std::pair<std::int32_t, std::int32_t>, CachedFont> fonts_;
  HGDIOBJ first_font_ = nullptr;
};

}  // namespace tessaroxa::geometry
