// Small routines shared by the seal model, the designer's controls and its windows that
// need no window: text helpers, growable lists and where the cursor may go while a seal
// or a frame is dragged.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/points.h"

namespace tessaroxa::sealmodel {

// Every "|" becomes a carriage return.
std::wstring BarToNewline(std::wstring text);
// A "0" in front of a text shorter than two characters.
std::wstring PadTwo(const std::wstring& text);

// Appends (x, y); returns its index.
int AppendPoint(geometry::TPoints& points, std::int32_t x, std::int32_t y);

// A list of object references. Each entry is pointer-sized, so that a 64-bit build keeps
// whole addresses where the 32-bit one keeps the same 32 bits as ever.
using TObjectList = std::vector<std::intptr_t>;
// Appends items[0..high]; returns high + 1 (0, appending nothing, for a negative high).
int AppendToIntegers(TObjectList& list, const void* const* items, int high);

struct IntRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const IntRect&, const IntRect&) = default;
};

// Where the cursor may go so that `rect`, grabbed at `grab` (both in the coordinates of
// `area`), stays inside `area`: the cursor keeps its distance to each edge of the rect.
// A rect larger than the area pins that axis to the grab point.
IntRect CursorClipForRect(const IntRect& area, const IntRect& rect, int grab_x, int grab_y);

// Path point list edits: `index` clamped to 0..n (n or more appends); returns the
// final index.
int InsertPointAt(geometry::TPoints& points, int index, geometry::TPoint point);
// False, changing nothing, for an index outside the list.
bool DeletePointAt(geometry::TPoints& points, int index);

}  // namespace tessaroxa::sealmodel
