// The arithmetic of a seal's box: fitting it to its elements, how elements keep their
// place when a grip resizes it, its pixel bounds, and the colours of its negative.
#pragma once

#include <cstdint>
#include <optional>

#include "sealmodel/undo_targets.h"

namespace tessaroxa::sealmodel {

struct SealBoxMm {
  double left = 0.0;
  double top = 0.0;
  double width = 0.0;
  double height = 0.0;
  friend bool operator==(const SealBoxMm&, const SealBoxMm&) = default;
};

// The seal's bounds on the page: each value round(pixels per mm x millimetres).
PixelRect SealPixelBounds(const SealBoxMm& box, double pixelsPerMm);

// Fitting a seal to the box of its elements (seal pixels) leaves 1 mm on each side and
// keeps the seal's centre; the elements move so that their box is centred in it.
struct SealFit {
  SealBoxMm box;      // the fitted seal
  double shiftX = 0;  // added to the offset of elements placed from the seal centre
  double shiftY = 0;
  double pathShiftX = 0;  // added to the offset of paths, placed from the top-left corner
  double pathShiftY = 0;
};

// Nothing when the box is empty, or when the seal already fits it: its content centred
// within 0.5 mm, its size within 1 mm of the fit and larger than the content.
std::optional<SealFit> FitSealToBox(const SealBoxMm& seal, const PixelRect& elementsBox,
                                    double pixelsPerMm);

// How far elements move when a grip gives the seal a new box, so that they stay where
// they were on the page: those placed from the seal's centre by the move of the centre,
// paths (placed from the top-left corner) by the move of that corner. Taken from the two
// boxes as they are, not from which edge changed: a grip also puts the edges it did not
// drag on whole pixels.
struct ElementShift {
  double dx = 0.0;
  double dy = 0.0;
  double pathDx = 0.0;
  double pathDy = 0.0;
};
ElementShift ShiftForNewBounds(const SealBoxMm& before, const SealBoxMm& after);

// The ink and fill colours of an element in a negative seal.
struct InkAndFill {
  std::uint32_t ink = 0;
  std::uint32_t fill = 0;
  friend bool operator==(const InkAndFill&, const InkAndFill&) = default;
};
InkAndFill NegativeColors(int kind, bool filled, double lineWidthMm, InkAndFill colors);

}  // namespace tessaroxa::sealmodel
