// The one-byte codes that name every property of elements, seals and the page's lists.
// Getters, setters, the undo journal and the property window all speak them.
#pragma once

#include <cstdint>

namespace tessaroxa::sealmodel {

using AttributeCode = std::uint8_t;

// Codes of elements.
enum ElementCode : AttributeCode {
  acResolution = 0,
  acGeometry1 = 1,
  acGeometry2 = 2,
  acContainerWidth = 3,
  acContainerHeight = 4,
  acPosX = 5,
  acPosY = 6,
  acWidth = 7,
  acHeight = 8,
  acKindParam = 9,  // 9-15: geometry values of the kind
  acKindParamLast = 15,
  acPosition = 28,
  acSize = 29,
  acText = 32,
  acFontName = 33,
  acTexture = 34,
  acPathPoint = 36,
  acWordList = 37,
  acStyleWord = 38,
  acColor = 39,
  acFillColor = 40,
  acTextureScale = 41,
  acActive = 50,
  acStyleBit = 52,  // 52-74: boolean style index code - 52
  acStyleBitLast = 74,
  acRebuild = 75,
  acRescale = 76,
  acCurrent = 77,
  acPrintMode = 78,
  acVectorOutput = 79,
  acStyleField = 80,  // 80-87: numeric style field code - 80
  acStyleFieldLast = 87,
  acChar = 88,
  acCharOffset = 90,  // 90-95: offset slot (code - 90) div 2, x even, y odd
  acCharOffsetLast = 95,
  acInsertPoint = 96,
  acDeletePoint = 97,
  acCharMove = 98,
  acElementOrder = 101,
  acNegative = 200,
};

// Style bits that the element's drawing, its setters and the page's inserting read by
// name. With keep-aspect on, a picture element's height follows its width in the
// picture's own proportions (and its width a new height), whoever sets either: the
// setters, the grips, the undo journal and the property window. With the ink key on, a
// picture element's picture is keyed with its ink colour (style mask 0x20); a one-bit
// picture gets it when it is inserted.
inline constexpr int kKeepAspectCode = 53;
inline constexpr int kInkKeyCode = 54;
inline constexpr int kTextureInkCode = 74;

// Codes of seals.
enum SealCode : AttributeCode {
  acSealFilm = 0,
  acSealLeft = 1,
  acSealTop = 2,
  acSealWidth = 3,
  acSealHeight = 4,
  acSealPosition = 30,
  acSealSize = 31,
  acSealTexture = 35,
  acSealTextureScale = 42,
  acSealColor = 43,
  acSealBounds = 45,
  acSealCharDrag = 48,
  acSealElementDrag = 49,
  acSealVisible = 51,
  acSealTextureColor = 75,
  acSealSharedTexture = 76,
  acSealFit = 99,
  acSealOrder = 102,
  acSealNegative = 201,
};

// Codes of the page's lists.
enum ListCode : AttributeCode {
  acVisibleList = 44,
  acMoveList = 46,
  acGroupList = 47,
};

// State bits of an element (rebuild, rescale, current, print mode, vector output): they
// follow from other changes, so they are never journaled and never mark a seal changed.
inline bool IsElementStateCode(int code) { return code >= acRebuild && code <= acVectorOutput; }

// Whether a change of an element under this code goes to the undo journal: the
// resolution, the drawing origin and the container copy follow the seal, and the state
// bits and the negative flag follow the page.
inline bool IsJournaledElementCode(int code) {
  return code > acContainerHeight && !IsElementStateCode(code) && code != acNegative;
}

}  // namespace tessaroxa::sealmodel
