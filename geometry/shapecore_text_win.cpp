// Exports of text drawing, character queries and the character selection.
#include <cwchar>
#include <string_view>

#include "common/export_guard.h"
#include "geometry/element_geometry.h"
#include "geometry/point_span_win.h"
#include "geometry/shapecore.h"
#include "geometry/text_device.h"
#include "geometry/text_draw_win.h"
#include "geometry/text_feedback_win.h"

namespace geo = tessaroxa::geometry;

namespace {

// Colors_high is the last valid index, so high 2 means three entries. A null array or a negative
// high gives an empty list, and the static_assert ensures the DWORDs can be read as uint32_t.
geo::ElementColors ColorsOf(const DWORD* colors, int high) {
  static_assert(sizeof(DWORD) == sizeof(std::uint32_t));
  if (colors == nullptr || high < 0) return {};
  return {reinterpret_cast<const std::uint32_t*>(colors), static_cast<std::size_t>(high) + 1};
}

// wchar_t is 16 bits on Windows, so the text is viewed in place as UTF-16 units up to its
// terminator. A null pointer gives an empty view.
std::u16string_view TextOf(const wchar_t* text) {
  if (text == nullptr) return {};
  return {reinterpret_cast<const char16_t*>(text), std::wcslen(text)};
}

}  // namespace

// Gathers the caller's arrays into one TextElementRef. The colour and text views point into the
// caller's memory, so the ref is only good for this call. A null Style gives false before anything
// is drawn, and the style word DrawTextElement may change is stored back.
extern "C" bool WINAPI TextDraw(HDC dc, const double* geometry, int geometry_high, POINT* points,
                                int points_high, const DWORD* colors, int colors_high,
                                HBITMAP pattern, const wchar_t* text, const wchar_t* font_name,
                                HRGN* rgn, DWORD* style, int kind) {
  return tessaroxa::Guarded([&] {
    if (style == nullptr) return false;
    geo::TextElementRef element;
    element.geometry = geo::GeometryOf(geometry, geometry_high);
    element.points = geo::PointsOf(points, points_high);
    element.colors = ColorsOf(colors, colors_high);
    element.text = TextOf(text);
    element.font_name = font_name;
    element.kind = kind;
    geo::ElementStyle word = *style;
    const bool drawn = geo::DrawTextElement(dc, element, pattern, rgn, word);
    *style = word;
    return drawn;
  });
}

extern "C" POINT WINAPI GetCharSize(const double* geometry, int geometry_high, const POINT* points,
                                    int points_high, int char_index) {
  return tessaroxa::Guarded([&] {
    // The character's size comes back as the x and y of a POINT.
    const geo::TPoint size = geo::CharSize(geo::GeometryOf(geometry, geometry_high),
                                           geo::PointsOf(points, points_high), char_index);
    return POINT{size.x, size.y};
  });
}

extern "C" RECT WINAPI GetCharBounds(const POINT* points, int points_high, int char_index) {
  return tessaroxa::Guarded([&] {
    const geo::DeviceRect r = geo::CharBounds(geo::PointsOf(points, points_high), char_index);
    return RECT{r.left, r.top, r.right, r.bottom};
  });
}

extern "C" POINT WINAPI GetCharCenter(const POINT* points, int points_high, int char_index) {
  return tessaroxa::Guarded([&] {
    const geo::TPoint c = geo::CharCenter(geo::PointsOf(points, points_high), char_index);
    return POINT{c.x, c.y};
  });
}

extern "C" int WINAPI BoundsIndex(const POINT* points, int points_high, int char_index) {
  return tessaroxa::Guarded(
      [&] { return geo::BoundsIndex(geo::PointsOf(points, points_high), char_index); });
}

// The style argument is not used. The selection moves only if ChangeTextSelection accepts Index,
// and only then is the change repainted on DC.
extern "C" bool WINAPI SetTextSelIndex(HDC dc, POINT* points, int points_high, int index,
                                       DWORD /*style*/) {
  return tessaroxa::Guarded([&] {
    const geo::PointSpan buffer = geo::PointsOf(points, points_high);
    if (!geo::ChangeTextSelection(buffer, index)) return false;
    geo::RepaintSelectionChange(dc, buffer);
    return true;
  });
}

extern "C" int WINAPI GetTextSelIndex(const POINT* points, int points_high) {
  // Reads the stored selection index from the point buffer.
  return tessaroxa::Guarded([&] { return geo::TextSelection(geo::PointsOf(points, points_high)); });
}

// Finds the character under (x, y) and tries to select it through SetTextSelIndex. It returns that
// index whether or not the selection moved.
extern "C" int WINAPI TextSelectAtPos(HDC dc, POINT* points, int points_high, int x, int y,
                                      DWORD style) {
  return tessaroxa::Guarded([&] {
    const int index = geo::CharacterAt(geo::PointsOf(points, points_high), x, y);
    SetTextSelIndex(dc, points, points_high, index, style);
    return index;
  });
}
