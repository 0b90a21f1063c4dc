/*
 * Exercises the point buffers that hold an element's geometry: text buffers laid out by
 * TextDataInit as a header, per-character data with three character offset planes, a guide path
 * and a scratch area, and path buffers whose points sit after a block sized by the style's scratch
 * count. Each group of tests drives one set of accessors (path points, text deltas, header fields
 * in the style, graphic initialization, header bytes) and checks both the result and the exact
 * points and style bits afterwards. Failures are checked as well: a refused call must leave the
 * whole buffer and the style as they were, so every comparison covers the full buffer.
 */
#include "geometry/element_buffer.h"

#include <gtest/gtest.h>

#include "geometry/element_kind.h"
#include "geometry/point_layout.h"
#include "geometry/text_header.h"

namespace tessaroxa::geometry {
namespace {

// The code under test is not expected to write this value, so a point that still holds it after a
// call was not written, and a point with only one coordinate changed shows which half was set.
constexpr TPoint kFilled{0x5A5A5A5A, -0x5A5A5A5A};

// Puts k in the style bits from 16 up, the word field that DWordStyleTest reads as
// kFieldScratchCount; for example k = 2 ORs 0x20000 into kDefaultStyle.
ElementStyle WithScratches(int k) { return kDefaultStyle | (static_cast<ElementStyle>(k) << 16); }

// A text buffer sized as the caller sizes it, filled with a marker so that every point
// the engine writes (or must not write) shows.
TPoints SizedTextBuffer(int n, int k, int p) {
  // Sizes follow the refusal cases below: 8 header points, then 17 points per character (the
  // character offset planes start at 14n + 8 and hold 3n points), then p guide path points, then
  // the scratch area set by k. For example n = 2, k = 0, p = 4 gives 8 + 34 + 4 = 46 points.
  return TPoints(static_cast<std::size_t>(TextDataSize(n, p, WithScratches(k))), kFilled);
}

// Points are distinct and non-zero past the first, e.g. count 3 gives (0,0), (1000,-500),
// (2000,-1000), so a copy that lands at a wrong offset or in the wrong order fails the comparison.
TPoints PathOf(int count) {
  TPoints path;
  for (int i = 0; i < count; ++i) path.push_back({1000 * i, -500 * i});
  return path;
}

TEST(TextDataInitTest, WritesHeaderClearsOffsetsAndCopiesTheGuidePath) {
  const int n = 3, k = 2, p = 4;
  TPoints buffer = SizedTextBuffer(n, k, p);
  ElementStyle style = WithScratches(k);
  const TPoints path = PathOf(p);
  // The fourth and fifth arguments end up as the x and y of the header fields point; for
  // ekPathText the x is also the number of guide path points copied from the source.
  ASSERT_EQ(TextDataInit(n, buffer, path, p, 0, style, ekPathText), TextInit::kReady);

  EXPECT_EQ(buffer[kHeaderCounts], (TPoint{n, 0}));
  EXPECT_EQ(buffer[kHeaderSelection], (TPoint{-1, -1}));
  EXPECT_EQ(buffer[kHeaderFields], (TPoint{p, 0}));
  // y becomes 32, the same value RestoreBlankCode writes outside shaped layout.
  EXPECT_EQ(buffer[kHeaderFeedback], (TPoint{kFilled.x, 32}));  // x keeps its value
  // The font cell is left alone by the init, so the caller must fill it separately.
  EXPECT_EQ(buffer[kHeaderFontCell], kFilled);
  const TextLayout layout{n, 0, k};
  // All three planes are zeroed, 3 × 3 = 9 points, even though the buffer came in filled with the
  // marker.
  for (int i = 0; i < 3 * n; ++i) EXPECT_EQ(buffer[layout.CharOffsets() + i], TPoint{});
  for (int i = 0; i < p; ++i) EXPECT_EQ(buffer[layout.GuidePath() + i], path[i]);
  // The scratch area after the guide path is not cleared by the init.
  EXPECT_EQ(buffer[layout.Scratches()], kFilled);
  // The init adds sfActiveMark and sfRebuild to whatever the style held before.
  EXPECT_EQ(style, WithScratches(k) | sfActiveMark | sfRebuild);
  // PathData reports where the path starts and how many points it has, here {GuidePath(), 4}.
  EXPECT_EQ(PathData(buffer, style, ekPathText), (PointRange{layout.GuidePath(), p}));
}

TEST(TextDataInitTest, EmptyTextClearsSelectionAndActiveMark) {
  TPoints buffer = SizedTextBuffer(0, 0, 0);
  // With no characters and no guide path the buffer is only the 8-point header.
  ASSERT_EQ(buffer.size(), 8u);
  ElementStyle style = kDefaultStyle | sfSelected | sfActiveMark;
  // With zero characters the result is kEmpty, and a path count of 7 with an empty source is still
  // stored for ekArcText rather than refused.
  EXPECT_EQ(TextDataInit(0, buffer, {}, 7, 9, style, ekArcText), TextInit::kEmpty);
  // sfSelected and sfActiveMark are dropped because there is no character to select or mark.
  EXPECT_EQ(style, kDefaultStyle | sfRebuild);
  // Unlike the non-empty case, x is written to 0 here.
  EXPECT_EQ(buffer[kHeaderFeedback], (TPoint{0, 32}));
  EXPECT_EQ(buffer[kHeaderFields], (TPoint{7, 9}));
}

TEST(TextDataInitTest, BufferTooSmallForTheTextIsLeftUntouched) {
  struct Case {
    std::int64_t n;
    int path_count;  // field 5 of ekPathText
    std::size_t source_points;
    std::size_t buffer_points;
  };
  // Traces: 3 characters need 17 × 3 + 8 = 59 points but get 58; 2 characters with a 5-point path
  // need 8 + 34 + 5 = 47 but get 46; the source holds 3 points against a count of 4; a count of
  // -1; 7 points cannot hold the 8-point header.
  const Case cases[] = {
      {3, 0, 0, 17 * 3 + 7},       // offsets do not fit
      {-1, 0, 0, 64},              // no such text
      {2, 5, 5, 17 * 2 + 8 + 4},   // guide path does not fit
      {2, 4, 3, 17 * 2 + 8 + 4},   // source shorter than its count
      {2, -1, 3, 17 * 2 + 8 + 4},  // negative path count
      {0, 0, 0, 7},                // not even a header
  };
  for (const auto& c : cases) {
    TPoints buffer(c.buffer_points, kFilled);
    const TPoints path = PathOf(static_cast<int>(c.source_points));
    ElementStyle style = kDefaultStyle;
    EXPECT_EQ(TextDataInit(c.n, buffer, path, c.path_count, 0, style, ekPathText),
              TextInit::kBadBuffer);
    // A refused init must not add sfRebuild or sfActiveMark.
    EXPECT_EQ(style, kDefaultStyle);
    // The whole buffer is compared, so even the header must stay unwritten when the size check
    // fails.
    EXPECT_EQ(buffer, TPoints(c.buffer_points, kFilled));
  }
}

TEST(PathAccessorTest, PathPointsOfBothPathKinds) {
  // ekPath: K path points at K .. 2K-1, in a buffer of 10K + 2 points.
  const int k = 4;
  // The buffer starts zeroed; only the path part is written below.
  TPoints path_buffer(static_cast<std::size_t>(ShapeDataSize(WithScratches(k), ekPath)));
  ElementStyle path_style = WithScratches(k);
  // Storing the path also sets sfRebuild in the style.
  ASSERT_TRUE(SetPathPoints(path_buffer, PathOf(k), path_style, ekPath));
  EXPECT_NE(path_style & sfRebuild, 0u);
  // The path begins at point k = 4, so the third path point lands at 4 + 2.
  EXPECT_EQ(path_buffer[k + 2], PathOf(k)[2]);
  // PathData gives {start, count} = {4, 4} for ekPath with four scratches.
  EXPECT_EQ(PathData(path_buffer, path_style, ekPath), (PointRange{k, k}));

  TPoints text_buffer = SizedTextBuffer(2, 1, 3);
  ElementStyle text_style = WithScratches(1);
  ASSERT_EQ(TextDataInit(2, text_buffer, PathOf(3), 3, 0, text_style, ekPathText),
            TextInit::kReady);

  struct Case {
    TPoints* buffer;
    ElementStyle* style;
    int kind;
    int count;
  };
  // The cases hold pointers so the writes below change the real buffers and styles, and the same
  // steps run once for each path kind.
  for (const Case& c : {Case{&path_buffer, &path_style, ekPath, k},
                        Case{&text_buffer, &text_style, ekPathText, 3}}) {
    TPoints dest(static_cast<std::size_t>(c.count));
    // GetPathPoints returns the number of points copied and fills the destination in path order.
    EXPECT_EQ(GetPathPoints(*c.buffer, dest, *c.style, c.kind), c.count);
    EXPECT_EQ(dest, PathOf(c.count));
    *c.style &= ~sfRebuild;
    // sfRebuild was cleared just before, so the check after this call shows that SetPathPoint
    // itself sets it.
    ASSERT_TRUE(SetPathPoint(*c.buffer, {7, 8}, c.count - 1, *c.style, c.kind));
    EXPECT_NE(*c.style & sfRebuild, 0u);
    EXPECT_EQ(GetPathPoint(*c.buffer, c.count - 1, *c.style, c.kind), (TPoint{7, 8}));
    // Index outside the path: nothing read or written.
    const TPoints before = *c.buffer;
    // count is one past the last point and -1 is below the first; both are refused.
    EXPECT_FALSE(SetPathPoint(*c.buffer, {1, 1}, c.count, *c.style, c.kind));
    EXPECT_FALSE(SetPathPoint(*c.buffer, {1, 1}, -1, *c.style, c.kind));
    // The refused writes left every point as it was.
    EXPECT_EQ(*c.buffer, before);
    // GetPathPoint gives an empty optional for an index outside the path rather than a default
    // point.
    EXPECT_FALSE(GetPathPoint(*c.buffer, c.count, *c.style, c.kind).has_value());
  }
}

// A destination smaller than the path receives nothing, not a partial copy, yet the call still
// reports the path length so the caller can size it.
TEST(PathAccessorTest, EmptyOrShortDestinationGetsNothingButTheCount) {
  TPoints buffer = SizedTextBuffer(1, 0, 3);
  ElementStyle style = kDefaultStyle;
  ASSERT_EQ(TextDataInit(1, buffer, PathOf(3), 3, 0, style, ekPathText), TextInit::kReady);
  // An empty destination gives the count of 3 with no copy.
  EXPECT_EQ(GetPathPoints(buffer, {}, style, ekPathText), 3);
  TPoints short_dest(2, kFilled);
  EXPECT_EQ(GetPathPoints(buffer, short_dest, style, ekPathText), 3);
  EXPECT_EQ(short_dest, TPoints(2, kFilled));
}

TEST(PathAccessorTest, OtherKindsHaveNoPath) {
  // A zeroed 40-point buffer; none of these kinds reads a path from it.
  TPoints buffer(40);
  ElementStyle style = WithScratches(3);
  for (int kind : {0, 8, 20, 21, 13}) {
    EXPECT_EQ(PathData(buffer, style, kind), (PointRange{0, 0})) << kind;
    // Storing an empty source into a kind with no path is accepted, while any single point index
    // is refused.
    EXPECT_TRUE(SetPathPoints(buffer, {}, style, kind));
    EXPECT_FALSE(SetPathPoint(buffer, {1, 1}, 0, style, kind));
  }
}

TEST(PathAccessorTest, InconsistentStoredCountsAreReportedNotFollowed) {
  struct Case {
    const char* what;
    std::int32_t n;
    std::int32_t p;
    std::size_t length;
  };
  // With 34 = 17 + 8 + 9 points and one character, 9 points remain after the header and the
  // character data, so a stored path count of 10 runs past the end. 17 × 0x7FFFFFFF points is far
  // beyond any buffer and must be rejected rather than accepted after overflowing.
  const Case cases[] = {
      {"path beyond the end", 1, 10, 17 + 8 + 9},
      {"negative path count", 1, -2, 17 + 8 + 9},
      {"negative character count", -1, 2, 17 + 8 + 9},
      {"huge character count", 0x7FFFFFFF, 1, 17 + 8 + 9},
      {"no header", 0, 0, 5},
  };
  for (const auto& c : cases) {
    TPoints buffer(c.length, kFilled);
    // The guard keeps both header writes inside the buffer; the 5-point case still gets counts of
    // zero but stays shorter than the 8-point header.
    if (c.length > kHeaderFields) {
      buffer[kHeaderCounts] = {c.n, 0};
      buffer[kHeaderFields] = {c.p, 0};
    }
    const TPoints before = buffer;
    ElementStyle style = kDefaultStyle;
    // PathData and GetPathPoints give an empty optional here, unlike the zero range or count
    // returned for kinds without a path.
    EXPECT_FALSE(PathData(buffer, style, ekPathText).has_value()) << c.what;
    EXPECT_FALSE(GetPathPoints(buffer, {}, style, ekPathText).has_value()) << c.what;
    EXPECT_FALSE(SetPathPoints(buffer, PathOf(20), style, ekPathText)) << c.what;
    EXPECT_FALSE(SetPathPoint(buffer, {0, 0}, 0, style, ekPathText)) << c.what;
    // No refused call adds sfRebuild.
    EXPECT_EQ(style, kDefaultStyle) << c.what;
    EXPECT_EQ(buffer, before) << c.what;
  }
  // ekPath whose count field promises more points than the buffer holds.
  TPoints small(10, kFilled);
  // Six scratches put the ekPath points at 6..11 and call for 10 × 6 + 2 = 62 points; the buffer
  // holds 10.
  ElementStyle style = WithScratches(6);
  EXPECT_FALSE(PathData(small, style, ekPath).has_value());
  EXPECT_FALSE(SetPathPoints(small, PathOf(6), style, ekPath));
  EXPECT_EQ(small, TPoints(10, kFilled));
}

TEST(TextDeltaTest, WhichSelectsPlaneAndCoordinate) {
  struct Case {
    int which;
    int plane;
    bool y;
  };
  // which selects plane which / 2, capped at plane 2, and the y coordinate when odd; so 5 gives
  // plane 2 y, and 6 and 7 still write plane 2.
  const Case cases[] = {{0, 0, false}, {1, 0, true}, {2, 1, false}, {3, 1, true},
                        {4, 2, false}, {5, 2, true}, {6, 2, false}, {7, 2, true}};
  const int n = 4;
  for (const auto& c : cases) {
    // A fresh buffer for each case, so a value written by an earlier case cannot satisfy this
    // case's check.
    TPoints buffer = SizedTextBuffer(n, 0, 0);
    ElementStyle style = kDefaultStyle;
    ASSERT_EQ(TextDataInit(n, buffer, {}, 0, 0, style, ekLineText), TextInit::kReady);
    style &= ~sfRebuild;
    ASSERT_TRUE(SetTextDelta(buffer, -1234, 2, c.which, style)) << c.which;
    EXPECT_NE(style & sfRebuild, 0u);
    // Slot of character 2 in the selected plane.
    const TPoint& slot = buffer[TextLayout{n, 0, 0}.CharOffsetPlane(c.plane) + 2];
    EXPECT_EQ(c.y ? slot.y : slot.x, -1234) << c.which;
    // The other coordinate keeps the 0 that the init wrote.
    EXPECT_EQ(c.y ? slot.x : slot.y, 0) << c.which;
    EXPECT_EQ(GetTextDelta(buffer, 2, c.which), -1234) << c.which;
  }
}

TEST(TextDeltaTest, CharacterOrSlotOutsideThePlanesIsRefused) {
  TPoints buffer = SizedTextBuffer(2, 0, 0);
  ElementStyle style = kDefaultStyle;
  ASSERT_EQ(TextDataInit(2, buffer, {}, 0, 0, style, ekArcText), TextInit::kReady);
  const TPoints before = buffer;
  // Resetting the style drops the sfRebuild set by the init, so any mark a refused call adds would
  // show.
  style = kDefaultStyle;
  // Character 2 is one past the last of two characters; -1 and negative which values fall below
  // the planes.
  for (auto [char_index, which] : {std::pair{2, 0}, {-1, 0}, {0, -1}, {0, -2}}) {
    EXPECT_FALSE(SetTextDelta(buffer, 5, char_index, which, style));
    EXPECT_FALSE(GetTextDelta(buffer, char_index, which).has_value());
  }
  EXPECT_EQ(style, kDefaultStyle);
  EXPECT_EQ(buffer, before);
  // A header that promises more characters than the buffer holds.
  buffer[kHeaderCounts].x = 3;
  // The buffer holds 2 × 17 + 8 = 42 points but 3 characters would need 59, so no delta range is
  // given.
  EXPECT_FALSE(TextDeltaData(buffer).has_value());
  EXPECT_FALSE(SetTextDelta(buffer, 5, 0, 0, style));
}

TEST(TextDeltaTest, AllPlanesCopyInAndOut) {
  const int n = 3;
  TPoints buffer = SizedTextBuffer(n, 2, 0);
  ElementStyle style = WithScratches(2);
  ASSERT_EQ(TextDataInit(n, buffer, {}, 0, 0, style, ekArcText), TextInit::kReady);
  TPoints planes;
  for (int i = 0; i < 3 * n; ++i) planes.push_back({i, -i});
  // With n = 3 the planes start at 14 × 3 + 8 = 50 and hold 9 points, in front of the scratch
  // area.
  EXPECT_EQ(TextDeltaData(buffer), (PointRange{14 * n + 8, 3 * n}));
  style &= ~sfRebuild;
  ASSERT_TRUE(SetTextDeltaData(buffer, planes));
  // SetTextDeltaData takes no style, so the rebuild mark stays clear.
  EXPECT_EQ(style & sfRebuild, 0u);
  // which 2 reads plane 1 x; character 1 of plane 1 is planes[1 × 3 + 1] = planes[4] = {4,-4}, so
  // x = 4.
  EXPECT_EQ(GetTextDelta(buffer, 1, 2), 4);   // plane 1 x of character 1
  // which 5 reads plane 2 y; planes[2 × 3 + 2] = planes[8] = {8,-8}, so y = -8.
  EXPECT_EQ(GetTextDelta(buffer, 2, 5), -8);  // plane 2 y of character 2
  TPoints out(3 * n);
  EXPECT_EQ(GetTextDeltaData(buffer, out), 3 * n);
  EXPECT_EQ(out, planes);
  // A source one point short of all three planes is refused whole.
  EXPECT_FALSE(SetTextDeltaData(buffer, TPoints(3 * n - 1)));
  // An empty destination gives the count of 9 with no copy.
  EXPECT_EQ(GetTextDeltaData(buffer, {}), 3 * n);
}

TEST(DWordStyleTest, FieldsFiveAndSixLiveInHeaderPointThree) {
  TPoints buffer = SizedTextBuffer(1, 0, 0);
  ElementStyle style = kDefaultStyle;
  // These two fields live in the buffer, not in the style word; the style only gains sfRebuild.
  ASSERT_TRUE(SetDWordStyle(kFieldHeaderX, 1800, buffer, style));
  ASSERT_TRUE(SetDWordStyle(kFieldHeaderY, -900, buffer, style));
  EXPECT_EQ(buffer[kHeaderFields], (TPoint{1800, -900}));
  EXPECT_EQ(style, kDefaultStyle | sfRebuild);
  EXPECT_EQ(GetDWordStyle(kFieldHeaderX, buffer, style), 1800);
  EXPECT_EQ(GetDWordStyle(kFieldHeaderY, buffer, style), -900);

  TPoints no_header(3, kFilled);
  style = kDefaultStyle;
  // A 3-point buffer has no header point for the field, so the write is refused with no mark and
  // no change.
  EXPECT_FALSE(SetDWordStyle(kFieldHeaderX, 1, no_header, style));
  EXPECT_EQ(style, kDefaultStyle);
  EXPECT_EQ(no_header, TPoints(3, kFilled));
  // Reading from a buffer without a header gives 0 rather than an error value.
  EXPECT_EQ(GetDWordStyle(kFieldHeaderY, no_header, style), 0);
}

TEST(DWordStyleTest, WordFieldsAndIndexesOutsideTheTable) {
  ElementStyle style = 0;
  // Word fields live in the style alone, so an empty buffer is enough.
  ASSERT_TRUE(SetDWordStyle(kFieldScratchCount, 600, {}, style));
  EXPECT_EQ(style, (600u << 16) | sfRebuild);
  // 600 does not fit the field, which holds at most 511 (see element_style_test), so its top bit
  // lands in sfCurvedScratches.
  EXPECT_NE(style & sfCurvedScratches, 0u);

  style = 0x30000;
  // Index 9 is outside the table: the write changes no field and adds only sfRebuild, and the read
  // falls back to field seven, the bits from 16 up, giving 3.
  ASSERT_TRUE(SetDWordStyle(9, 77, {}, style));
  EXPECT_EQ(style, 0x30000u | sfRebuild);
  EXPECT_EQ(GetDWordStyle(9, {}, style), 3);
  EXPECT_EQ(GetDWordStyle(kFieldEdgePattern, {}, 0x5), 5);
}

TEST(GraphicInitializationTest, ShapesLoseMarksAndTextsAreActiveWithCharacters) {
  TPoints shape(static_cast<std::size_t>(ShapeDataSize(kDefaultStyle, ekRectangle)));
  ElementStyle style = kDefaultStyle | sfSelected | sfPrintMode | sfActiveMark | sfDeviceStale;
  EXPECT_TRUE(GraphicInitialization(style, shape, ekRectangle));
  // A shape drops sfSelected, sfPrintMode and sfActiveMark, keeps sfDeviceStale and gains
  // sfRebuild.
  EXPECT_EQ(style, kDefaultStyle | sfDeviceStale | sfRebuild);

  TPoints text = SizedTextBuffer(2, 1, 0);
  text[kHeaderCounts] = {2, 2};
  text[kHeaderSelection] = {1, 0};
  text[kHeaderFeedback] = {1, 3};
  style = WithScratches(1) | sfSelected;
  EXPECT_TRUE(GraphicInitialization(style, text, ekLineText));
  // A text with characters has its selection cleared and gets sfActiveMark.
  EXPECT_EQ(style, WithScratches(1) | sfActiveMark | sfRebuild);
  EXPECT_EQ(text[kHeaderSelection], (TPoint{-1, -1}));
  // Only the x of the feedback point is reset; y keeps its 3.
  EXPECT_EQ(text[kHeaderFeedback], (TPoint{0, 3}));
  // The counts point stays untouched.
  EXPECT_EQ(text[kHeaderCounts], (TPoint{2, 2}));

  // Without characters the stored mark stays as it was.
  TPoints empty = SizedTextBuffer(0, 0, 0);
  empty[kHeaderCounts] = {0, 0};
  style = kDefaultStyle;
  EXPECT_TRUE(GraphicInitialization(style, empty, ekArcText));
  EXPECT_EQ(style, kDefaultStyle | sfRebuild);
  style = kDefaultStyle | sfActiveMark;
  EXPECT_TRUE(GraphicInitialization(style, empty, ekArcText));
  // With zero characters sfActiveMark is neither set nor cleared, only sfRebuild is added.
  EXPECT_EQ(style, kDefaultStyle | sfActiveMark | sfRebuild);
}

TEST(GraphicInitializationTest, BuffersShorterThanTheirLayoutAreNotDrawable) {
  struct Case {
    const char* what;
    int kind;
    std::int32_t n, p;
    std::size_t length;
  };
  // Same checks as in PathAccessorTest: 3 characters need 59 points and get 58; with one character
  // 3 points remain for a guide path of 4; counts below zero; 4 points are shorter than the
  // header.
  const Case cases[] = {
      {"text longer than its buffer", ekArcText, 3, 0, 17 * 3 + 7},
      {"guide path beyond the end", ekPathText, 1, 4, 17 + 8 + 3},
      {"negative guide path", ekPathText, 1, -1, 17 + 8 + 3},
      {"negative characters", ekLineText, -5, 0, 64},
      {"no header", ekLineText, 0, 0, 4},
  };
  for (const auto& c : cases) {
    TPoints buffer(c.length, kFilled);
    if (c.length > kHeaderFields) {
      buffer[kHeaderCounts] = {c.n, 0};
      buffer[kHeaderFields] = {c.p, 0};
    }
    const TPoints before = buffer;
    ElementStyle style = kDefaultStyle | sfActiveMark;
    EXPECT_FALSE(GraphicInitialization(style, buffer, c.kind)) << c.what;
    // Even when the buffer is refused the style changes: sfActiveMark goes and sfRebuild is set.
    EXPECT_EQ(style, kDefaultStyle | sfRebuild) << c.what;
    EXPECT_EQ(buffer, before) << c.what;
  }
  TPoints shape(5);
  ElementStyle style = kDefaultStyle;
  // A 5-point buffer is smaller than an ellipse's shape data, so the shape is not drawable.
  EXPECT_FALSE(GraphicInitialization(style, shape, ekEllipse));
}

TEST(TextHeaderTest, BlankCodeReturnsToTheSpaceOutsideShapedLayout) {
  for (int mode = 0; mode < 4; ++mode) {
    TPoints buffer = SizedTextBuffer(1, 0, 0);
    buffer[kHeaderFeedback] = {1, 3};  // a glyph index left by shaped layout
    ElementStyle style = kDefaultStyle;
    // Each of the four layout modes is stored in the style's word field before the restore.
    SetStyleWordField(kFieldLayoutMode, mode, style);
    ASSERT_TRUE(RestoreBlankCode(buffer, style));
    // Only y changes: it returns to 32 unless the mode is kLayoutShaped, where the stored glyph
    // index stays; x keeps its 1 in every mode.
    EXPECT_EQ(buffer[kHeaderFeedback], (TPoint{1, mode == kLayoutShaped ? 3 : 32})) << mode;
  }
  TPoints short_buffer(3);
  // Three points hold no feedback point, so the restore is refused.
  EXPECT_FALSE(RestoreBlankCode(short_buffer, kDefaultStyle));
}

TEST(TextHeaderTest, FirstSixtyFourBytesRoundTripExactly) {
  TPoints buffer = SizedTextBuffer(3, 1, 0);
  ElementStyle style = WithScratches(1);
  ASSERT_EQ(TextDataInit(3, buffer, {}, 2400, -450, style, ekArcText), TextInit::kReady);
  buffer[kHeaderFontCell] = {283, 340};
  // The extremes of int32 check sign handling and byte order on both coordinates.
  buffer[kHeaderReferenceExtent] = {0x7FFFFFFF, -0x7FFFFFFF - 1};
  buffer[kHeaderDeviceCorner] = {-1, 0};
  buffer[kHeaderCorner] = {123456, -654321};

  // The header is 8 points of two 4-byte coordinates each, 64 bytes in all.
  TextHeaderBytes bytes{};
  ASSERT_TRUE(StoreTextHeader(buffer, bytes));
  // Little-endian x then y: point 0 x = N = 3, point 1 y = 340 at bytes 12..15.
  EXPECT_EQ(bytes[0], 3);
  EXPECT_EQ(bytes[12], 340 & 0xFF);
  EXPECT_EQ(bytes[13], 340 >> 8);
  EXPECT_EQ(bytes[16], 0xFF);  // point 2 x = INT32_MAX
  EXPECT_EQ(bytes[19], 0x7F);
  EXPECT_EQ(bytes[20], 0x00);  // point 2 y = INT32_MIN
  EXPECT_EQ(bytes[23], 0x80);

  TPoints loaded = SizedTextBuffer(3, 1, 0);
  ASSERT_TRUE(LoadTextHeader(bytes, loaded));
  // Only the first kTextHeaderPoints points are compared; the rest of the loaded buffer is not
  // written by the load.
  EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + kTextHeaderPoints, loaded.begin()));
  TextHeaderBytes again{};
  ASSERT_TRUE(StoreTextHeader(loaded, again));
  // Storing the loaded header gives the same bytes, so store and load are exact inverses for these
  // values.
  EXPECT_EQ(again, bytes);

  // Seven points, one short of the header, are refused both ways.
  TPoints too_short(7);
  EXPECT_FALSE(StoreTextHeader(too_short, bytes));
  EXPECT_FALSE(LoadTextHeader(bytes, too_short));
}

}  // namespace
}  // namespace tessaroxa::geometry
