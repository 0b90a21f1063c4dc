/*
 * Maps tool modes and insert codes to cursor numbers, element kinds and insert actions, and works
 * out where a new element or a picture's seal goes. InsertCursor goes through InsertActionOf,
 * which falls back to InsertElementKind. So any code outside the special cases is an element
 * insert exactly when it has a kind. No state is shared between the functions.
 */
#include "sealmodel/page_tools.h"

#include <array>

#include "geometry/element_kind.h"

namespace tessaroxa::sealmodel {

namespace {

// The table is indexed by ToolMode; modes 0, 1 and 7 use the default cursor.
constexpr std::array<int, 8> kToolCursors = {0, 0, 15, 3, 5, 9, 10, 0};

// Element insert codes 2-12 and the kinds they create.
constexpr std::array<int, 11> kElementCodeKinds = {1, 3, 2, 0, 4, 5, 6, 7, 11, 8, 9};

}  // namespace

int ToolModeCursor(int mode) {
  if (mode < 0 || mode >= static_cast<int>(kToolCursors.size())) return kCursorDefault;
  return kToolCursors[static_cast<std::size_t>(mode)];
}

int InsertElementKind(int code) {
  // Code 2 maps to the first entry and code 12 to the last. Codes 13-16 and 19 onward give -1.
  if (code >= 2 && code <= 12) return kElementCodeKinds[static_cast<std::size_t>(code - 2)];
  if (code == 17) return geometry::ekLineText;
  if (code == 18) return geometry::ekArcText;
  return -1;
}

InsertAction InsertActionOf(int code) {
  switch (code) {
    case 1: return InsertAction::NewSeal;
    case 22: return InsertAction::NewFilmSeal;
    case 16: return InsertAction::PictureFile;
    case 25: return InsertAction::SealFile;
    // Codes 1, 16, 22 and 25 are matched before the element table is consulted.
    default: return InsertElementKind(code) >= 0 ? InsertAction::Element : InsertAction::None;
  }
}

int InsertCursor(int code, InsertHover hover) {
  switch (InsertActionOf(code)) {
    case InsertAction::None: return kCursorDefault;
    case InsertAction::Element:
      // An element insert shows the in-seal cursor over a seal and over a picture element alike.
      return hover == InsertHover::Nothing ? kCursorInsertOnPage : kCursorInsertInSeal;
    case InsertAction::PictureFile:
      if (hover == InsertHover::PictureElement) return kCursorInsertIntoPicture;
      return hover == InsertHover::Seal ? kCursorInsertInSeal : kCursorInsertOnPage;
    // New seals, film seals and seal files always show the on-page cursor, whatever lies under the
    // mouse.
    default: return kCursorInsertOnPage;
  }
}

ToolMode ToolAfterCancel(bool printPreview) { return printPreview ? tmHand : tmSelect; }

bool ElementGoesAtMouse(double sealWidthMm, double sealHeightMm, int kind, bool sealHoldsStarOrPicture) {
  // Both sides must exceed 44 mm, so a 50 x 40 seal falls through to the star-or-picture test.
  if (sealWidthMm > 44.0 && sealHeightMm > 44.0) return true;
  return (kind == geometry::ekStar || kind == geometry::ekImage) && sealHoldsStarOrPicture;
}

double CentredAtMouseMm(int mousePx, double pixelsPerMm, double sizeMm) {
  // For example, 300 px at 6 px/mm for a 20 mm side gives 50 - 10 = 40 mm.
  return mousePx / pixelsPerMm - sizeMm / 2.0;
}

std::optional<PictureSealSize> PictureSealSizeOf(int pictureWidth, int pictureHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0) return std::nullopt;
  PictureSealSize size;
  // Each pixel is 25.4 / 500 mm, so a 1000 x 500 picture gives a 50.8 x 25.4 mm element and a 52.8
  // x 27.4 mm seal.
  size.elementWidth = pictureWidth * 25.4 / 500.0;
  size.elementHeight = size.elementWidth * pictureHeight / pictureWidth;
  size.sealWidth = size.elementWidth + 2.0;
  size.sealHeight = size.elementHeight + 2.0;
  return size;
}

}  // namespace tessaroxa::sealmodel
