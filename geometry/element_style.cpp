/*
 * Reads and writes the element's 32-bit style word. FindStyleWordField gives a numeric field as a
 * mask and a shift, which GetStyleWordField and SetStyleWordField apply. GetDWordBool gives a
 * boolean flag's mask from an index table, with two indexes overridden for path text.
 * SetBooleanStyle changes a bit, then ORs in the dirty marks (sfRebuild, sfDeviceStale) that the
 * change implies, taken from a shape table or a text table chosen by kind.
 */
#include "geometry/element_style.h"

#include <array>

#include "geometry/element_kind.h"

namespace tessaroxa::geometry {

bool FindStyleWordField(int index, StyleWordField& field) {
  switch (index) {
    case kFieldLayoutMode:
      field = {0xC0, 6};
      return true;
    case kFieldCharRotation:
      field = {0xC, 2};
      return true;
    case kFieldArcAnchor:
      field = {0x30, 4};
      return true;
    case kFieldShapeOption:
      field = {0x70, 4};
      return true;
    case kFieldEdgePattern:
      field = {0x7, 0};
      return true;
    case kFieldScratchCount:
      field = {0x1FF0000, 16};
      return true;
    default:
      return false;
  }
}

int GetStyleWordField(int index, ElementStyle style) {
  StyleWordField field{};
  // Any index without a word field, 5 and 6 included, reads the scratch count at bits 16-24: with
  // style 0x30000, index 9 returns 3.
  if (!FindStyleWordField(index, field)) FindStyleWordField(kFieldScratchCount, field);
  return static_cast<int>((style & field.mask) >> field.shift);
}

void SetStyleWordField(int index, int value, ElementStyle& style) {
  StyleWordField field{};
  if (!FindStyleWordField(index, field)) return;
  // Example: index 1 with value 2 clears bits 2-3 and then sets 0x8.
  style = (style & ~field.mask) | (static_cast<ElementStyle>(value) << field.shift);
}

namespace {

// Indexed by boolean style index 0-26. Several indexes share a mask (0x200 at 6 and 9, 0x1 at 12
// and 13), so they read and set the same bit.
constexpr std::array<ElementStyle, 27> kBooleanMasks = {
    0x8,   0x10,      0x20,      0x40,      0x80,   0x100,      0x200,      0x400,      0x800,
    0x200, 0x400,     0x800,     0x1,       0x1,    0x2,        0x10,       0x100,      0x200,
    0x400, 0x2000000, 0x4000000, 0x8000000, 0x8000, 0x80000000, 0x40000000, 0x10000000, 0x20000000,
};

constexpr int kPathOptionBezier = 1;
constexpr int kPathOptionSmooth = 3;

}  // namespace

ElementStyle GetDWordBool(int index, int kind) {
  if (index < 0 || index >= static_cast<int>(kBooleanMasks.size())) return sfVectorOutput;
  // The guide path of a path text keeps its options in other bits than ekPath.
  if (kind == ekPathText && index == kPathOptionBezier) return 0x800;
  // For ekPathText, index 1 gives 0x800 instead of 0x10 and index 3 gives 0x10 instead of 0x40;
  // every other kind reads the table.
  if (kind == ekPathText && index == kPathOptionSmooth) return 0x10;
  return kBooleanMasks[static_cast<std::size_t>(index)];
}

bool GetBooleanStyle(int index, ElementStyle style, int kind) {
  return (style & GetDWordBool(index, kind)) != 0;
}

namespace {

// What a change of Mask makes stale, beside the bit itself. Set and clear mark alike.
ElementStyle MarksForShapeChange(ElementStyle mask, int kind) {
  switch (mask) {
    case sfHollow:
    case sfBold:
    case 0x800:
    case sfEvenPlacement:
      return sfRebuild;
    case sfFilled:
      return kind == ekStar ? sfRebuild : 0;  // the star's filled form has other points
    case sfClosedPath:
      // For ekPath, the closed and smooth bits add only sfDeviceStale, not sfRebuild.
      return kind == ekPath ? sfDeviceStale : 0;
    case sfSmoothPath:
      if (kind == ekPath) return sfDeviceStale;
      return kind == ekImage ? sfRebuild : 0;
    default:
      return 0;
  }
}

ElementStyle MarksForTextChange(ElementStyle mask) {
  switch (mask) {
    case kTextTurnedFlag:
    case kTextReversedFlag:
    case 0x10:
    case 0x20:
    case 0x800:
    case sfEvenPlacement:
      return sfRebuild;
    default:
      return 0;
  }
}

}  // namespace

void SetBooleanStyle(bool value, ElementStyle mask, ElementStyle& style, int kind) {
  if (value) {
    style |= mask;
    // Printing drops the editing feedback, which the device data was computed with.
    if ((mask & sfPrintMode) != 0) style |= sfDeviceStale;
  } else {
    style &= ~mask;
  }
  // Marks are ORed in on set and clear alike and are never removed here: clearing sfBold on a kind
  // below kShapeKindEnd still adds sfRebuild.
  style |= kind < kShapeKindEnd ? MarksForShapeChange(mask, kind) : MarksForTextChange(mask);
}

}  // namespace tessaroxa::geometry
