/*
 * Writes and reads the stream record of one element. Writing appends the kind and style words, the
 * point count, a padded header for text kinds, the geometry, the colours, the strings, the
 * fingerprint and two optional PNGs. It then appends two point blocks copied from the buffer
 * ranges that PathData and TextDeltaData report. Reading follows the same order into a local
 * ElementData and checks each count against the bytes left. It then sizes the buffer by the size
 * rule, copies the header and blocks in, runs GraphicInitialization and requires the blocks to lie
 * on the completed buffer's own ranges. Only after all of that are `element` and `pictures`
 * replaced.
 */
#include "sealmodel/element_record.h"

#include <algorithm>
#include <limits>

#include "geometry/element_buffer.h"
#include "geometry/element_geometry.h"
#include "geometry/element_kind.h"
#include "geometry/point_layout.h"
#include "geometry/text_header.h"
#include "sealmodel/png_block.h"
#include "sealmodel/size_bounds.h"
#include "sealmodel/stream_string.h"

namespace tessaroxa::sealmodel {

namespace {

using geometry::PointRange;
using geometry::TPoint;
using geometry::TPoints;

// Each stored point is two 32-bit coordinates, x then y; ReadPoints divides the remaining bytes by
// this to bound a stored count.
constexpr std::size_t kPointBytes = 8;

// Writes points[first, first + count) with no bounds check, so callers must pass a range inside
// `points`.
void AppendPoints(Bytes& out, const TPoints& points, std::int64_t first, std::int64_t count) {
  for (std::int64_t i = first; i < first + count; ++i) {
    AppendI32(out, points[static_cast<std::size_t>(i)].x);
    AppendI32(out, points[static_cast<std::size_t>(i)].y);
  }
}

// A stored block of points: size, then the offset and the points when the size is not 0.
void AppendPointBlock(Bytes& out, const TPoints& points, const std::optional<PointRange>& range) {
  // A missing range, an empty one or one too long for a 32-bit size word is written as size 0
  // alone, with no offset word; the reader then sees an empty block.
  if (!range || range->count <= 0 || range->count > std::numeric_limits<std::int32_t>::max()) {
    AppendI32(out, 0);
    return;
  }
  AppendI32(out, static_cast<std::int32_t>(range->count));
  AppendI32(out, static_cast<std::int32_t>(range->first));
  AppendPoints(out, points, range->first, range->count);
}

// The count is compared with the bytes left before the vector is made, so a large stored count
// cannot allocate more than the record could fill; with 20 bytes left at most 2 points are
// allowed.
std::optional<TPoints> ReadPoints(RecordSource& source, std::uint64_t count) {
  if (count > source.Remaining() / kPointBytes) return std::nullopt;
  TPoints points(static_cast<std::size_t>(count));
  for (TPoint& p : points) {
    const auto x = ReadI32(source);
    const auto y = ReadI32(source);
    if (!x || !y) return std::nullopt;
    p = {*x, *y};
  }
  return points;
}

// A stored block: the size (0 ends it), its first index in the buffer and its points.
struct PointBlock {
  std::int64_t first = 0;
  TPoints points;
};

// A negative size or first index counts as damage; size 0 is a complete empty block, and no offset
// word follows it.
std::optional<PointBlock> ReadPointBlock(RecordSource& source) {
  const auto size = ReadI32(source);
  if (!size || *size < 0) return std::nullopt;
  if (*size == 0) return PointBlock{};
  const auto first = ReadI32(source);
  if (!first || *first < 0) return std::nullopt;
  auto points = ReadPoints(source, static_cast<std::uint64_t>(*size));
  if (!points) return std::nullopt;
  return PointBlock{*first, std::move(*points)};
}

// Copies the block's points into `points` starting at block.first; if RangeFits rejects the range
// against the buffer length, nothing is copied and the record is refused.
bool CopyBlock(const PointBlock& block, TPoints& points) {
  if (block.points.empty()) return true;
  const PointRange range{block.first, static_cast<std::int64_t>(block.points.size())};
  if (!geometry::RangeFits(range, points.size())) return false;
  std::copy(block.points.begin(), block.points.end(),
            points.begin() + static_cast<std::ptrdiff_t>(block.first));
  return true;
}

// A stored block lies exactly on the buffer's own range; an empty block stands for an
// empty range or none.
bool BlockIsAt(const PointBlock& block, const std::optional<PointRange>& range) {
  const auto count = static_cast<std::int64_t>(block.points.size());
  // A block of 0 points matches no range or a range of count 0 wherever it starts; a block {first
  // 5, 3 points} matches only the range {5, 3}.
  if (count == 0) return !range || range->count == 0;
  return range && range->first == block.first && range->count == count;
}

// The buffer length the size rule gives for what the record holds.
std::int64_t ExpectedPointCount(const ElementData& element, std::int64_t path_points) {
  const int kind = element.Kind();
  if (!geometry::IsTextKind(kind)) return geometry::ShapeDataSize(element.styleWord, kind);
  // Only guide-path text adds its path points to the length the text rule gives; other text kinds
  // pass 0, and shapes use the style-based shape size.
  const std::int64_t extra = kind == geometry::ekPathText ? path_points : 0;
  return geometry::TextDataSize(static_cast<std::int64_t>(element.text.size()), extra,
                                element.styleWord);
}

}  // namespace

bool IsKnownElementKind(int kind) {
  return geometry::IsShapeKind(kind) || geometry::IsTextKind(kind);
}

// Field order here must stay in step with ReadElementFields, which reads the same fields in the
// same order and refuses any record that does not match.
void WriteElementRecord(const ElementData& element, const ElementPictures& pictures, Bytes& out) {
  const int kind = element.Kind();
  const bool text_kind = geometry::IsTextKind(kind);
  AppendU32Le(out, element.kindWord);
  AppendU32Le(out, element.styleWord);
  AppendI32(out, static_cast<std::int32_t>(element.points.size()));
  if (text_kind) {
    // A text buffer shorter than its header is never made; pad rather than read past it.
    constexpr auto kHeader = static_cast<std::size_t>(geometry::kTextHeaderPoints);
    TPoints header(element.points.begin(),
                   element.points.begin() +
                       static_cast<std::ptrdiff_t>(std::min(element.points.size(), kHeader)));
    // Pads with zero points when the buffer is shorter than the header, so exactly
    // kTextHeaderPoints points are always written, as the reader expects.
    header.resize(kHeader);
    AppendPoints(out, header, 0, static_cast<std::int64_t>(header.size()));
  }
  AppendI32(out, static_cast<std::int32_t>(element.geometry.size()));
  for (double value : element.geometry) AppendF64(out, value);
  AppendI32(out, static_cast<std::int32_t>(element.colors.size()));
  for (std::uint32_t word : element.colors) AppendU32Le(out, word);
  WriteStreamString(out, element.text);
  WriteStreamString(out, element.fontName);
  WriteStreamString(out, element.textureFile);
  AppendI32(out, element.fingerprintCode);
  AppendOptionalPng(out, pictures.texturePng);
  AppendOptionalPng(out, pictures.picturePng);
  const geometry::ConstPointSpan points(element.points);
  // Both blocks are taken from wherever the geometry helpers place the path and offsets in this
  // buffer; shapes always write an empty offset block.
  AppendPointBlock(out, element.points, geometry::PathData(points, element.styleWord, kind));
  AppendPointBlock(out, element.points,
                   text_kind ? geometry::TextDeltaData(points) : std::optional<PointRange>{});
}

namespace {

// The record's fields; `failure` says why it was refused.
bool ReadElementFields(RecordSource& source, ElementData& element, ElementPictures& pictures,
                       RecordFailure& failure) {
  // Every refusal reports kDamaged except the ElementPossible check, which switches it to
  // kImpossibleSize.
  failure = RecordFailure::kDamaged;
  // Fields go into locals so that the caller's element and pictures are replaced only after every
  // check passes.
  ElementData read;
  ElementPictures read_pictures;
  const auto kind_word = ReadU32(source);
  const auto style_word = ReadU32(source);
  const auto point_count = ReadI32(source);
  if (!kind_word || !style_word || !point_count || *point_count < 0) return false;
  read.kindWord = *kind_word;
  read.styleWord = *style_word;
  const int kind = read.Kind();
  // An unknown kind is refused before any variable-length field is read, because the kind decides
  // whether a header follows.
  if (!IsKnownElementKind(kind)) return false;

  TPoints header;
  if (geometry::IsTextKind(kind)) {
    auto stored = ReadPoints(source, geometry::kTextHeaderPoints);
    if (!stored) return false;
    header = std::move(*stored);
  }

  const auto geometry_count = ReadI32(source);
  // The geometry count must be exactly kGeometryCount; any other value is treated as damage.
  if (!geometry_count || *geometry_count != static_cast<std::int32_t>(geometry::kGeometryCount))
    return false;
  read.geometry.resize(geometry::kGeometryCount);
  for (double& value : read.geometry) {
    const auto stored = ReadF64(source);
    if (!stored) return false;
    value = *stored;
  }
  // This check runs right after the geometry, before colours, strings and pictures are read.
  if (!ElementPossible(read)) {
    failure = RecordFailure::kImpossibleSize;
    return false;
  }

  const auto color_count = ReadI32(source);
  // The colour count must be at least kFixedColorWords and must fit in the remaining bytes at 4
  // bytes a word before the vector is sized.
  if (!color_count || *color_count < static_cast<std::int32_t>(kFixedColorWords) ||
      static_cast<std::uint64_t>(*color_count) > source.Remaining() / 4)
    return false;
  read.colors.resize(static_cast<std::size_t>(*color_count));
  for (std::uint32_t& word : read.colors) {
    const auto stored = ReadU32(source);
    if (!stored) return false;
    word = *stored;
  }
  // The fourth colour word must equal the number of words beyond the fixed ones; with 3 extra
  // words stored, colors[3] must be 3.
  if (read.colors[3] != read.colors.size() - kFixedColorWords) return false;

  auto text = ReadStreamString(source);
  auto font_name = ReadStreamString(source);
  auto texture_file = ReadStreamString(source);
  const auto fingerprint = ReadI32(source);
  if (!text || !font_name || !texture_file || !fingerprint) return false;
  read.text = std::move(*text);
  read.fontName = std::move(*font_name);
  read.textureFile = std::move(*texture_file);
  read.fingerprintCode = *fingerprint;

  auto texture = ReadOptionalPng(source);
  if (!texture) return false;
  auto picture = ReadOptionalPng(source);
  if (!picture) return false;
  read_pictures.texturePng = std::move(*texture);
  read_pictures.picturePng = std::move(*picture);

  const auto path = ReadPointBlock(source);
  if (!path) return false;
  const auto delta = ReadPointBlock(source);
  if (!delta) return false;

  // Every count is known now: the buffer is allocated only for the length the record's
  // own text, style and path give, so a lying count cannot make it larger.
  const auto path_points = static_cast<std::int64_t>(path->points.size());
  // A guide-path text whose point count is 0 and whose two blocks are empty is accepted with no
  // buffer and no GraphicInitialization; the header read earlier is dropped.
  if (kind == geometry::ekPathText && *point_count == 0 && path->points.empty() &&
      delta->points.empty()) {
    // A guide-path text that has not had its path yet has no buffer at all.
    element = std::move(read);
    pictures = std::move(read_pictures);
    return true;
  }
  // The stored count must equal the length derived from the record's own text, style and path
  // size, so the assign below only ever uses that derived length.
  if (*point_count != ExpectedPointCount(read, path_points)) return false;
  read.points.assign(static_cast<std::size_t>(*point_count), TPoint{});
  // The header always sits at index 0 of the buffer; wrapping it as a block lets CopyBlock's range
  // check cover it too.
  if (!header.empty() && !CopyBlock(PointBlock{0, std::move(header)}, read.points)) return false;
  if (!CopyBlock(*path, read.points) || !CopyBlock(*delta, read.points)) return false;
  // GraphicInitialization completes the rest of the buffer from the style word and kind; if it
  // fails, the record is refused.
  if (!geometry::GraphicInitialization(read.styleWord, read.points, kind)) return false;
  // The blocks must be where the completed buffer keeps its path and offsets; anywhere
  // else they would not be the element's path, and would not be written back there.
  const geometry::ConstPointSpan completed(read.points);
  const auto path_range = geometry::PathData(completed, read.styleWord, kind);
  const auto delta_range =
      geometry::IsTextKind(kind) ? geometry::TextDeltaData(completed) : std::optional<PointRange>{};
  // The ranges are recomputed from the completed buffer, because PathData and TextDeltaData may
  // read values that GraphicInitialization has just set.
  if (!BlockIsAt(*path, path_range) || !BlockIsAt(*delta, delta_range)) return false;

  element = std::move(read);
  pictures = std::move(read_pictures);
  return true;
}

}  // namespace

bool ReadElementRecord(RecordSource& source, ElementData& element, ElementPictures& pictures,
                       RecordFailure* failure) {
  RecordFailure why = RecordFailure::kNone;
  const bool read = ReadElementFields(source, element, pictures, why);
  // The reason is written only when a pointer is given, and it is kNone on success, whatever
  // ReadElementFields left in `why`.
  if (failure != nullptr) *failure = read ? RecordFailure::kNone : why;
  return read;
}

}  // namespace tessaroxa::sealmodel
