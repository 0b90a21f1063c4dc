// The private clipboard data: what copying writes, and a reader that accepts a block
// only when every record in it fits.
#include "sealmodel/clipboard_stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "sealmodel/element_record.h"
#include "sealmodel/record_source.h"
#include "sealmodel/seal_record.h"
#include "sealmodel/size_bounds.h"
#include "sealmodel/tests/clipboard_blocks.h"
#include "sealmodel/tests/record_fixtures.h"

namespace tessaroxa::sealmodel {
namespace {

// Builds one seal record the way copying writes it: WriteSealRecord over `elements` default
// ellipses with no pictures, for seal group `groupId`.
Bytes SealRecord(std::int32_t groupId, int elements) {
  SealData seal;
  seal.groupId = groupId;
  std::vector<StoredElement> stored;
  for (int i = 0; i < elements; ++i) stored.push_back({DefaultElementData(geometry::ekEllipse, {}), {}});
  Bytes out;
  WriteSealRecord(seal, stored, out);
  return out;
}

// One default rectangle with no pictures. The element block below embeds these bytes, and the
// round trip compares the reader's record with a fresh call.
Bytes ElementRecord() {
  Bytes out;
  WriteElementRecord(DefaultElementData(geometry::ekRectangle, {}), {}, out);
  return out;
}

// The block copying puts on the clipboard: a 32-bit record count at byte 0 followed by the
// records, as the count test reads it back.
Bytes Seals(std::initializer_list<Bytes> records) {
  const std::vector<Bytes> list(records);
  Bytes out;
  WriteClipboardSeals(list, out);
  return out;
}

// An element block for a seal of width x height mm around ElementRecord's bytes; impossible sizes
// are passed straight through so the reader's own checks can be tested.
Bytes Element(double width = 30, double height = 20) {
  Bytes out;
  WriteClipboardElement(width, height, ElementRecord(), out);
  return out;
}

// Overwrites the record count at byte 0 in host byte order; the block must already hold at least 4
// bytes.
void SetCount(Bytes& bytes, std::int32_t count) { std::memcpy(bytes.data(), &count, 4); }

TEST(ClipboardStreamTest, SealsAndAnElementReadBackAsTheirRecords) {
  const Bytes first = SealRecord(3, 1);
  const Bytes second = SealRecord(0, 2);
  Bytes block = Seals({first, second});
  block.resize(block.size() + 12);  // a clipboard block may be larger than its data
  const auto content = ReadClipboardStream(block);
  ASSERT_TRUE(content);
  ASSERT_EQ(content->seals.size(), 2u);
  EXPECT_FALSE(content->IsElement());
  // Each record the reader hands out must equal the written record byte for byte, neither cut
  // short nor running into the next record or the trailing padding.
  EXPECT_TRUE(std::equal(first.begin(), first.end(), content->seals[0].begin(), content->seals[0].end()));
  EXPECT_TRUE(std::equal(second.begin(), second.end(), content->seals[1].begin(), content->seals[1].end()));

  const Bytes element_block = Element(30, 20);
  const auto element = ReadClipboardStream(element_block);
  ASSERT_TRUE(element);
  EXPECT_TRUE(element->IsElement());
  EXPECT_DOUBLE_EQ(element->sealWidthMm, 30);
  EXPECT_DOUBLE_EQ(element->sealHeightMm, 20);
  const Bytes record = ElementRecord();
  EXPECT_TRUE(std::equal(record.begin(), record.end(), element->element.begin(), element->element.end()));
}

TEST(ClipboardStreamTest, TheCountIsTheNumberOfRecordsWritten) {
  // Copying writes the records of the seals that write one; empty seals add nothing.
  const Bytes block = Seals({SealRecord(0, 1)});
  // Reads the count back with memcpy, in host byte order, as SetCount writes it.
  std::int32_t count = 0;
  std::memcpy(&count, block.data(), 4);
  EXPECT_EQ(count, 1);
  // With no records the block is the 4-byte count alone; HoldsSealData treats a 4-byte block as
  // empty, while 5 bytes already count as seal data.
  EXPECT_EQ(Seals({}).size(), 4u);
  EXPECT_FALSE(HoldsSealData(Seals({}).size()));
  EXPECT_TRUE(HoldsSealData(5));
}

TEST(ClipboardStreamTest, TruncatedOrLyingBlocksGiveNothing) {
  const Bytes good = Seals({SealRecord(1, 1), SealRecord(1, 1)});
  // Every prefix of a good block, from 0 bytes up to one byte short, must be refused, so a block
  // ending anywhere inside the count or a record gives nothing.
  for (std::size_t size = 0; size < good.size(); ++size)
    EXPECT_FALSE(ReadClipboardStream(std::span(good.data(), size))) << size;
  const Bytes element = Element();
  for (std::size_t size = 0; size < element.size(); ++size)
    EXPECT_FALSE(ReadClipboardStream(std::span(element.data(), size))) << size;

  struct Case {
    const char* name;
    Bytes bytes;
  };
  Bytes more = good;
  SetCount(more, 3);  // a third record that is not there
  Bytes negative = good;
  SetCount(negative, -1);
  Bytes huge = good;
  // 0x7FFFFFFF is the largest 32-bit count; the bytes after the count cannot hold that many
  // records, so it must be refused.
  SetCount(huge, 0x7FFFFFFF);
  // Seal sizes must be positive and finite: zero, negative and infinite sizes are refused like
  // damaged bytes.
  const Case cases[] = {
      {"more records than written", more},
      {"negative count", negative},
      {"count beyond the bytes", huge},
      {"zero width", Element(0, 20)},
      {"negative height", Element(30, -1)},
      {"infinite width", Element(std::numeric_limits<double>::infinity(), 20)},
  };
  for (const Case& c : cases) EXPECT_FALSE(ReadClipboardStream(c.bytes)) << c.name;
}

// Each damaged block is longer than 4 bytes, so HoldsSealData takes it for seal data and only the
// reader's own checks can refuse it.
TEST(ClipboardStreamTest, EveryDamagedBlockIsRefused) {
  for (const auto& block : test_support::DamagedClipboardBlocks()) {
    EXPECT_TRUE(HoldsSealData(block.bytes.size())) << block.name;
    EXPECT_FALSE(ReadClipboardStream(block.bytes)) << block.name;
  }
  // The largest seal any page can hold still pastes.
  EXPECT_TRUE(ReadClipboardStream(test_support::ClipboardElementBlock(kMaxLengthMm, kMaxLengthMm)));
}

// Leaves blocks in the build tree, the fuzzer's corpus is copied from there; each must
// read as what it holds, or the fuzzer would reach nothing deeper.
TEST(ClipboardStreamTest, WritesBlocksForTheFuzzCorpusThatReadAsWritten) {
  // TESSAROXA_CLIPBOARD_CORPUS is a macro naming the folder; create_directories leaves an existing
  // folder as it is.
  const std::filesystem::path folder(TESSAROXA_CLIPBOARD_CORPUS);
  std::filesystem::create_directories(folder);
  const struct {
    const char* name;
    Bytes bytes;
    std::size_t seals;  // 0: an element
  } blocks[] = {
      {"seals", Seals({SealRecord(2, 1), SealRecord(2, 2)}), 2},
      {"element", Element(), 0},
  };
  for (const auto& block : blocks) {
    // The bytes WriteCorpusFile returns must equal the block, so a corpus file that differs in any
    // byte fails here.
    const Bytes written = WriteCorpusFile(folder / block.name, block.bytes);
    ASSERT_EQ(written, block.bytes) << block.name;
    const auto content = ReadClipboardStream(written);
    ASSERT_TRUE(content) << block.name;
    EXPECT_EQ(content->seals.size(), block.seals) << block.name;
    // A block holds seals or an element, not both: the element is empty exactly when seals were
    // expected.
    EXPECT_EQ(content->element.empty(), block.seals != 0) << block.name;
  }
}

}  // namespace
}  // namespace tessaroxa::sealmodel

namespace tessaroxa::sealmodel {
namespace {

// A dropped-file block: kDropFilesHeaderBytes of zeros with the names' offset in the first 4 bytes
// and the wide flag at byte 16, padded with zeros up to `offset`, then each character as two
// little-endian bytes when wide or as its low byte alone otherwise. An offset below the header
// size cuts the header short.
Bytes DropBlock(std::uint32_t offset, bool wide, const std::u16string& names) {
  Bytes block(kDropFilesHeaderBytes, 0);
  std::memcpy(block.data(), &offset, 4);
  block[16] = wide ? 1 : 0;
  block.resize(offset, 0);
  for (char16_t c : names) {
    block.push_back(static_cast<std::uint8_t>(c));
    if (wide) block.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  return block;
}

TEST(DroppedNameTest, TheFirstNameOnlyWhenItEndsInsideTheBlock) {
  // The explicit length keeps the embedded nulls: 8 characters, a null, 8 more and three nulls end
  // the list; only the first name comes back.
  const auto wide = FirstDroppedName(DropBlock(20, true, std::u16string(u"C:\\a.png\0C:\\b.png\0\0", 20)));
  ASSERT_TRUE(wide);
  EXPECT_TRUE(wide->wide);
  EXPECT_EQ(wide->wideName, u"C:\\a.png");
  // Offset 24 leaves zeros between the header and the names that the reader must skip, and the
  // narrow names take one byte per character.
  const auto narrow = FirstDroppedName(DropBlock(24, false, std::u16string(u"x.bmp\0\0", 7)));
  ASSERT_TRUE(narrow);
  EXPECT_EQ(narrow->narrowName, "x.bmp");

  struct Case {
    const char* name;
    Bytes block;
  };
  // "no terminator" uses the literal's own length, so no null reaches the block; 260 characters
  // are refused while the 259 below are accepted, which brackets kMaxDroppedNameLength.
  const Case cases[] = {
      {"short header", Bytes(19, 0)},
      {"no terminator", DropBlock(20, true, u"abc")},
      {"empty name", DropBlock(20, true, std::u16string(u"\0\0", 2))},
      {"too long", DropBlock(20, true, std::u16string(260, u'a') + std::u16string(1, u'\0'))},
  };
  // An offset of 12 points into the header itself and must be refused although a name follows.
  Bytes inside = DropBlock(20, true, u"a");
  const std::uint32_t at = 12;
  std::memcpy(inside.data(), &at, 4);
  EXPECT_FALSE(FirstDroppedName(inside));
  // An offset of 4000 lies past the block's end.
  Bytes beyond = DropBlock(20, true, std::u16string(u"a\0", 2));
  const std::uint32_t far = 4000;
  std::memcpy(beyond.data(), &far, 4);
  EXPECT_FALSE(FirstDroppedName(beyond));
  for (const Case& c : cases) {
    EXPECT_FALSE(FirstDroppedName(c.block)) << c.name;
  }
  EXPECT_TRUE(FirstDroppedName(DropBlock(20, true, std::u16string(259, u'a') + std::u16string(1, u'\0'))));
}

}  // namespace
}  // namespace tessaroxa::sealmodel

namespace tessaroxa::sealmodel {
namespace {

// Builds a bitmap header: the size field, then for the 12-byte core header 16-bit width, height,
// planes and bit count; otherwise 32-bit width and height, zero-filled up to the declared size.
Bytes DibHeader(std::uint32_t headerSize, std::int32_t width, std::int32_t height) {
  Bytes block;
  AppendU32Le(block, headerSize);
  if (headerSize == 12) {
    AppendU16Le(block, static_cast<std::uint16_t>(width));
    AppendU16Le(block, static_cast<std::uint16_t>(height));
    AppendU16Le(block, 1);
    AppendU16Le(block, 1);
    return block;
  }
  AppendU32Le(block, static_cast<std::uint32_t>(width));
  AppendU32Le(block, static_cast<std::uint32_t>(height));
  block.resize(headerSize, 0);
  return block;
}

// A width of 0 in the table means no size is expected. A negative height marks a top-down picture
// and gives its absolute height, while the lowest 32-bit height has no positive counterpart and is
// refused.
TEST(PackedDibSizeTest, TheHeaderAloneGivesTheSize) {
  const struct {
    const char* name;
    Bytes block;
    int width, height;  // 0: no size
  } cases[] = {
      {"info header", DibHeader(40, 16000, 16000), 16000, 16000},
      {"top-down", DibHeader(40, 30000, -30000), 30000, 30000},
      {"version 5 header", DibHeader(124, 7, 9), 7, 9},
      {"core header", DibHeader(12, 640, 480), 640, 480},
      {"zero width", DibHeader(40, 0, 10), 0, 0},
      {"negative width", DibHeader(40, -5, 10), 0, 0},
      {"lowest height", DibHeader(40, 5, std::numeric_limits<std::int32_t>::min()), 0, 0},
      {"unknown header size", DibHeader(20, 5, 5), 0, 0},
      {"header longer than the block",
       [] {
         // One byte short of the 40 bytes the header declares.
         Bytes b = DibHeader(40, 5, 5);
         b.pop_back();
         return b;
       }(),
       0, 0},
      {"empty", {}, 0, 0},
  };
  for (const auto& c : cases) {
    const std::optional<PictureSize> size = PackedDibSize(c.block);
    EXPECT_EQ(size.has_value(), c.width != 0) << c.name;
    if (size) {
      EXPECT_EQ(size->width, c.width) << c.name;
      EXPECT_EQ(size->height, c.height) << c.name;
    }
  }
}

}  // namespace
}  // namespace tessaroxa::sealmodel
