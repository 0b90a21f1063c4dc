/*
 * Tests for the seal record reader and writer, all built on in-memory records. Write turns a seal
 * and its elements into bytes. Patch and the byte offsets then damage chosen fields, and
 * SpanSource feeds the bytes back to ReadSealRecord. The tests cover which seals produce a record
 * at all, the layout before group ids, byte-identical round trips, refusal of every malformed or
 * shortened record without touching the caller's data, and seed records for the fuzzer that must
 * read whole.
 */
#include "sealmodel/seal_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "sealmodel/tests/record_fixtures.h"

namespace tessaroxa::sealmodel {
namespace {

// Byte offsets of the newest record's fields.
constexpr std::size_t kFlagsAt = 4;
// Left, top, width and height are doubles at 8, 16, 24 and 32, so the height test below writes at
// kLeftAt + 24.
constexpr std::size_t kLeftAt = 8;
constexpr std::size_t kTextureNameAt = 44;
// With no texture the element count follows this word at 56, and a film seal without elements ends
// at 56 + 4 = 60.
constexpr std::size_t kTexturePresenceAt = 52;  // with an empty texture file name
constexpr std::size_t kFilmRecordBytes = 60;

Bytes Write(const SealData& seal, const std::vector<StoredElement>& elements = {}) {
  Bytes out;
  WriteSealRecord(seal, elements, out);
  return out;
}

// Overwrites a 32-bit field of a record the test has written.
void Patch(Bytes& bytes, std::size_t at, std::uint32_t value) {
  // A write past the end is skipped rather than growing the record, so a record shorter than
  // expected keeps its bytes and the test's later read shows it.
  if (at + 4 <= bytes.size()) PutU32Le(bytes, at, value);
}

// The film flag makes a seal write a record even without elements. The group id and positions
// differ from their defaults, and 12.5 and 30.25 are exact in binary, so the equality checks after
// reading hold.
SealData FilmSeal() {
  SealData seal;
  seal.flags |= kSealFilm;
  seal.groupId = 7;
  seal.leftMm = 12.5;
  seal.topMm = 30.25;
  return seal;
}

// Four fixture cases are chosen by name; WriteReadWriteIsByteIdentical asserts the count of four,
// so a renamed fixture shows up there.
std::vector<StoredElement> SomeElements() {
  std::vector<StoredElement> elements;
  for (const RecordCase& c : AllRecordCases())
    if (c.name == "picture" || c.name == "text21" || c.name == "path" || c.name == "shape8")
      elements.push_back({c.element, c.pictures});
  return elements;
}

TEST(SealRecordTest, WhichSealsWriteARecord) {
  struct Case {
    bool visible;
    std::uint32_t flags;
    std::size_t active;
    bool writes;
  } const cases[] = {
      {true, kDefaultSealFlags, 1, true},
      {true, kDefaultSealFlags, 0, false},             // empty, not a film seal
      {true, kDefaultSealFlags | kSealFilm, 0, true},  // a film seal needs no element
      {false, kDefaultSealFlags | kSealFilm, 3, false},  // hidden: deleted
  };
  // The streamed values name the failing row, since the table rows themselves carry no names.
  for (const Case& c : cases)
    EXPECT_EQ(SealWritesRecord(c.visible, c.flags, c.active), c.writes)
        << c.visible << " " << c.flags << " " << c.active;
}

TEST(SealRecordTest, FilmSealWithoutElementsIsSixtyBytesAndReadsBack) {
  const SealData film = FilmSeal();
  const Bytes bytes = Write(film);
  // Fields up to the texture presence word end at 52, and the presence word and the element count
  // of 4 bytes each bring the record to 60.
  ASSERT_EQ(bytes.size(), kFilmRecordBytes);
  SealData read;
  // The vector starts with one entry, so an empty result proves the reader replaces what the
  // caller held rather than appending.
  std::vector<StoredElement> elements{StoredElement{}};
  SpanSource source(bytes);
  ASSERT_TRUE(ReadSealRecord(source, kGroupIdVersion, read, elements));
  // Nothing may be left over: the reader must consume exactly the record the writer produced.
  EXPECT_EQ(source.Remaining(), 0u);
  EXPECT_EQ(read, film);
  EXPECT_TRUE(elements.empty());
}

TEST(SealRecordTest, OlderRecordsHaveNoGroupIdAndGetTheDragFlags) {
  SealData film = FilmSeal();
  // Extra flag bits sit beside the film flag to show that reading an older record only adds
  // kOlderRecordFlags and keeps the rest.
  film.flags = kSealFilm | 0x4B;
  const Bytes newest = Write(film);
  // Dropping the leading 4-byte group id gives the older 56-byte layout.
  const Bytes older(newest.begin() + 4, newest.end());
  ASSERT_EQ(older.size(), 56u);
  // Both versions must take the older path and read the 56 bytes through to the end.
  for (std::uint32_t version : {0x7DBA0Eu, 0x10000u}) {
    SealData read;
    std::vector<StoredElement> elements;
    SpanSource source(older);
    ASSERT_TRUE(ReadSealRecord(source, version, read, elements)) << version;
    EXPECT_EQ(source.Remaining(), 0u);
    EXPECT_EQ(read.groupId, 0);
    EXPECT_EQ(read.flags, kSealFilm | 0x4B | kOlderRecordFlags);
    EXPECT_EQ(read.leftMm, film.leftMm);
  }
}

// The seal uses a shared texture, a texture file name, a negative fingerprint code and a PNG, so
// every optional part of the record is written.
TEST(SealRecordTest, WriteReadWriteIsByteIdentical) {
  SealData seal;
  seal.groupId = 3;
  seal.flags = kDefaultSealFlags | kSealSharedTexture;
  seal.textureFile = L"C:\\textures\\paper.png";
  seal.fingerprintCode = -1;
  seal.texturePng = FakePng(9);
  const std::vector<StoredElement> elements = SomeElements();
  ASSERT_EQ(elements.size(), 4u);
  const Bytes first = Write(seal, elements);

  SealData read;
  std::vector<StoredElement> read_elements;
  SpanSource source(first);
  ASSERT_TRUE(ReadSealRecord(source, kGroupIdVersion, read, read_elements));
  EXPECT_EQ(source.Remaining(), 0u);
  EXPECT_EQ(read, seal);
  ASSERT_EQ(read_elements.size(), elements.size());
  // Writing the read values again must reproduce the first bytes exactly, not just an equal seal.
  EXPECT_EQ(Write(read, read_elements), first);
}

// Every way a stored record can lie; none may be read, and what the caller held stays.
TEST(SealRecordTest, RecordsThatDoNotFitFailAndChangeNothing) {
  // The base record is a default seal with one default element, so the element count sits at
  // kTexturePresenceAt + 4 and the first element starts at count_at + 4.
  const Bytes good = Write(SealData{}, {StoredElement{DefaultElementData(0, {}), {}}});
  // Each case gets its own copy of the good record with one change applied.
  const auto with = [&good](auto change) {
    Bytes bytes = good;
    change(bytes);
    return bytes;
  };
  // The double is encoded through AppendF64, so its byte order matches what the writer uses.
  const auto put_f64 = [](Bytes& b, std::size_t at, double v) {
    Bytes f;
    AppendF64(f, v);
    std::copy(f.begin(), f.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
  };
  const std::size_t count_at = kTexturePresenceAt + 4;
  SealData textured;
  textured.texturePng = FakePng(1);
  Bytes textured_beyond = Write(textured, {StoredElement{DefaultElementData(0, {}), {}}});
  Patch(textured_beyond, kTexturePresenceAt + 4, 0xFFFF);  // the PngBlock's length
  struct Case {
    const char* name;
    Bytes bytes;
  } const cases[] = {
      {"NaN left", with([&](Bytes& b) { put_f64(b, kLeftAt, std::nan("")); })},
      {"infinite height",
       with([&](Bytes& b) { put_f64(b, kLeftAt + 24, std::numeric_limits<double>::infinity()); })},
      {"negative element count", with([&](Bytes& b) { Patch(b, count_at, 0xFFFFFFFF); })},
      {"two elements in the bytes of one", with([&](Bytes& b) { Patch(b, count_at, 2); })},
      {"huge element count", with([&](Bytes& b) { Patch(b, count_at, 0x7FFFFFFF); })},
      {"texture block beyond the end", textured_beyond},
      {"broken element", with([&](Bytes& b) { b[count_at + 4] = 13; })},  // unknown kind
      {"texture name beyond the end", with([&](Bytes& b) { Patch(b, kTextureNameAt, 0x1000); })},
  };
  // The caller's seal starts as a film seal and the vector holds two entries, so any partial write
  // by a failing read would show.
  SealData before = FilmSeal();
  for (const Case& c : cases) {
    SealData seal = before;
    std::vector<StoredElement> elements(2);
    SpanSource source(c.bytes);
    EXPECT_FALSE(ReadSealRecord(source, kGroupIdVersion, seal, elements)) << c.name;
    EXPECT_EQ(seal, before) << c.name;
    EXPECT_EQ(elements.size(), 2u) << c.name;
  }
  // Every shortened record fails too.
  for (std::size_t size = 0; size < good.size(); ++size) {
    SealData seal;
    std::vector<StoredElement> elements;
    SpanSource source(std::span<const std::uint8_t>(good.data(), size));
    EXPECT_FALSE(ReadSealRecord(source, kGroupIdVersion, seal, elements)) << size;
  }
}

// Leaves a few records in the build tree, the fuzzer's corpus is copied from there;
// each must read whole, or the fuzzer would reach nothing deeper.
TEST(SealRecordTest, WritesRecordsForTheFuzzCorpusThatReadWhole) {
  // The folder comes from a build-time macro; it is created if it does not exist yet.
  const std::filesystem::path folder(TESSAROXA_SEAL_CORPUS);
  std::filesystem::create_directories(folder);
  SealData textured;
  textured.texturePng = FakePng(4);
  const std::pair<const char*, Bytes> records[] = {
      {"film", Write(FilmSeal())},
      {"textured", Write(textured, {StoredElement{DefaultElementData(8, {}), {}}})},
      {"mixed", Write(SealData{}, SomeElements())},
  };
  for (const auto& [name, record] : records) {
    // The fuzzer reads its first byte as the version, and an odd byte selects kGroupIdVersion.
    Bytes bytes{1};  // the fuzzer's version byte: the newest version
    bytes.insert(bytes.end(), record.begin(), record.end());
    const Bytes written = WriteCorpusFile(folder / name, bytes);
    ASSERT_EQ(written, bytes) << name;
    // The version byte is skipped just as the fuzzer skips it, so the check reads the same bytes
    // the fuzzer will.
    SpanSource source(std::span<const std::uint8_t>(written.data() + 1, written.size() - 1));
    SealData seal;
    std::vector<StoredElement> elements;
    EXPECT_TRUE(ReadSealRecord(source, kGroupIdVersion, seal, elements)) << name;
    EXPECT_EQ(source.Remaining(), 0u) << name;
  }
}

}  // namespace
}  // namespace tessaroxa::sealmodel
