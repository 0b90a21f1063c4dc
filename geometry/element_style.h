// The element's 32-bit style word: small numeric fields, boolean flags and the two
// dirty marks of the rebuild protocol. Several fields share bits; which meaning holds
// depends on the kind, and the engine only ever sees the bits.
#pragma once

#include <cstdint>

namespace tessaroxa::geometry {

using ElementStyle = std::uint32_t;

// The word of a newly created element: scratches curved, bit 15 on.
inline constexpr ElementStyle kDefaultStyle = 0x2008000;

// Flags.
inline constexpr ElementStyle sfFilled = 0x8;
inline constexpr ElementStyle sfBezierPath = 0x10;  // ekPath
inline constexpr ElementStyle sfClosedPath = 0x20;  // ekPath
inline constexpr ElementStyle sfSmoothPath = 0x40;  // ekPath
inline constexpr ElementStyle sfTransparent = 0x80;
inline constexpr ElementStyle sfItalic = 0x100;  // texts; ekImage: draw scratches once
inline constexpr ElementStyle sfHollow = 0x200;
inline constexpr ElementStyle sfBold = 0x400;
inline constexpr ElementStyle sfActiveMark = 0x1000;
inline constexpr ElementStyle sfNegative = 0x2000;
inline constexpr ElementStyle sfVectorOutput = 0x4000;
inline constexpr ElementStyle sfCurvedScratches = 0x2000000;
inline constexpr ElementStyle sfEvenPlacement = 0x4000000;
inline constexpr ElementStyle sfBevelJoins = 0x8000000;
inline constexpr ElementStyle sfSelected = 0x10000000;
inline constexpr ElementStyle sfPrintMode = 0x20000000;
inline constexpr ElementStyle sfDeviceStale = 0x40000000;
inline constexpr ElementStyle sfRebuild = 0x80000000;

// Text flags without a name of their own.
inline constexpr ElementStyle kTextTurnedFlag =
    0x1;  // vertical line text; arc text on the other side
inline constexpr ElementStyle kTextReversedFlag = 0x2;  // characters in reverse order

// Numeric fields (`DWordStyleIndex`); the caller's attribute codes 80-87 are index + 80.
// Fields 5 and 6 are not in the word but in text header point 3.
enum DWordStyleIndex : int {
  kFieldLayoutMode = 0,    // texts, bits 6-7
  kFieldCharRotation = 1,  // texts, bits 2-3, quarter turns
  kFieldArcAnchor = 2,     // ekArcText, bits 4-5
  kFieldShapeOption = 3,   // shapes, bits 4-6: ArcClosure, RuleLayout
  kFieldEdgePattern = 4,   // shapes, bits 0-2
  kFieldHeaderX = 5,       // text header point 3 x
  kFieldHeaderY = 6,       // text header point 3 y
  kFieldScratchCount = 7,  // bits 16-24; ekPath: its point count
};

// Text layout modes (numeric field 0).
enum TextLayoutMode : int {
  kLayoutFitted = 0,
  kLayoutNatural = 1,
  kLayoutShaped = 2,
  kLayoutWords = 3,
};

// Where a field of the word lives.
struct StyleWordField {
  ElementStyle mask;
  int shift;
};

// The word field of index 0-4 and 7; false for 5, 6 and every index outside 0-7.
bool FindStyleWordField(int index, StyleWordField& field);

// Numeric field of the word. Fields 5 and 6 are not in the word; an index outside 0-7
// reads field 7.
int GetStyleWordField(int index, ElementStyle style);

// Clears the field's mask and ORs the shifted value in without masking it: a value
// wider than the field spills into the bits above. Indexes without a word field leave
// the word as it is.
void SetStyleWordField(int index, int value, ElementStyle& style);

inline int EdgePattern(ElementStyle style) { return static_cast<int>(style & 0x7); }
inline int ScratchCount(ElementStyle style) { return static_cast<int>((style & 0x1FF0000) >> 16); }
inline int LayoutMode(ElementStyle style) { return static_cast<int>((style & 0xC0) >> 6); }

// Boolean style indexes (`BooleanStyleIndex` 0-26; the caller's codes 52-78 are index + 52).
// The mask of an index; kind 22 moves indexes 1 and 3. Every index outside 0-26 gives
// sfVectorOutput.
ElementStyle GetDWordBool(int index, int kind);

bool GetBooleanStyle(int index, ElementStyle style, int kind);

// Sets or clears Mask and marks what the change makes stale.
void SetBooleanStyle(bool value, ElementStyle mask, ElementStyle& style, int kind);

}  // namespace tessaroxa::geometry
