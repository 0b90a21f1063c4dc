// Checked accessors of an element's point buffer: guide-path points, per-character
// offsets, the numeric style fields kept in the text header, and the initialisation
// after sizing, loading or cloning.
//
// Counts inside a buffer (characters, path points, the style word's fields) come from
// documents and the clipboard. Every accessor checks each index it computes against the
// buffer's real length; an inconsistent buffer gives false, zero or nothing, and is
// neither read nor written out of bounds.
#pragma once

#include <cstdint>
#include <optional>

#include "geometry/element_style.h"
#include "geometry/points.h"

namespace tessaroxa::geometry {

// Header point 0 x: the character count stored in a text buffer.
std::optional<std::int64_t> StoredCharCount(ConstPointSpan points);

// The guide-path part: ekPath its K points at K; ekPathText header point 3 x points after
// the scratches; empty for every other kind. Nothing when it does not fit the buffer.
std::optional<PointRange> PathData(ConstPointSpan points, ElementStyle style, int kind);

// The three CharOffset planes (3N points from 14N + 8); nothing when they do not fit.
std::optional<PointRange> TextDeltaData(ConstPointSpan points);

// Copies the path part from Source, which must hold at least its count; marks sfRebuild.
bool SetPathPoints(PointSpan points, ConstPointSpan source, ElementStyle& style, int kind);

// The path count; the points are copied into Dest when both arrays are non-empty and
// Dest holds them all. Nothing when the path part does not fit.
std::optional<std::int64_t> GetPathPoints(ConstPointSpan points, PointSpan dest, ElementStyle style,
                                          int kind);

// Path point Index (below the path count); marks sfRebuild.
bool SetPathPoint(PointSpan points, TPoint p, int index, ElementStyle& style, int kind);
std::optional<TPoint> GetPathPoint(ConstPointSpan points, int index, ElementStyle style, int kind);

// One coordinate of one CharOffset: plane Which div 2 (4 and above: plane 2), x for even
// Which, y for odd; a negative Which names nothing. SetTextDelta marks sfRebuild.
bool SetTextDelta(PointSpan points, std::int32_t value, int char_index, int which,
                  ElementStyle& style);
std::optional<std::int32_t> GetTextDelta(ConstPointSpan points, int char_index, int which);

// All 3N offset points, planes one after the other; Source must hold them all. The
// style word is not touched.
bool SetTextDeltaData(PointSpan points, ConstPointSpan source);
std::optional<std::int64_t> GetTextDeltaData(ConstPointSpan points, PointSpan dest);

// Numeric style fields 0-7 (fields 5 and 6 in header point 3). Setting marks sfRebuild,
// also for an index outside 0-7, which changes nothing else; it fails, changing nothing,
// only when field 5 or 6 has no header to live in.
bool SetDWordStyle(int index, int value, PointSpan points, ElementStyle& style);
// An index outside 0-7 reads field 7; a missing header point reads 0.
int GetDWordStyle(int index, ConstPointSpan points, ElementStyle style);

// Result of TextDataInit: the buffer did not fit the text (nothing was written), the
// text is empty, or the text is ready to be laid out.
enum class TextInit { kBadBuffer, kEmpty, kReady };

// Initialises a text buffer freshly sized for `char_count` characters: header, zero
// offsets, the guide path from PathPoints when it is not empty, sfActiveMark and
// sfRebuild. With an empty text sfActiveMark and sfSelected are cleared, and the caller
// drops the outline region. Everything it writes is checked before the first write.
TextInit TextDataInit(std::int64_t char_count, PointSpan points, ConstPointSpan path_points,
                      std::int32_t field5, std::int32_t field6, ElementStyle& style, int kind);

// Completes an element after creation, loading or cloning: clears sfSelected and
// sfPrintMode, marks sfRebuild; shapes lose sfActiveMark; texts reset the selection and
// the frames state and are marked active when they have characters. False, with
// sfActiveMark cleared so that nothing draws the element, when the buffer does not hold
// the layout its header and style announce.
bool GraphicInitialization(ElementStyle& style, PointSpan points, int kind);

// A text rebuild outside shaped layout puts the blank code back to the space, since
// shaped layout replaced it by a glyph index. False when the buffer has no header.
bool RestoreBlankCode(PointSpan points, ElementStyle style);

}  // namespace tessaroxa::geometry
