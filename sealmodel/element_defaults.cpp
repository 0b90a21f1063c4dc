#include "sealmodel/element_defaults.h"

#include <algorithm>

#include "geometry/element_geometry.h"
#include "geometry/element_kind.h"
#include "geometry/element_style.h"
#include "geometry/point_layout.h"
#include "sealmodel/text_table.h"

namespace tessaroxa::sealmodel {

namespace {

constexpr double kRoomySeal = 44.0;  // seals this size or larger keep the default box
constexpr std::uint32_t kDefaultInk = 0x3000E6;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr geometry::ElementStyle kPictureStyle = 0xB0;
constexpr int kArcTextDefaultField5 = 2600;

void ApplyShapeKind(int kind, ElementData& e) {
  auto& g = e.geometry;
  switch (kind) {
    case geometry::ekRoundRect:
    case geometry::ekChamferRect:
      g[12] = 2.4;
      break;
    case geometry::ekLozenge:
      g[geometry::kGeoHeight] = 28;
      break;
    case geometry::ekClippedEllipse:
      g[12] = 0.75 * g[geometry::kGeoHeight];
      break;
    case geometry::ekPointedEllipse:
      g[9] = 0.5, g[geometry::kGeoWidth] = 30, g[geometry::kGeoHeight] = 28, g[12] = 2.0,
      g[13] = 7.0;
      break;
    case geometry::ekStar:
      e.styleWord |= geometry::sfFilled;
      g[geometry::kGeoWidth] = g[geometry::kGeoHeight] = 12;
      break;
    case geometry::ekArc:
      g[9] = 0.5, g[12] = 30.0, g[13] = 210.0;
      break;
    case geometry::ekPath:
      g[9] = 0.01;
      break;
    case geometry::ekRuleLines:
      g[geometry::kGeoHeight] = 10.5, g[9] = 0.5, g[10] = 0.5, g[11] = 24.0,
      g[12] = g[geometry::kGeoWidth];
      break;
    case geometry::ekImage:
      g[geometry::kGeoWidth] = 12;
      e.styleWord |= kPictureStyle;
      e.colors[geometry::kColorPenStyle] = kWhite;
      break;
    default:
      break;
  }
}

void ApplyTextKind(int kind, SealSize seal, ElementData& e) {
  auto& g = e.geometry;
  g[9] = 0, g[11] = 4.0, g[12] = 8.0;
  g[geometry::kGeoWidth] = seal.width < kRoomySeal ? std::max(seal.width - 7.5, 2.0) : 36;
  g[geometry::kGeoHeight] = seal.height < kRoomySeal ? std::max(seal.height - 7.5, 2.0) : 36;
  if (kind == geometry::ekLineText) g[geometry::kGeoHeight] = g[12] + 2;
  e.text = UnitText(kSystemGuiSection,
                    kind == geometry::ekPathText ? kDefaultPathTextNumber : kDefaultTextNumber);
  e.fontName = UnitText(kSystemGuiSection, kDefaultFontNumber);
  if (kind == geometry::ekLineText && !e.text.empty()) {
    const auto n = static_cast<double>(e.text.size());
    g[11] = (g[geometry::kGeoWidth] - 0.25 * n) / n;
  }
  if (kind == geometry::ekPathText) return;
  RebuildLineOrArcText(e);
  if (kind == geometry::ekArcText) {
    e.styleWord |= geometry::kTextTurnedFlag;
    SetDWordStyle(geometry::kFieldHeaderX, kArcTextDefaultField5, e.points, e.styleWord);
  }
}

}  // namespace

ElementData DefaultElementData(int kind, SealSize seal) {
  ElementData e;
  e.kindWord = static_cast<std::uint32_t>(kind) | kDefaultTextureScale << kTextureScaleShift;
  e.styleWord = geometry::kDefaultStyle;
  e.geometry.assign(geometry::kGeometryCount, 0.0);
  e.geometry[geometry::kGeoWidth] = e.geometry[geometry::kGeoHeight] = 40;
  e.geometry[9] = 1.2;
  e.geometry[10] = 0.1;
  e.colors = {0, kDefaultInk, kWhite, 0};
  e.fingerprintCode = -1;
  if (seal.width < kRoomySeal) e.geometry[geometry::kGeoWidth] = std::max(seal.width - 2, 2.0);
  if (seal.height < kRoomySeal) e.geometry[geometry::kGeoHeight] = std::max(seal.height - 2, 2.0);
  if (geometry::IsTextKind(kind))
    ApplyTextKind(kind, seal, e);
  else
    ApplyShapeKind(kind, e);
  if (kind < geometry::ekStar) e.geometry[11] = e.geometry[9] * 3 / 4;
  if (geometry::IsShapeKind(kind)) SizeShapeBuffer(e);
  e.styleWord |= geometry::sfRebuild;
  return e;
}

void SizeShapeBuffer(ElementData& element) {
  const std::int64_t length = geometry::ShapeDataSize(element.styleWord, element.Kind());
  element.points.resize(static_cast<std::size_t>(std::max<std::int64_t>(length, 0)));
}

geometry::TextInit RebuildLineOrArcText(ElementData& element) {
  const auto n = static_cast<std::int64_t>(element.text.size());
  element.points.resize(static_cast<std::size_t>(geometry::TextDataSize(n, 0, element.styleWord)));
  const int field5 = GetDWordStyle(geometry::kFieldHeaderX, element.points, element.styleWord);
  const int field6 = GetDWordStyle(geometry::kFieldHeaderY, element.points, element.styleWord);
  return TextDataInit(n, element.points, {}, field5, field6, element.styleWord, element.Kind());
}

geometry::TextInit InitTextOnPath(ElementData& element, geometry::ConstPointSpan path) {
  const auto n = static_cast<std::int64_t>(element.text.size());
  const auto count = static_cast<std::int64_t>(path.size());
  element.points.assign(
      static_cast<std::size_t>(geometry::TextDataSize(n, count, element.styleWord)),
      geometry::TPoint{});
  return TextDataInit(n, element.points, path, static_cast<std::int32_t>(count), 0,
                      element.styleWord, element.Kind());
}

bool PathCountFits(std::size_t count) {
  geometry::StyleWordField field{};
  geometry::FindStyleWordField(geometry::kFieldScratchCount, field);
  return count <= (field.mask >> field.shift);
}

bool SetPathBuffer(ElementData& element, geometry::ConstPointSpan path) {
  // A wider count would spill into the flags above the field and cut the path.
  if (!PathCountFits(path.size())) return false;
  geometry::SetStyleWordField(geometry::kFieldScratchCount, static_cast<int>(path.size()),
                              element.styleWord);
  SizeShapeBuffer(element);
  return SetPathPoints(element.points, path, element.styleWord, element.Kind());
}

geometry::TPoints StoredPathPoints(const ElementData& element) {
  const auto range = PathData(element.points, element.styleWord, element.Kind());
  if (!range) return {};
  const auto first = element.points.begin() + static_cast<std::ptrdiff_t>(range->first);
  return geometry::TPoints(first, first + static_cast<std::ptrdiff_t>(range->count));
}

}  // namespace tessaroxa::sealmodel
