/*
 * Builds a new element's data from its kind and the size of the seal that will hold it, and sizes
 * its point buffer afterwards. DefaultElementData sets the values shared by all kinds, passes them
 * to ApplyTextKind or ApplyShapeKind, and only then sizes the buffer, so style bits added by the
 * kind (filled, picture, turned text) count towards the buffer's length. Later changes of text,
 * style or path go through the same resizing functions.
 */
#include "sealmodel/element_defaults.h"

#include <algorithm>

#include "geometry/element_geometry.h"
#include "geometry/element_kind.h"
#include "geometry/element_style.h"
#include "geometry/point_layout.h"
#include "sealmodel/text_table.h"

namespace tessaroxa::sealmodel {

namespace {

using namespace geometry;

// Below this in a dimension the element shrinks to the seal: a 30 mm wide seal gives a 28 mm shape
// (30 - 2) or a 22.5 mm text box (30 - 7.5), never less than 2.
constexpr double kRoomySeal = 44.0;  // seals this size or larger keep the default box
constexpr std::uint32_t kDefaultInk = 0x3000E6;
constexpr ElementStyle kPictureStyle = 0xB0;
constexpr int kArcTextDefaultField5 = 2600;

// Needs geometry already filled to kGeometryCount and the four colour words, as DefaultElementData
// sets them, because indices 12 and 13 are written directly.
void ApplyShapeKind(int kind, ElementData& e) {
  auto& g = e.geometry;
  switch (kind) {
    case ekRoundRect:
    case ekChamferRect:
      g[12] = 2.4;
      break;
    case ekLozenge:
      g[kGeoHeight] = 28;
      break;
    case ekClippedEllipse:
      // Uses the height as already shrunk for a small seal: 40 gives 30, a 30 mm seal (height 28)
      // gives 21.
      g[12] = 0.75 * g[kGeoHeight];
      break;
    case ekPointedEllipse:
      g[9] = 0.5, g[kGeoWidth] = 30, g[kGeoHeight] = 28, g[12] = 2.0, g[13] = 7.0;
      break;
    case ekStar:
      e.styleWord |= sfFilled;
      g[kGeoWidth] = g[kGeoHeight] = 12;
      break;
    case ekArc:
      g[9] = 0.5, g[12] = 30.0, g[13] = 210.0;
      break;
    case ekPath:
      g[9] = 0.01;
      break;
    case ekRuleLines:
      g[kGeoHeight] = 10.5, g[9] = 0.5, g[10] = 0.5, g[11] = 24.0, g[12] = g[kGeoWidth];
      break;
    case ekImage:
      g[kGeoWidth] = 12;
      e.styleWord |= kPictureStyle;
      e.colors[kColorPenStyle] = geometry::kWhiteColor;
      break;
    default:
      break;
  }
}

void ApplyTextKind(int kind, SealSize seal, ElementData& e) {
  auto& g = e.geometry;
  g[9] = 0, g[11] = 4.0, g[12] = 8.0;
  g[kGeoWidth] = seal.width < kRoomySeal ? std::max(seal.width - 7.5, 2.0) : 36;
  g[kGeoHeight] = seal.height < kRoomySeal ? std::max(seal.height - 7.5, 2.0) : 36;
  if (kind == ekLineText) g[kGeoHeight] = g[12] + 2;
  e.text =
      UnitText(kSystemGuiSection, kind == ekPathText ? kDefaultPathTextNumber : kDefaultTextNumber);
  e.fontName = UnitText(kSystemGuiSection, kDefaultFontNumber);
  // Spreads the text over the width: 12 characters in a 36 mm box give (36 - 3) / 12 = 2.75. An
  // empty text keeps 4.0 and avoids dividing by zero.
  if (kind == ekLineText && !e.text.empty()) {
    const auto n = static_cast<double>(e.text.size());
    g[11] = (g[kGeoWidth] - 0.25 * n) / n;
  }
  // A guide-path text keeps an empty buffer until InitTextOnPath lays it along its path.
  if (kind == ekPathText) return;
  RebuildLineOrArcText(e);
  // Set after the character data are laid out, so that first layout reads field 5 as it stood
  // before.
  if (kind == ekArcText) {
    e.styleWord |= kTextTurnedFlag;
    SetDWordStyle(kFieldHeaderX, kArcTextDefaultField5, e.points, e.styleWord);
  }
}

}  // namespace

ElementData DefaultElementData(int kind, SealSize seal) {
  ElementData e;
  // The kind fills the low byte and the scale 75 fills bits 8-15: kind 12 gives 0x4B0C.
  e.kindWord = static_cast<std::uint32_t>(kind) | kDefaultTextureScale << kTextureScaleShift;
  e.styleWord = kDefaultStyle;
  e.geometry.assign(kGeometryCount, 0.0);
  e.geometry[kGeoWidth] = e.geometry[kGeoHeight] = 40;
  e.geometry[9] = 1.2;
  e.geometry[10] = 0.1;
  e.colors = {0, kDefaultInk, geometry::kWhiteColor, 0};
  e.fingerprintCode = -1;
  if (seal.width < kRoomySeal) e.geometry[kGeoWidth] = std::max(seal.width - 2, 2.0);
  if (seal.height < kRoomySeal) e.geometry[kGeoHeight] = std::max(seal.height - 2, 2.0);
  if (IsTextKind(kind))
    ApplyTextKind(kind, seal, e);
  else
    ApplyShapeKind(kind, e);
  // Runs after the kind step, so a kind's own g[9] counts: the default 1.2 gives 0.9.
  if (kind < ekStar) e.geometry[11] = e.geometry[9] * 3 / 4;
  if (IsShapeKind(kind)) SizeShapeBuffer(e);
  e.styleWord |= sfRebuild;
  return e;
}

void SizeShapeBuffer(ElementData& element) {
  const std::int64_t length = ShapeDataSize(element.styleWord, element.Kind());
  // A negative length leaves an empty buffer.
  element.points.resize(static_cast<std::size_t>(std::max<std::int64_t>(length, 0)));
}

TextInit RebuildLineOrArcText(ElementData& element) {
  const auto n = static_cast<std::int64_t>(element.text.size());
  element.points.resize(static_cast<std::size_t>(TextDataSize(n, 0, element.styleWord)));
  const int field5 = GetDWordStyle(kFieldHeaderX, element.points, element.styleWord);
  const int field6 = GetDWordStyle(kFieldHeaderY, element.points, element.styleWord);
  return TextDataInit(n, element.points, {}, field5, field6, element.styleWord, element.Kind());
}

TextInit InitTextOnPath(ElementData& element, ConstPointSpan path) {
  const auto n = static_cast<std::int64_t>(element.text.size());
  const auto count = static_cast<std::int64_t>(path.size());
  // assign, unlike SizeShapeBuffer's resize, zeroes every point already held.
  element.points.assign(static_cast<std::size_t>(TextDataSize(n, count, element.styleWord)),
                        TPoint{});
  return TextDataInit(n, element.points, path, static_cast<std::int32_t>(count), 0,
                      element.styleWord, element.Kind());
}

bool PathCountFits(std::size_t count) {
  StyleWordField field{};
  FindStyleWordField(kFieldScratchCount, field);
  // The largest count is the field's mask shifted down: for example, a field of eight bits allows
  // at most 255 points.
  return count <= (field.mask >> field.shift);
}

bool SetPathBuffer(ElementData& element, ConstPointSpan path) {
  // A wider count would spill into the flags above the field and cut the path.
  if (!PathCountFits(path.size())) return false;
  // The count is written first because SizeShapeBuffer reads the buffer length from the style
  // word.
  SetStyleWordField(kFieldScratchCount, static_cast<int>(path.size()), element.styleWord);
  SizeShapeBuffer(element);
  return SetPathPoints(element.points, path, element.styleWord, element.Kind());
}

TPoints StoredPathPoints(const ElementData& element) {
  const auto range = PathData(element.points, element.styleWord, element.Kind());
  // No path part gives an empty list, not an error.
  if (!range) return {};
  const auto first = element.points.begin() + static_cast<std::ptrdiff_t>(range->first);
  return TPoints(first, first + static_cast<std::ptrdiff_t>(range->count));
}

}  // namespace tessaroxa::sealmodel
