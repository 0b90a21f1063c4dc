/*
 * Tests the element record writer and reader through Write and Read, which wrap WriteElementRecord
 * and ReadElementRecord over a byte buffer. Each test writes a default or fixture element and then
 * reads it back, cuts it short, or overwrites one field at a known offset to check that the reader
 * refuses it and leaves its targets unchanged. Stream strings are checked first, as a signed count
 * followed by four-byte units. Unit texts are cleared around each test, so text kinds carry no
 * text unless a test fills them in.
 */
#include "sealmodel/element_record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "geometry/text_header.h"
#include "sealmodel/stream_string.h"
#include "sealmodel/tests/record_fixtures.h"

namespace tessaroxa::sealmodel {
namespace {

// Writes one record into a fresh buffer; by default there are no pictures.
Bytes Write(const ElementData& e, const ElementPictures& p = {}) {
  Bytes out;
  WriteElementRecord(e, p, out);
  return out;
}

// Reports through `used` where the reader stopped, so a test can check that it consumed exactly
// the record.
bool Read(const Bytes& bytes, ElementData& e, ElementPictures& p, std::size_t* used = nullptr) {
  SpanSource source(bytes);
  const bool ok = ReadElementRecord(source, e, p);
  if (used != nullptr) *used = source.Position();
  return ok;
}

// Overwrites four bytes at `at` with the signed value's bits, through PutU32Le.
void PutI32(Bytes& bytes, std::size_t at, std::int32_t value) {
  PutU32Le(bytes, at, static_cast<std::uint32_t>(value));
}

TEST(StreamStringTest, UnitsAreWordsAndTheReaderKeepsTheLow16Bits) {
  Bytes out;
  WriteStreamString(out, L"A\x4E2D");
  // Worked: a count of 2, then 'A' as 41 00 00 00 and U+4E2D as 2D 4E 00 00, each character taking
  // a four-byte unit.
  EXPECT_EQ(out, (Bytes{2, 0, 0, 0, 'A', 0, 0, 0, 0x2D, 0x4E, 0, 0}));
  // Byte 6 lies in the upper half of the first unit (bytes 4 to 7), so the reader, which keeps
  // only the low 16 bits, still reads 'A'.
  out[6] = 0x7F;  // high half of the first word is dropped
  SpanSource source(out);
  EXPECT_EQ(ReadStreamString(source), std::wstring(L"A\x4E2D"));
}

TEST(StreamStringTest, CountsThatDoNotFitFail) {
  // -1 is negative and 3 asks for more units than the two that follow. 0x40000000 units of four
  // bytes would come to 2^32 bytes, beyond any 32-bit size.
  for (std::int32_t count : {-1, 3, 0x40000000, 0x7FFFFFFF}) {
    Bytes bytes;
    AppendI32(bytes, count);
    AppendU32Le(bytes, 'x');
    AppendU32Le(bytes, 'y');
    SpanSource source(bytes);
    EXPECT_FALSE(ReadStreamString(source)) << count;
  }
}

class ElementRecordTest : public testing::Test {
 protected:
  void SetUp() override { ClearUnitTexts(); }
  void TearDown() override { ClearUnitTexts(); }
};

TEST_F(ElementRecordTest, GoldenSizes) {
  // The default ellipse writes 196 bytes; a text kind with no text adds only its 64 header bytes.
  EXPECT_EQ(Write(DefaultElementData(geometry::ekEllipse, {})).size(), 196u);
  // With no texts filled in, a text kind differs only by its header.
  for (int kind : {20, 21, 22})
    EXPECT_EQ(Write(DefaultElementData(kind, {})).size(), 196u + 64u) << kind;
}

TEST_F(ElementRecordTest, WriteReadWriteIsByteIdenticalForEveryKind) {
  // Each fixture case must survive write, read and write with identical bytes, pictures, points
  // and text.
  for (const RecordCase& c : AllRecordCases()) {
    SCOPED_TRACE(c.name);
    const Bytes first = Write(c.element, c.pictures);
    ElementData e;
    ElementPictures p;
    std::size_t used = 0;
    ASSERT_TRUE(Read(first, e, p, &used));
    EXPECT_EQ(used, first.size());
    EXPECT_EQ(Write(e, p), first);
    EXPECT_EQ(p, c.pictures);
    EXPECT_EQ(e.points, c.element.points);
    EXPECT_EQ(e.text, c.element.text);
  }
}

#ifdef TESSAROXA_RECORD_CORPUS
// Leaves every case in the build tree, the fuzzer's corpus is copied from there; each
// must read whole, or the fuzzer would reach nothing deeper.
TEST_F(ElementRecordTest, WritesTheRecordsOfEveryKindForTheFuzzCorpusThatReadWhole) {
  const std::filesystem::path folder(TESSAROXA_RECORD_CORPUS);
  std::filesystem::create_directories(folder);
  for (const RecordCase& c : AllRecordCases()) {
    const Bytes bytes = Write(c.element, c.pictures);
    const Bytes written = WriteCorpusFile(folder / c.name, bytes);
    // WriteCorpusFile returns what was actually written to disk, so a short or failed write shows
    // up here.
    ASSERT_EQ(written, bytes) << c.name;
    ElementData e;
    ElementPictures p;
    std::size_t used = 0;
    EXPECT_TRUE(Read(written, e, p, &used)) << c.name;
    EXPECT_EQ(used, written.size()) << c.name;
  }
}
#endif

// Two records back to back: the first read must stop exactly at the first record's end for the
// second to start at its kind.
TEST_F(ElementRecordTest, TwoRecordsReadOneAfterTheOther) {
  Bytes bytes = Write(DefaultElementData(geometry::ekStar, {}));
  const std::size_t first_size = bytes.size();
  WriteElementRecord(DefaultElementData(geometry::ekArc, {}), {}, bytes);
  SpanSource source(bytes);
  ElementData e;
  ElementPictures p;
  ASSERT_TRUE(ReadElementRecord(source, e, p));
  EXPECT_EQ(source.Position(), first_size);
  ASSERT_TRUE(ReadElementRecord(source, e, p));
  EXPECT_EQ(e.Kind(), geometry::ekArc);
}

TEST_F(ElementRecordTest, ReadingCompletesTheBuffer) {
  FillDefaultTexts();
  ElementData text = DefaultElementData(geometry::ekLineText, {});
  // Marks of an editing session are set before writing: a selection of {2, 1}, the selected and
  // print-mode bits, and a cleared rebuild bit.
  text.points[geometry::kHeaderSelection] = {2, 1};
  text.styleWord =
      (text.styleWord | geometry::sfSelected | geometry::sfPrintMode) & ~geometry::sfRebuild;
  ElementData e;
  ElementPictures p;
  ASSERT_TRUE(Read(Write(text), e, p));
  // Reading resets the selection to {-1, -1}, drops those marks and sets rebuild again, so the
  // element is rebuilt before use.
  EXPECT_EQ(e.points[geometry::kHeaderSelection], (geometry::TPoint{-1, -1}));
  EXPECT_EQ(e.styleWord & (geometry::sfSelected | geometry::sfPrintMode), 0u);
  EXPECT_NE(e.styleWord & geometry::sfRebuild, 0u);
}

TEST_F(ElementRecordTest, EveryTruncationFailsAndLeavesTheElement) {
  for (const RecordCase& c : AllRecordCases()) {
    SCOPED_TRACE(c.name);
    const Bytes whole = Write(c.element, c.pictures);
    // Every prefix shorter than the whole record, down to zero bytes, must be refused.
    for (std::size_t length = 0; length < whole.size(); ++length) {
      const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
      // The targets start as a star with a texture, so a partly applied read would show as a
      // difference.
      ElementData e = DefaultElementData(geometry::ekStar, {});
      ElementPictures p{FakePng(9), std::nullopt};
      const ElementData before = e;
      ASSERT_FALSE(Read(cut, e, p)) << length;
      EXPECT_EQ(e, before);
      EXPECT_EQ(p.texturePng, FakePng(9));
    }
  }
}

// Offsets of the fields of a shape record without strings or pictures.
constexpr std::size_t kKindAt = 0, kCountAt = 8, kGeometryCountAt = 12, kColorCountAt = 144,
                      kWordCountAt = 160, kTextAt = 164, kPicturePresentAt = 184;

TEST_F(ElementRecordTest, FieldsThatDoNotFitFail) {
  struct Case {
    const char* what;
    void (*spoil)(Bytes&);
  };
  // Kinds 13 and 19 lie in the gap between 12 and 20, and 23 lies past 22.
  const Case cases[] = {
      {"kind 13", [](Bytes& b) { b[kKindAt] = 13; }},
      {"kind 19", [](Bytes& b) { b[kKindAt] = 19; }},
      {"kind 23", [](Bytes& b) { b[kKindAt] = 23; }},
      {"negative point count", [](Bytes& b) { PutI32(b, kCountAt, -1); }},
      {"point count one more", [](Bytes& b) { PutI32(b, kCountAt, 15); }},
      {"huge point count", [](Bytes& b) { PutI32(b, kCountAt, 0x7FFFFFFF); }},
      {"15 geometry values", [](Bytes& b) { PutI32(b, kGeometryCountAt, 15); }},
      {"17 geometry values", [](Bytes& b) { PutI32(b, kGeometryCountAt, 17); }},
      {"3 colour words", [](Bytes& b) { PutI32(b, kColorCountAt, 3); }},
      {"huge colour count", [](Bytes& b) { PutI32(b, kColorCountAt, 0x7FFFFFFF); }},
      {"word list count beyond the colours", [](Bytes& b) { PutI32(b, kWordCountAt, 1); }},
      {"negative text count", [](Bytes& b) { PutI32(b, kTextAt, -2); }},
      {"text beyond the end", [](Bytes& b) { PutI32(b, kTextAt, 9); }},
      {"picture beyond the end",
       [](Bytes& b) {
         // This marks a picture present and inserts a size word of 0x10 after the flag, more than
         // the record has left.
         PutI32(b, kPicturePresentAt, 1);
         b.insert(b.begin() + kPicturePresentAt + 4, {0x10, 0, 0, 0});
       }},
      {"negative path size", [](Bytes& b) { PutI32(b, b.size() - 8, -1); }},
  };
  const Bytes good = Write(DefaultElementData(geometry::ekEllipse, {}));
  ASSERT_EQ(good.size(), 196u);
  // The default ellipse has 14 points, so 15 is exactly one too many.
  ASSERT_EQ(good[kCountAt], 14);
  for (const Case& c : cases) {
    Bytes bytes = good;
    c.spoil(bytes);
    ElementData e;
    ElementPictures p;
    EXPECT_FALSE(Read(bytes, e, p)) << c.what;
  }
}

TEST_F(ElementRecordTest, PathAndDeltaBlocksMustLieInsideTheBuffer) {
  FillDefaultTexts();
  ElementData path = DefaultElementData(geometry::ekPath, {});
  SetPathBuffer(path, PathOf(5));
  ElementData text = DefaultElementData(geometry::ekLineText, {});
  const std::size_t n = text.text.size();
  struct Case {
    const char* what;
    const ElementData* element;
    // For the five-point path the offset field lies 4 + 5 × 8 + 4 = 48 bytes from the end; for
    // line text it lies 3 × n × 8 + 4 from the end.
    std::size_t offset_from_end;  // where the block's offset field is
    std::int32_t offset;
  };
  const Case cases[] = {
      {"path past the end", &path, 4 + 5 * 8 + 4, static_cast<std::int32_t>(path.points.size())},
      {"path overlapping the end", &path, 4 + 5 * 8 + 4,
       static_cast<std::int32_t>(path.points.size()) - 4},
      {"negative path offset", &path, 4 + 5 * 8 + 4, -5},
      {"path inside but off its place", &path, 4 + 5 * 8 + 4, 4},
      {"delta past the end", &text, 3 * n * 8 + 4,
       static_cast<std::int32_t>(text.points.size() - n)},
      {"negative delta offset", &text, 3 * n * 8 + 4, -1},
      {"delta inside but off its place", &text, 3 * n * 8 + 4,
       static_cast<std::int32_t>(14 * n + 9)},
  };
  for (const Case& c : cases) {
    Bytes bytes = Write(*c.element);
    // Only the block's offset changes and every count still agrees, so only the offset check can
    // refuse the record.
    PutI32(bytes, bytes.size() - c.offset_from_end, c.offset);
    ElementData e;
    ElementPictures p;
    EXPECT_FALSE(Read(bytes, e, p)) << c.what;
  }
}

TEST_F(ElementRecordTest, TextCountMustMatchItsText) {
  FillDefaultTexts();
  const ElementData text = DefaultElementData(geometry::ekArcText, {});
  struct Case {
    const char* what;
    std::int32_t count;
  };
  // The point count must equal the buffer size exactly; one too few, one too many, a count below
  // the header's size or a huge count must all fail.
  const auto right = static_cast<std::int32_t>(text.points.size());
  for (const Case& c : {Case{"one short", right - 1}, Case{"one long", right + 1},
                        Case{"below the header", 7}, Case{"huge", 0x7FFFFFFF}}) {
    Bytes bytes = Write(text);
    PutI32(bytes, kCountAt, c.count);
    ElementData e;
    ElementPictures p;
    EXPECT_FALSE(Read(bytes, e, p)) << c.what;
  }
  // A header announcing more characters than the text has does not fit its buffer.
  ElementData lying = text;
  // The header claims one more character while the buffer keeps its size, so the count no longer
  // matches the buffer the header calls for.
  lying.points[geometry::kHeaderCounts].x += 1;
  ElementData e;
  ElementPictures p;
  EXPECT_FALSE(Read(Write(lying), e, p));
}

}  // namespace
}  // namespace tessaroxa::sealmodel
