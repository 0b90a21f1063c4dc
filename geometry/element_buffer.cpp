/*
 * Checked reads and writes of an element's point buffer. Every public accessor first asks PathData
 * or TextDeltaData, or TextDeltaIndex built on it, for a range derived from the header's stored
 * counts, then tests it against the buffer's real length before touching points. Setters that
 * change drawable data OR sfRebuild into the caller's style word. TextDataInit fills a freshly
 * sized text buffer, and GraphicInitialization rechecks a created, loaded or cloned one, clearing
 * sfActiveMark when its announced layout does not fit.
 */
#include "geometry/element_buffer.h"

#include <algorithm>

#include "geometry/element_kind.h"
#include "geometry/point_layout.h"
#include "geometry/text_header.h"

namespace tessaroxa::geometry {

namespace {

bool HasTextHeader(ConstPointSpan points) { return points.size() >= kTextHeaderPoints; }

TPoint& At(PointSpan points, std::int64_t index) { return points[static_cast<std::size_t>(index)]; }
const TPoint& At(ConstPointSpan points, std::int64_t index) {
  return points[static_cast<std::size_t>(index)];
}

// The path part of a buffer holding N characters whose header announces P guide-path
// points (ekPathText).
PointRange PathRangeFor(std::int64_t n, std::int64_t p, ElementStyle style, int kind) {
  // For ekPath the scratch count K also gives the path: K points starting at index K.
  const std::int64_t k = ScratchCount(style);
  if (kind == ekPath) return {k, k};
  // The path's start comes from the text layout for N characters and K scratches, and its length
  // is the header's P.
  if (kind == ekPathText) return {TextLayout{n, 0, k}.GuidePath(), p};
  return {0, 0};
}

void CopyPoints(ConstPointSpan from, PointSpan to, std::int64_t to_first, std::int64_t count) {
  // Lengths are not checked here; each caller has already tested both the source size and the
  // destination range.
  std::copy_n(from.begin(), count, to.begin() + to_first);
}

// Index of one coordinate's point in the offset planes; nothing for a character or a
// slot outside them.
std::optional<std::int64_t> TextDeltaIndex(ConstPointSpan points, int char_index, int which) {
  const auto planes = TextDeltaData(points);
  if (!planes || which < 0) return std::nullopt;
  // The planes hold 3N points, so dividing by the plane count gives N back.
  const std::int64_t n = planes->count / kCharOffsetPlanes;
  if (char_index < 0 || char_index >= n) return std::nullopt;
  const int plane = std::min(which / 2, kCharOffsetPlanes - 1);
  // With N = 4, Which = 5 gives plane min(2, 2) = 2, so the point is first + 8 + char_index, and
  // its y is used because Which is odd.
  return planes->first + plane * n + char_index;
}

}  // namespace

std::optional<std::int64_t> StoredCharCount(ConstPointSpan points) {
  // A negative stored count is treated as no text, so later arithmetic never sees it.
  if (!HasTextHeader(points) || points[kHeaderCounts].x < 0) return std::nullopt;
  return points[kHeaderCounts].x;
}

std::optional<PointRange> PathData(ConstPointSpan points, ElementStyle style, int kind) {
  PointRange range{};
  if (kind == ekPathText) {
    // A path text cannot place its path without the character count, so a buffer without a valid
    // count has no path part.
    const auto n = StoredCharCount(points);
    if (!n) return std::nullopt;
    range = PathRangeFor(*n, points[kHeaderFields].x, style, kind);
  } else {
    range = PathRangeFor(0, 0, style, kind);
  }
  if (!RangeFits(range, points.size())) return std::nullopt;
  return range;
}

std::optional<PointRange> TextDeltaData(ConstPointSpan points) {
  const auto n = StoredCharCount(points);
  if (!n) return std::nullopt;
  const PointRange range{TextLayout{*n, 0, 0}.CharOffsets(), kCharOffsetPlanes * *n};
  if (!RangeFits(range, points.size())) return std::nullopt;
  return range;
}

bool SetPathPoints(PointSpan points, ConstPointSpan source, ElementStyle& style, int kind) {
  const auto range = PathData(points, style, kind);
  // The source must cover the whole path part; a partial copy is refused rather than padded.
  if (!range || static_cast<std::int64_t>(source.size()) < range->count) return false;
  CopyPoints(source, points, range->first, range->count);
  style |= sfRebuild;
  return true;
}

std::optional<std::int64_t> GetPathPoints(ConstPointSpan points, PointSpan dest, ElementStyle style,
                                          int kind) {
  const auto range = PathData(points, style, kind);
  if (!range) return std::nullopt;
  // The count is returned even when nothing is copied, so a caller can pass an empty Dest to learn
  // the size first.
  if (!points.empty() && !dest.empty() && static_cast<std::int64_t>(dest.size()) >= range->count) {
    std::copy_n(points.begin() + range->first, range->count, dest.begin());
  }
  return range->count;
}

bool SetPathPoint(PointSpan points, TPoint p, int index, ElementStyle& style, int kind) {
  const auto range = PathData(points, style, kind);
  // Index is checked against the path count, and PathData has already checked the whole range
  // against the buffer.
  if (!range || index < 0 || index >= range->count) return false;
  At(points, range->first + index) = p;
  style |= sfRebuild;
  return true;
}

std::optional<TPoint> GetPathPoint(ConstPointSpan points, int index, ElementStyle style, int kind) {
  const auto range = PathData(points, style, kind);
  if (!range || index < 0 || index >= range->count) return std::nullopt;
  return At(points, range->first + index);
}

bool SetTextDelta(PointSpan points, std::int32_t value, int char_index, int which,
                  ElementStyle& style) {
  const auto index = TextDeltaIndex(points, char_index, which);
  if (!index) return false;
  TPoint& offset = At(points, *index);
  (which % 2 == 0 ? offset.x : offset.y) = value;
  style |= sfRebuild;
  return true;
}

std::optional<std::int32_t> GetTextDelta(ConstPointSpan points, int char_index, int which) {
  const auto index = TextDeltaIndex(points, char_index, which);
  if (!index) return std::nullopt;
  const TPoint& offset = At(points, *index);
  return which % 2 == 0 ? offset.x : offset.y;
}

bool SetTextDeltaData(PointSpan points, ConstPointSpan source) {
  const auto range = TextDeltaData(points);
  if (!range || static_cast<std::int64_t>(source.size()) < range->count) return false;
  CopyPoints(source, points, range->first, range->count);
  // Unlike SetTextDelta, this does not touch sfRebuild, because no style word is passed.
  return true;
}

std::optional<std::int64_t> GetTextDeltaData(ConstPointSpan points, PointSpan dest) {
  const auto range = TextDeltaData(points);
  if (!range) return std::nullopt;
  if (!dest.empty() && static_cast<std::int64_t>(dest.size()) >= range->count) {
    std::copy_n(points.begin() + range->first, range->count, dest.begin());
  }
  return range->count;
}

bool SetDWordStyle(int index, int value, PointSpan points, ElementStyle& style) {
  if (index == kFieldHeaderX || index == kFieldHeaderY) {
    // Fields 5 and 6 live in header point 3, so a buffer that short cannot store them.
    if (points.size() <= kHeaderFields) return false;
    TPoint& fields = points[kHeaderFields];
    (index == kFieldHeaderX ? fields.x : fields.y) = value;
  } else {
    // Every other index goes to the style word, and sfRebuild is still set below.
    SetStyleWordField(index, value, style);
  }
  style |= sfRebuild;
  return true;
}

int GetDWordStyle(int index, ConstPointSpan points, ElementStyle style) {
  if (index == kFieldHeaderX || index == kFieldHeaderY) {
    if (points.size() <= kHeaderFields) return 0;
    const TPoint& fields = points[kHeaderFields];
    return index == kFieldHeaderX ? fields.x : fields.y;
  }
  return GetStyleWordField(index, style);
}

TextInit TextDataInit(std::int64_t char_count, PointSpan points, ConstPointSpan path_points,
                      std::int32_t field5, std::int32_t field6, ElementStyle& style, int kind) {
  const TextLayout layout{char_count, 0, ScratchCount(style)};
  const PointRange through_offsets{0, layout.DeviceScratches()};
  // The layout through its device scratches must fit before anything is written, so a failure
  // leaves the buffer untouched.
  if (char_count < 0 || !RangeFits(through_offsets, points.size())) return TextInit::kBadBuffer;
  // The guide path count is the field 5 about to be stored in the header.
  const PointRange path = PathRangeFor(char_count, field5, style, kind);
  const bool copy_path = !path_points.empty();
  if (copy_path && (!RangeFits(path, points.size()) ||
                    static_cast<std::int64_t>(path_points.size()) < path.count)) {
    return TextInit::kBadBuffer;
  }

  points[kHeaderCounts] = {static_cast<std::int32_t>(char_count), 0};
  points[kHeaderSelection] = {kNoSelection, kNoSelection};
  points[kHeaderFields] = {field5, field6};
  points[kHeaderFeedback].y = kBlankCode;
  // Offsets start at zero for every character, so a new text has no per-character displacement.
  std::fill_n(points.begin() + layout.CharOffsets(), kCharOffsetPlanes * char_count, TPoint{});
  if (copy_path) CopyPoints(path_points, points, path.first, path.count);

  if (char_count > 0) {
    style |= sfActiveMark;
  } else {
    // An empty text has nothing to select or mark active, and its feedback state is reset.
    points[kHeaderFeedback].x = 0;
    style &= ~(sfSelected | sfActiveMark);
  }
  style |= sfRebuild;
  return char_count > 0 ? TextInit::kReady : TextInit::kEmpty;
}

bool GraphicInitialization(ElementStyle& style, PointSpan points, int kind) {
  // Selection and print mode never survive loading or cloning, and the element is always rebuilt.
  style = (style & ~(sfSelected | sfPrintMode)) | sfRebuild;
  if (!IsTextKind(kind)) {
    style &= ~sfActiveMark;
    return ShapeDataSize(style, kind) <= static_cast<std::int64_t>(points.size());
  }
  const auto n = StoredCharCount(points);
  // Only a path text reads a path count from the header; other texts size their buffer with P = 0.
  const std::int64_t p = kind == ekPathText && n ? points[kHeaderFields].x : 0;
  // A missing count, a negative path count or a layout larger than the buffer rejects the element,
  // and sfActiveMark is cleared so it is not drawn.
  if (!n || p < 0 || TextDataSize(*n, p, style) > static_cast<std::int64_t>(points.size())) {
    style &= ~sfActiveMark;
    return false;
  }
  points[kHeaderSelection] = {kNoSelection, kNoSelection};
  points[kHeaderFeedback].x = 0;
  if (*n > 0) style |= sfActiveMark;
  return true;
}

bool RestoreBlankCode(PointSpan points, ElementStyle style) {
  if (!HasTextHeader(points)) return false;
  // Shaped layout keeps its glyph-index blank code, so the space code is put back only for the
  // other layout modes.
  if (LayoutMode(style) != kLayoutShaped) points[kHeaderFeedback].y = kBlankCode;
  return true;
}

}  // namespace tessaroxa::geometry
