// Small routines shared by the seal model, the designer's controls and its windows that
// need no window: text helpers, growable lists and where the cursor may go while a seal
// or a frame is dragged.
#pragma once

#include <string>

#include "geometry/points.h"

namespace tessaroxa::sealmodel {

// Every "|" becomes a carriage return.
std::wstring BarToNewline(std::wstring text);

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
