// Private to Shapecore: the XOR editing feedback of texts (the guide path of a path text,
// a dashed frame around each character, the highlight of the selected character) and the
// hit test of characters. Each is drawn in XOR, so drawing it again erases it.
#pragma once

#include <windows.h>

#include "geometry/element_geometry.h"
#include "geometry/element_style.h"
#include "geometry/points.h"

namespace tessaroxa::geometry {

// The guide path of a path text in device pixels, dotted.
void DrawGuideFeedback(HDC dc, const ElementGeometry& geometry, ConstPointSpan points,
                       ElementStyle style);

// True while the character frames belong on screen: shown as hover feedback, or the
// element selected.
bool CharacterFramesShown(ConstPointSpan points, ElementStyle style);

// The frames of every glyph but the selected character's.
void DrawCharacterFrames(HDC dc, ConstPointSpan points);

// The selected character's highlight as a repaint draws it again. A writable buffer also
// forgets the previously selected character.
void DrawSelectionHighlight(HDC dc, ConstPointSpan points);

// After a change of the selected character: the previous one loses its highlight and gets
// its frame back, the new one loses its frame and gets the highlight.
void RepaintSelectionChange(HDC dc, PointSpan points);

// The character whose device quadrilateral holds the device point, -1 for none.
int CharacterAt(ConstPointSpan points, int x, int y);

}  // namespace tessaroxa::geometry
