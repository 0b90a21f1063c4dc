// Path points, text layout and character offsets, and where the element lies on screen.
#include <algorithm>

#include "common/numeric.h"
#include "geometry/element_buffer.h"
#include "geometry/element_geometry.h"
#include "geometry/element_kind.h"
#include "geometry/outline_hit.h"
#include "geometry/shapecore.h"
#include "sealmodel/element_defaults.h"
#include "sealmodel/pictures_win.h"
#include "sealmodel/seal_element_win.h"
#include "sealmodel/seal_messages.h"
#include "sealmodel/shared_routines.h"
#include "sealmodel/text_table.h"

namespace tessaroxa::sealmodel {

namespace {

const POINT* AsPoints(const geometry::TPoints& points) {
  return reinterpret_cast<const POINT*>(points.data());
}
int High(const geometry::TPoints& points) { return static_cast<int>(points.size()) - 1; }

}  // namespace

bool TQelSeal32Basic::SetPathPoint(int index, POINT point) {
  POINT current{};
  // A point that cannot be read, or that is unchanged, returns false before anything is journaled,
  // so the undo record holds only real edits.
  if (!GetPathPoint(index, current) || (current.x == point.x && current.y == point.y)) return false;
  Journal(acPathPoint, index);
  geometry::SetPathPoint(data_.points, {point.x, point.y}, index, data_.styleWord, Kind());
  RefreshGrips();
  // The page receives the point's index and the element.
  if (SealOnPage()) seal_->SendToPage(WM_PATHCHANGED, static_cast<WPARAM>(index), Self());
  Changed();
  return true;
}

bool TQelSeal32Basic::InsertPathPoint(int index, POINT point) {
  geometry::TPoints points = StoredPathPoints(data_);
  // InsertPointAt returns the position where the point landed, and that position is what gets
  // journaled.
  const int at = InsertPointAt(points, index, {point.x, point.y});
  // Only paths are held to a point count. A refused insert returns before journaling and leaves no
  // undo entry.
  if (Kind() == geometry::ekPath && !PathCountFits(points.size())) return false;
  Journal(acInsertPoint, at);
  SetPathPoints(points);
  return true;
}

bool TQelSeal32Basic::DeletePathPoint(int index) {
  geometry::TPoints points = StoredPathPoints(data_);
  // With two points or fewer, deleting one deactivates the whole element through SetBoolean
  // instead; the index is not checked on that path.
  if (points.size() <= 2) return SetBoolean(acActive, false);
  if (index < 0 || index >= static_cast<int>(points.size())) return false;
  Journal(acDeletePoint, index);
  DeletePointAt(points, index);
  SetPathPoints(points);
  return true;
}

void TQelSeal32Basic::SetPathPoints(const geometry::TPoints& points) {
  // Paths store the points directly, and path text lays its characters out again along them; for
  // every other kind, only the grips are refreshed.
  if (Kind() == geometry::ekPath)
    SetPathBuffer(data_, points);
  else if (Kind() == geometry::ekPathText)
    InitTextOnPath(points);
  RefreshGrips();
  // Only an active element reports a change.
  if (active_) Changed();
}

void TQelSeal32Basic::InitTextOnPath(const geometry::TPoints& points) {
  if (Kind() != geometry::ekPathText) return;
  ReportTextLayout(sealmodel::InitTextOnPath(data_, points) == geometry::TextInit::kReady);
}

void TQelSeal32Basic::ReportTextLayout(bool laidOut) {
  // Empty text drops the region, so HitAt finds nothing. A layout that failed also stops this
  // element from being the seal's current element.
  if (data_.text.empty()) DeleteHandle(region_);
  if (!laidOut && seal_ != nullptr && seal_->CurrentElement() == this)
    seal_->SetCurrentElement(nullptr);
}

void TQelSeal32Basic::RebuildText() {
  if (Kind() == geometry::ekPathText) {
    // Path text with no characters receives the default text before it is laid out along its
    // stored points.
    if (data_.text.empty()) data_.text = UnitText(kSystemGuiSection, kDefaultPathTextNumber);
    if (!data_.points.empty()) InitTextOnPath(StoredPathPoints(data_));
    return;
  }
  if (Kind() != geometry::ekArcText && Kind() != geometry::ekLineText) return;
  // Only arc text and line text are rebuilt here; every other kind returns unchanged.
  ReportTextLayout(RebuildLineOrArcText(data_) == geometry::TextInit::kReady);
}

bool TQelSeal32Basic::SetTextDelta(int charIndex, int code, int value) {
  // The code minus acCharOffset selects the delta field. A value that cannot be read, or one equal
  // to the new value, changes nothing.
  const auto current = geometry::GetTextDelta(data_.points, charIndex, code - acCharOffset);
  if (!current || *current == value) return false;
  Journal(code, charIndex);
  geometry::SetTextDelta(data_.points, value, charIndex, code - acCharOffset, data_.styleWord);
  if (SealOnPage()) seal_->SendToPage(WM_SELECTCHANGE, reinterpret_cast<WPARAM>(this), charIndex);
  RefreshGrips();
  Changed();
  return true;
}

bool TQelSeal32Basic::SetCharOffset(int charIndex, POINT point) {
  POINT current{};
  if (!GetCharOffset(charIndex, current) || (current.x == point.x && current.y == point.y))
    return false;
  Journal(acCharMove, charIndex);
  // The x offset goes to delta field 0 and the y offset to field 1, the fields that codes
  // acCharOffset and acCharOffset + 1 address in SetTextDelta.
  geometry::SetTextDelta(data_.points, point.x, charIndex, 0, data_.styleWord);
  geometry::SetTextDelta(data_.points, point.y, charIndex, 1, data_.styleWord);
  if (SealOnPage()) seal_->PostToPage(WM_SEALMOVED, seal_->SealParam(), Self());
  RefreshGrips();
  Changed();
  return true;
}

bool TQelSeal32Basic::ReplaceSelChar(wchar_t ch) {
  const int selected = SelCharIndex();
  if (selected < 0 || selected >= static_cast<int>(data_.text.size()) ||
      data_.text[static_cast<std::size_t>(selected)] == ch)
    return false;
  // The journal takes the character's position counting from 1.
  Journal(acChar, selected + 1);
  data_.text[static_cast<std::size_t>(selected)] = ch;
  // The new character must be laid out, or the screen keeps showing the old one until
  // the document is loaded again.
  SetStateBit(acRebuild);
  Changed();
  return true;
}

void TQelSeal32Basic::SetTextDeltaData(const POINT* items, int count) {
  const auto planes = geometry::TextDeltaData(data_.points);
  // Fewer than three items, a null pointer, or data without delta planes leaves the points
  // unchanged.
  if (items == nullptr || count < 3 || !planes) return;
  const std::int64_t own = planes->count / 3;
  const std::int64_t given = count / 3;
  // The items hold three planes of count/3 points each, laid out one after another, and only the
  // smaller of the two per-plane counts is copied. For example, with 12 points of its own (4 per
  // plane) and 9 given (3 per plane), item plane*3+i goes to first+plane*4+i for i from 0 to 2.
  const std::int64_t copied = std::min(own, given);
  for (int plane = 0; plane < 3; ++plane) {
    for (std::int64_t i = 0; i < copied; ++i) {
      const POINT& p = items[plane * given + i];
      data_.points[static_cast<std::size_t>(planes->first + plane * own + i)] = {p.x, p.y};
    }
  }
}

// --- Where the element lies. ---

RECT TQelSeal32Basic::GetBounds() const {
  RECT r{};
  // The engine derives the bounds from the geometry and the region of the last drawing.
  GetShapeBounds(data_.geometry.data(), static_cast<int>(data_.geometry.size()) - 1, region_,
                 Kind(), &r);
  return r;
}

bool TQelSeal32Basic::HitAt(int x, int y) const {
  // The region comes with the drawing: without it the device points are not laid out.
  if (region_ == nullptr) return false;
  // A shape drawn as a stroked outline is hit on the line it drew: the region the
  // platform widens from that outline can miss the line by pixels.
  const std::optional<geometry::InkOutline> outline = geometry::ShapeInkOutline(
      geometry::ElementGeometry(data_.geometry), data_.points, data_.styleWord, Kind());
  if (outline) {
    return geometry::InkOutlineHit(*outline, {static_cast<double>(x), static_cast<double>(y)},
                                   geometry::kPickTolerance);
  }
  // A polygon region leaves out the pixels of its right and bottom edges, which the
  // drawing inks: a glyph's quadrilateral, a picture's box.
  for (const POINT d : {POINT{0, 0}, POINT{-1, 0}, POINT{0, -1}, POINT{-1, -1}})
    if (PtInRegion(region_, x + d.x, y + d.y) != FALSE) return true;
  // None of the four neighbouring pixels lies in the region.
  return false;
}

RECT TQelSeal32Basic::GetBoundsOnPage() const {
  RECT r = GetBounds();
  // Moves the element's bounds into page coordinates by the seal's origin.
  if (seal_ != nullptr) OffsetRect(&r, seal_->SealOrigin().x, seal_->SealOrigin().y);
  return r;
}

geometry::TPoints TQelSeal32Basic::GetPathPointsOnPage() const {
  geometry::TPoints points = StoredPathPoints(data_);
  if (seal_ == nullptr) return points;
  // Stored points are thousandths of a millimetre from the element's offset. Each is converted to
  // pixels at the element's resolution and added to the seal's corner, which is scaled by the
  // seal's pixels per millimetre.
  const double dpi = data_.Geometry(geometry::kGeoResolution);
  const double perMm = seal_->SealPixelsPerMm();
  const auto left = geometry::RoundCoordinate(seal_->SealLeft() * perMm);
  const auto top = geometry::RoundCoordinate(seal_->SealTop() * perMm);
  for (geometry::TPoint& p : points) {
    // For example, at 10 pixels per millimetre, an offset of 10 mm and a p.x of 5000 give 150
    // pixels past the seal's left edge.
    p.x = left + geometry::RoundCoordinate((data_.Geometry(geometry::kGeoOffsetX) + p.x / 1000.0) *
                                           dpi / kMmPerInch);
    p.y = top + geometry::RoundCoordinate((data_.Geometry(geometry::kGeoOffsetY) + p.y / 1000.0) *
                                          dpi / kMmPerInch);
  }
  return points;
}

POINT TQelSeal32Basic::GetSelCharSize() const {
  return GetCharSize(data_.geometry.data(), static_cast<int>(data_.geometry.size()) - 1,
                     AsPoints(data_.points), High(data_.points), SelCharIndex());
}

POINT TQelSeal32Basic::GetSelCharCenter() const {
  // The centre is moved into page coordinates when the element is inside a seal.
  POINT center = GetCharCenter(AsPoints(data_.points), High(data_.points), SelCharIndex());
  if (seal_ != nullptr) {
    center.x += seal_->SealOrigin().x;
    center.y += seal_->SealOrigin().y;
  }
  return center;
}

RECT TQelSeal32Basic::GetSelCharBounds() const {
  return GetCharBounds(AsPoints(data_.points), High(data_.points), SelCharIndex());
}

RECT TQelSeal32Basic::GetSelCharRect() const {
  POINT center{};
  // Without a selected character, the rectangle is centred on the element's bounds on the page.
  if (SelCharIndex() >= 0) {
    center = GetSelCharCenter();
  } else {
    const RECT box = GetBoundsOnPage();
    center = POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  }
  const POINT size = GetSelCharSize();
  // Half sizes use integer division, so an odd size loses one pixel; for example, a width of 11
  // spans center.x - 5 to center.x + 5.
  return RECT{center.x - size.x / 2, center.y - size.y / 2, center.x + size.x / 2,
              center.y + size.y / 2};
}

POINT TQelSeal32Basic::DragCharOffset(int charIndex, int dx, int dy) const {
  POINT offset{};
  // When the offset cannot be read, the drag starts from zero.
  GetCharOffset(charIndex, offset);
  const double perMm = seal_ != nullptr ? seal_->SealPixelsPerMm() : 0.0;
  // Without a seal or a positive scale, the offset is returned unchanged.
  if (perMm <= 0) return offset;
  // Pixel deltas become thousandths of a millimetre; for example, dx 20 at 10 pixels per
  // millimetre adds 2000, and the result is clamped to the coordinate range.
  offset.x = geometry::ClampCoordinate(offset.x + Round(dx * 1000 / perMm));
  offset.y = geometry::ClampCoordinate(offset.y + Round(dy * 1000 / perMm));
  return offset;
}

}  // namespace tessaroxa::sealmodel
