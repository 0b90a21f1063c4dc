// Private to Shapecore: the one routine that lays out (when the element is marked for it),
// updates the device data and draws a text element, then its editing feedback.
#pragma once

#include <windows.h>

#include <string_view>

#include "geometry/element_geometry.h"
#include "geometry/element_style.h"
#include "geometry/points.h"

namespace tessaroxa::geometry {

struct TextElementRef {
  ElementGeometry geometry;
  PointSpan points;
  ElementColors colors;
  std::u16string_view text;
  const wchar_t* font_name = nullptr;
  int kind = 0;
};

// False, drawing nothing, when the text is empty, its geometry unusable or it cannot be
// laid out. `*rgn` is replaced by the new outline region when the device data is redone.
bool DrawTextElement(HDC dc, const TextElementRef& element, HBITMAP pattern, HRGN* rgn,
                     ElementStyle& style);

// The union of the glyphs' device quadrilaterals; null without glyphs.
HRGN TextOutlineRegion(ConstPointSpan points);

}  // namespace tessaroxa::geometry
