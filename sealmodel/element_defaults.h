// A new element's values by kind and by the size of the seal that will hold it, and the
// buffer steps every kind needs after a change of text or style.
#pragma once

#include "geometry/element_buffer.h"
#include "sealmodel/element_data.h"

namespace tessaroxa::sealmodel {

// The seal's width and height in millimetres; an owner that is no seal counts as this.
struct SealSize {
  double width = 44.0;
  double height = 44.0;
};

// Texts of the "SYSTEM_GUI" section: default texts of line and arc texts, of guide-path
// texts, and the default font.
inline constexpr int kDefaultTextNumber = 5;
inline constexpr int kDefaultPathTextNumber = 6;
inline constexpr int kDefaultFontNumber = 7;

// Everything Create gives an element of `kind`, including its sized point buffer (kinds
// below 13) or its character data (line and arc texts), with the rebuild mark set. A
// guide-path text keeps an empty buffer until it gets its path.
ElementData DefaultElementData(int kind, SealSize seal);

// Kinds below 13: the buffer resized to the length the style word now asks for, keeping
// the points it holds.
void SizeShapeBuffer(ElementData& element);

// Line and arc texts: the buffer sized for the text and its character data initialised,
// keeping the stored numeric style fields 5 and 6.
geometry::TextInit RebuildLineOrArcText(ElementData& element);

// Guide-path texts: the buffer sized for the text and `path` and laid out along it.
geometry::TextInit InitTextOnPath(ElementData& element, geometry::ConstPointSpan path);

// Paths: numeric style field 7 becomes the point count, the buffer is sized for it and
// the points copied in. False when the count does not fit the style word's field.
bool SetPathBuffer(ElementData& element, geometry::ConstPointSpan path);

// The path points as they stand in the buffer (none when there is no path part).
geometry::TPoints StoredPathPoints(const ElementData& element);

}  // namespace tessaroxa::sealmodel
