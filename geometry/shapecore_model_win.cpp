// Exports of the element model: buffer sizes, path points, character offsets and the
// style word.
#include <cwchar>
#include <limits>

#include "common/export_guard.h"
#include "geometry/draw_helpers_win.h"
#include "geometry/element_buffer.h"
#include "geometry/element_kind.h"
#include "geometry/point_layout.h"
#include "geometry/point_span_win.h"
#include "geometry/shapecore.h"

namespace geo = tessaroxa::geometry;

namespace {

// Counts wchar_t units up to the terminator; a null pointer counts as 0 characters.
std::int64_t TextLength(const wchar_t* text) {
  return text == nullptr ? 0 : static_cast<std::int64_t>(std::wcslen(text));
}

// Results that do not fit an Integer report failure (0).
int AsResult(std::int64_t value) {
  // For example, 3000000000 and -1 both come out as 0, while 2147483647 passes through unchanged.
  return value >= 0 && value <= std::numeric_limits<int>::max() ? static_cast<int>(value) : 0;
}

// An empty optional also reports 0.
int AsResult(const std::optional<std::int64_t>& value) { return value ? AsResult(*value) : 0; }

}  // namespace

// Non-text kinds are sized from style and kind alone, ignoring Text and Extra. Text kinds first
// reject a negative Extra with 0, then size from the character count, Extra and the style.
extern "C" int WINAPI DataSize(const wchar_t* text, int extra, DWORD style, int kind) {
  return tessaroxa::Guarded([&] {
    if (!geo::IsTextKind(kind)) return AsResult(geo::ShapeDataSize(style, kind));
    if (extra < 0) return 0;
    return AsResult(geo::TextDataSize(TextLength(text), extra, style));
  });
}

// The style word is copied in and written back whatever the result, and a null Style gives false
// without touching the buffers. A kEmpty result also drops the region behind Rgn, and only kReady
// reports true.
extern "C" bool WINAPI TextDataInit(const wchar_t* text, POINT* points, int points_high,
                                    const POINT* path_points, int path_points_high, int field5,
                                    int field6, HRGN* rgn, DWORD* style, int kind) {
  return tessaroxa::Guarded([&] {
    if (style == nullptr) return false;
    geo::ElementStyle word = *style;
    const geo::TextInit result =
        geo::TextDataInit(TextLength(text), geo::PointsOf(points, points_high),
                          geo::PointsOf(path_points, path_points_high), field5, field6, word, kind);
    *style = word;
    if (result == geo::TextInit::kEmpty) geo::DropRegion(rgn);
    return result == geo::TextInit::kReady;
  });
}

// This and PathDataSize ask PathData for the same range: one reports where it starts, the other
// how many points it holds. No range, or a value outside int, gives 0.
extern "C" int WINAPI PathDataAddr(const POINT* points, int points_high, DWORD style, int kind) {
  return tessaroxa::Guarded([&] {
    const auto range = geo::PathData(geo::PointsOf(points, points_high), style, kind);
    return range ? AsResult(range->first) : 0;
  });
}

extern "C" int WINAPI PathDataSize(const POINT* points, int points_high, DWORD style, int kind) {
  return tessaroxa::Guarded([&] {
    const auto range = geo::PathData(geo::PointsOf(points, points_high), style, kind);
    return range ? AsResult(range->count) : 0;
  });
}

// Like every setter in this file, it edits a copy of the style word and stores the copy back even
// when the change fails. A null Style gives false before the buffers are touched.
extern "C" bool WINAPI SetPathPoints(POINT* points, int points_high, const POINT* source,
                                     int source_high, DWORD* style, int kind) {
  return tessaroxa::Guarded([&] {
    if (style == nullptr) return false;
    geo::ElementStyle word = *style;
    const bool done = geo::SetPathPoints(geo::PointsOf(points, points_high),
                                         geo::PointsOf(source, source_high), word, kind);
    *style = word;
    return done;
  });
}

extern "C" int WINAPI GetPathPoints(const POINT* points, int points_high, POINT* dest,
                                    int dest_high, DWORD style, int kind) {
  return tessaroxa::Guarded([&] {
    // Reports the result of GetPathPoints through AsResult, so a value beyond int comes back as 0.
    return AsResult(geo::GetPathPoints(geo::PointsOf(points, points_high),
                                       geo::PointsOf(dest, dest_high), style, kind));
  });
}

extern "C" bool WINAPI SetPathPoint(POINT* points, int points_high, POINT p, int index,
                                    DWORD* style, int kind) {
  return tessaroxa::Guarded([&] {
    if (style == nullptr) return false;
    geo::ElementStyle word = *style;
    // LONG is 32 bits on Windows, so these casts keep the value.
    const geo::TPoint point{static_cast<std::int32_t>(p.x), static_cast<std::int32_t>(p.y)};
    const bool done =
        geo::SetPathPoint(geo::PointsOf(points, points_high), point, index, word, kind);
    *style = word;
    return done;
  });
}

extern "C" POINT WINAPI GetPathPoint(const POINT* points, int points_high, int index, DWORD style,
                                     int kind) {
  return tessaroxa::Guarded([&] {
    const auto p = geo::GetPathPoint(geo::PointsOf(points, points_high), index, style, kind);
    // When GetPathPoint gives no point, the caller gets (0, 0), the same as a stored origin.
    return p ? POINT{p->x, p->y} : POINT{0, 0};
  });
}

extern "C" int WINAPI TextDeltaDataAddr(const POINT* points, int points_high) {
  return tessaroxa::Guarded([&] {
    const auto range = geo::TextDeltaData(geo::PointsOf(points, points_high));
    return range ? AsResult(range->first) : 0;
  });
}

extern "C" int WINAPI TextDeltaDataSize(const POINT* points, int points_high, int kind) {
  return tessaroxa::Guarded([&] {
    // Unlike TextDeltaDataAddr, this checks the kind first, so a non-text kind reports 0 without
    // reading the buffer.
    if (!geo::IsTextKind(kind)) return 0;
    const auto range = geo::TextDeltaData(geo::PointsOf(points, points_high));
    return range ? AsResult(range->count) : 0;
  });
}

extern "C" bool WINAPI SetTextDelta(POINT* points, int points_high, int value, int char_index,
                                    int which, DWORD* style) {
  return tessaroxa::Guarded([&] {
    if (style == nullptr) return false;
    geo::ElementStyle word = *style;
    // Value, Char_index and Which pass straight to SetTextDelta, and the style word it may change
    // is stored back.
    const bool done =
        geo::SetTextDelta(geo::PointsOf(points, points_high), value, char_index, which, word);
    *style = word;
    return done;
  });
}

extern "C" int WINAPI GetTextDelta(const POINT* points, int points_high, int char_index,
                                   int which) {
  return tessaroxa::Guarded([&] {
    // A delta that GetTextDelta cannot give is reported as 0.
    return geo::GetTextDelta(geo::PointsOf(points, points_high), char_index, which).value_or(0);
  });
}

extern "C" bool WINAPI SetTextDeltaData(POINT* points, int points_high, const POINT* source,
                                        int source_high) {
  return tessaroxa::Guarded([&] {
    // No style word is involved here: only the two point buffers are passed on.
    return geo::SetTextDeltaData(geo::PointsOf(points, points_high),
                                 geo::PointsOf(source, source_high));
  });
}

extern "C" int WINAPI GetTextDeltaData(const POINT* points, int points_high, POINT* dest,
                                       int dest_high) {
  return tessaroxa::Guarded([&] {
    return AsResult(
        geo::GetTextDeltaData(geo::PointsOf(points, points_high), geo::PointsOf(dest, dest_high)));
  });
}

// Nothing is returned. The only effect is on *Style, and a null Style is ignored.
extern "C" void WINAPI SetBooleanStyle(bool value, DWORD mask, DWORD* style, int kind) {
  tessaroxa::Guarded([&] {
    if (style == nullptr) return;
    geo::ElementStyle word = *style;
    geo::SetBooleanStyle(value, mask, word, kind);
    *style = word;
  });
}

extern "C" DWORD WINAPI GetDWordBool(int index, int kind) {
  // The result of GetDWordBool is converted to DWORD for the caller.
  return tessaroxa::Guarded([&] { return static_cast<DWORD>(geo::GetDWordBool(index, kind)); });
}

extern "C" bool WINAPI GetBooleanStyle(int index, DWORD style, int kind) {
  // The style word is taken by value here, so this only reads.
  return tessaroxa::Guarded([&] { return geo::GetBooleanStyle(index, style, kind); });
}

// Takes the point buffer along with the style word, just as GetDWordStyle does when reading.
extern "C" bool WINAPI SetDWordStyle(int index, int value, POINT* points, int points_high,
                                     DWORD* style) {
  return tessaroxa::Guarded([&] {
    if (style == nullptr) return false;
    geo::ElementStyle word = *style;
    const bool done = geo::SetDWordStyle(index, value, geo::PointsOf(points, points_high), word);
    *style = word;
    return done;
  });
}

extern "C" int WINAPI GetDWordStyle(int index, const POINT* points, int points_high, DWORD style) {
  return tessaroxa::Guarded(
      [&] { return geo::GetDWordStyle(index, geo::PointsOf(points, points_high), style); });
}

extern "C" bool WINAPI GraphicInitialization(DWORD* style, POINT* points, int points_high,
                                             int kind) {
  return tessaroxa::Guarded([&] {
    if (style == nullptr) return false;
    geo::ElementStyle word = *style;
    // Hands Kind, the point buffer and a copy of the style word to GraphicInitialization, then
    // stores the copy back.
    const bool done = geo::GraphicInitialization(word, geo::PointsOf(points, points_high), kind);
    *style = word;
    return done;
  });
}
