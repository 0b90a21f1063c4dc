// The sizes a page, a seal and an element can have. Documents, seal files and
// clipboard records are refused when they hold a value outside these bounds: laid out
// and painted, such a value would make controls, grids and pictures of billions of
// pixels (or of no pixel at all) and run the page, memory or painting away.
//
// The bounds are tied to the largest page and leave room for everything the program
// itself makes: the property window takes lengths up to 10000 mm, and grips and fitting
// can grow a seal a little past what it typed; positions are typed without limit there,
// so they get far more room than any page needs.
#pragma once

#include <cstdint>
#include <span>

#include "sealmodel/document_format.h"
#include "sealmodel/element_data.h"
#include "sealmodel/seal_data.h"

namespace tessaroxa::sealmodel {

// The largest side of a page: the engraver's work area and the longest length the
// property window takes.
inline constexpr double kMaxPageSideMm = 10000.0;
// Sizes of seals and elements, line widths and character cells: twice the largest page.
inline constexpr double kMaxLengthMm = 2 * kMaxPageSideMm;
// Places of seals on the page and of elements in their seal, either sign.
inline constexpr double kMaxPlaceMm = 10 * kMaxPageSideMm;

// The failure code (and its text) of a document that holds a page, seal or element
// value outside these bounds; codes 1-4 are the opener's.
inline constexpr int kImpossibleSizeFailure = 5;

// Finite sides above 0 and up to the largest page; finite margins, none beyond its own
// side, that leave a printable area between them on both axes.
bool PagePossible(const PageGeometry& page);
// Finite place within kMaxPlaceMm, finite size within kMaxLengthMm.
bool SealPossible(const SealData& seal);
// Every geometry value finite; sizes, seal sizes, line and scratch widths and the kind's
// parameters 11-13 (a text's character cell) within kMaxLengthMm; places within
// kMaxPlaceMm; line and scratch widths not negative.
bool ElementPossible(const ElementData& element);

}  // namespace tessaroxa::sealmodel
