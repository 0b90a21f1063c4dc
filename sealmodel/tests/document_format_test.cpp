/*
 * Checks the binary document formats end to end: page documents, seal files and PNG pictures with
 * an embedded document are written from fixture seals, checked byte by byte at fixed header
 * offsets, then validated, read back and written again. Small helpers build the seals and wrap
 * their record bytes with one fixed stamp, so every written file can be compared exactly.
 * Validation comes first: each reader takes the ValidatedDocument that ValidateDocument returned
 * for the same bytes. The tests then corrupt headers, sizes, counts and page values to see which
 * code or refusal comes back.
 */
#include "sealmodel/document_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "sealmodel/size_bounds.h"
#include "sealmodel/tests/record_fixtures.h"

namespace tessaroxa::sealmodel {
namespace {

// A fixed stamp keeps the date and time words, and with them every written byte, the same from run
// to run.
const DateTimeCode kStamp = DateTimeCodesOf({2024, 5, 7, 13, 45, 9});
// A4 width and height in mm followed by four margins; the width is the first double, stored at
// offset 160.
const PageGeometry kA4{210.0, 297.0, 10.0, 12.5, 10.0, 15.0};

// Reads a little-endian word at `at` by OR-ing four bytes, lowest first; it does no bounds check,
// so offsets must lie inside the buffer.
std::uint32_t U32(const Bytes& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
  return v;
}

// A seal with the film flag and group 3 and no elements.
StoredSeal FilmSeal() {
  StoredSeal s;
  s.seal.flags |= kSealFilm;
  s.seal.groupId = 3;
  return s;
}

// One element of kind 0 from DefaultElementData, with no pictures.
StoredSeal DefaultShapeSeal() {
  StoredSeal s;
  s.elements.push_back({DefaultElementData(0, {}), {}});
  return s;
}

// A seal with a texture PNG, a moved left edge and the picture, path and shape8 fixture elements
// with their pictures, so round trips cover the variable-length parts of a record.
StoredSeal RichSeal() {
  StoredSeal s;
  s.seal.texturePng = FakePng(9);
  s.seal.leftMm = 20.5;
  for (const RecordCase& c : AllRecordCases())
    if (c.name == "picture" || c.name == "path" || c.name == "shape8")
      s.elements.push_back({c.element, c.pictures});
  return s;
}

// Serialises each seal on its own; the writers take the records as finished byte blocks.
std::vector<Bytes> Records(const std::vector<StoredSeal>& seals) {
  std::vector<Bytes> records;
  for (const StoredSeal& s : seals) records.push_back(SealRecordBytes(s));
  return records;
}

// A page document at the fixed stamp; the page is a parameter so round-trip tests can pass back
// the page they read.
Bytes Document(const std::vector<StoredSeal>& seals, const PageGeometry& page = kA4) {
  return WritePageDocument(page, Records(seals), kStamp);
}

Bytes SmallPng() { return FakePng(42); }

// Puts a document after SmallPng; `word` is the resolution word written with it, 300 when a test
// does not care.
Bytes Embedded(const std::vector<StoredSeal>& seals, std::uint32_t word = 300) {
  return WriteEmbeddedDocument(SmallPng(), kA4, Records(seals), word, kStamp);
}

TEST(DocumentFormatTest, GoldenSizesAndFields) {
  const Bytes empty = Document({});
  // An empty page document is 212 bytes: header fields up to offset 208 and a four-byte trailer.
  // One default-shape seal adds 256 bytes.
  EXPECT_EQ(empty.size(), 212u);
  EXPECT_EQ(Document({DefaultShapeSeal()}).size(), 468u);
  const Bytes sealFile = WriteSealFile(SealRecordBytes(FilmSeal()), std::nullopt, kStamp);
  EXPECT_EQ(sealFile.size(), 276u);
  const Bytes exported = Embedded({});
  // Embedding adds 12 bytes to the 212 of a page document, and the word 8 bytes from the end holds
  // the 224-byte document length, which is where the picture ends.
  EXPECT_EQ(exported.size() - SmallPng().size(), 224u);
  EXPECT_EQ(U32(exported, exported.size() - 8), 224u);

  EXPECT_EQ(std::memcmp(empty.data(), ".DYZ", 4), 0);
  EXPECT_EQ(std::memcmp(sealFile.data(), ".YZL", 4), 0);
  // Offset 4 holds the whole file size and offset 8 the seal count: 0 here and 1 in the seal file.
  EXPECT_EQ(U32(empty, 4), 212u);
  EXPECT_EQ(U32(empty, 8), 0u);
  EXPECT_EQ(U32(sealFile, 8), 1u);
  // Offset 144 holds the format version (the validation test raises it to make a newer file) and
  // 148 the build word. Offsets 152 and 156 hold the stamp's date and time, the time as hour,
  // minute and second in successive bytes.
  EXPECT_EQ(U32(empty, 144), 0x7DBA0Fu);
  EXPECT_EQ(U32(empty, 148), 0x0222E141u);
  EXPECT_EQ(U32(empty, 152), 0x7E8507u);
  EXPECT_EQ(U32(empty, 156), (13u << 16) | (45u << 8) | 9u);
  const std::string creator(reinterpret_cast<const char*>(empty.data() + 16), 62);
  EXPECT_EQ(creator, "Creater: Tessaroxa (R) Seal System. Dovrane software Co., Ltd.");
  // The creator text fills 62 bytes and is followed by a zero; the description at 80 is read up to
  // its own zero.
  EXPECT_EQ(empty[16 + 62], 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(empty.data() + 80)),
            "Description: Tessaroxa Vector Graphics File.");
  double width;
  std::memcpy(&width, empty.data() + 160, 8);
  EXPECT_EQ(width, 210.0);
  EXPECT_EQ(std::memcmp(empty.data() + 208, "@EOF", 4), 0);
  // A seal file keeps the page fields at 0.
  for (std::size_t at = 160; at < 208; ++at) EXPECT_EQ(sealFile[at], 0) << at;
}

TEST(DocumentFormatTest, VersionTextAndClock) {
  // A date-style version such as 0x7E8507 prints as V2024.05.07.
  EXPECT_EQ(VersionText(kFormatVersion, kFormatBuild), L"V2011.10.15 Build 140001A");
  EXPECT_EQ(VersionText(0x7E8507, 0x0222E242), L"V2024.05.07 Build 140002B");
  // The injected clock gives 2024-05-07 00:00:01, so the date code is 0x7E8507 and the time code
  // is 1.
  SetDocumentClock([] { return LocalTime{2024, 5, 7, 0, 0, 1}; });
  EXPECT_EQ(DateTimeCodes().date, 0x7E8507u);
  EXPECT_EQ(DateTimeCodes().time, 1u);
  // An empty function restores the real clock; shifting the date right by 12 leaves the year,
  // which must be past 2000.
  SetDocumentClock({});
  EXPECT_GT(DateTimeCodes().date >> 12, 2000u);
}

// One file, the kind the caller asks for and the code ValidateDocument must return first.
struct ValidationCase {
  const char* name;
  Bytes file;
  DocumentKind kind;
  int code;
};

// Overwrites one little-endian word in a copy, leaving the original for the other cases.
Bytes Patched(Bytes bytes, std::size_t at, std::uint32_t value) {
  PutU32Le(bytes, at, value);
  return bytes;
}

// Truncates a copy to its first `keep` bytes.
Bytes Cut(Bytes bytes, std::size_t keep) {
  bytes.resize(keep);
  return bytes;
}

TEST(DocumentFormatTest, ValidationGivesTheFirstFailingCode) {
  const Bytes doc = Document({RichSeal()});
  const Bytes sealFile = WriteSealFile(SealRecordBytes(RichSeal()), SmallPng(), kStamp);
  const Bytes exported = Embedded({RichSeal()});
  const std::size_t n = doc.size();
  const std::size_t e = exported.size();
  Bytes plainPng = SmallPng();
  // A 64-byte picture, the PNG bytes followed by zeros, with no document attached.
  plainPng.resize(64, 0);
  // The checks run in a fixed order and the first failure wins. Magic or kind gives 1, and so does
  // an empty file. A version above the written 0x7DBA0F gives 2 even when the size is also wrong.
  // A size word that disagrees with the file, a bare magic with no size word, or an embedded
  // length outside the picture gives 3. A size mended after a cut reaches the records and gives 4.
  // A file that starts like a PNG but carries no document gives -1.
  const std::vector<ValidationCase> cases = {
      {"document", doc, DocumentKind::kPageDocument, 0},
      {"seal file", sealFile, DocumentKind::kSealFile, 0},
      {"exported", exported, DocumentKind::kPageDocument, 0},
      {"any kind", sealFile, DocumentKind::kAny, 0},
      {"wrong magic", Patched(doc, 0, 0x12345678), DocumentKind::kAny, 1},
      {"seal file as page", sealFile, DocumentKind::kPageDocument, 1},
      {"page as seal file", doc, DocumentKind::kSealFile, 1},
      {"newer", Patched(doc, 144, kFormatVersion + 1), DocumentKind::kAny, 2},
      {"newer and wrong size", Patched(Patched(doc, 144, 0x7E8507), 4, 1), DocumentKind::kAny, 2},
      {"size one more", Patched(doc, 4, static_cast<std::uint32_t>(n + 1)), DocumentKind::kAny, 3},
      {"size one less", Patched(doc, 4, static_cast<std::uint32_t>(n - 1)), DocumentKind::kAny, 3},
      {"cut after records", Cut(doc, n - 4), DocumentKind::kAny, 3},
      {"cut, size mended", Patched(Cut(doc, n - 4), 4, static_cast<std::uint32_t>(n - 4)),
       DocumentKind::kAny, 4},
      {"plain png", plainPng, DocumentKind::kAny, -1},
      {"embedded too big", Patched(exported, e - 8, static_cast<std::uint32_t>(e + 1)),
       DocumentKind::kAny, 3},
      {"embedded too small", Patched(exported, e - 8, 223), DocumentKind::kAny, 3},
      {"embedded huge", Patched(exported, e - 8, 0xFFFFFFFF), DocumentKind::kAny, 3},
      {"empty file", {}, DocumentKind::kAny, 1},
      {"magic only", {'.', 'D', 'Y', 'Z'}, DocumentKind::kAny, 3},
      {"png signature only", {0x89, 'P', 'N', 'G'}, DocumentKind::kAny, -1},
  };
  for (const ValidationCase& c : cases)
    EXPECT_EQ(ValidateDocument(c.file, c.kind).code, c.code) << c.name;
}

// A header shorter than 208 bytes still yields no seals and reads nothing past the end:
// as a seal file it passes every check; as a page document its page (read as zeros)
// has no size, and the reader refuses it even when asked to read it anyway.
TEST(DocumentFormatTest, AShortFileReadsNothingPastItsEnd) {
  // The first 12 bytes are cut back to the magic and its size word. A zero seal count is appended
  // at 8, the size becomes 16 to match the final length, and the trailer word closes the file.
  Bytes tiny = {'.', 'Y', 'Z', 'L', 12, 0, 0, 0, 5, 0, 0, 0};
  tiny.resize(8);
  AppendU32Le(tiny, 0);
  PutU32Le(tiny, 4, 16);
  AppendU32Le(tiny, kTrailerWord);
  const ValidatedDocument opened = ValidateDocument(tiny, DocumentKind::kAny);
  EXPECT_EQ(opened.code, 0);
  // It validates but holds no seal, so the reader returns nothing.
  EXPECT_FALSE(ReadSealFile(tiny, opened));

  // The same bytes as a page document: the page doubles past the end read as zeros, and a
  // zero-size page gives kImpossibleSizeFailure. Clearing the code still does not make the reader
  // accept it.
  PutU32Le(tiny, 0, kDocumentMagic);
  ValidatedDocument page = ValidateDocument(tiny, DocumentKind::kAny);
  EXPECT_EQ(page.code, kImpossibleSizeFailure);
  page.code = 0;
  EXPECT_FALSE(ReadPageDocument(tiny, page));
}

TEST(DocumentFormatTest, PageDocumentRoundTripIsByteIdentical) {
  const std::vector<StoredSeal> seals = {RichSeal(), FilmSeal(), DefaultShapeSeal()};
  // Each pass writes, validates, reads and writes again from what was read, with and without a
  // thumbnail appended after writing; the second file must equal the first byte for byte.
  for (bool thumbnail : {false, true}) {
    Bytes first = Document(seals);
    if (thumbnail) AppendDocumentThumbnail(first, SmallPng());
    const ValidatedDocument opened = ValidateDocument(first, DocumentKind::kPageDocument);
    ASSERT_EQ(opened.code, 0) << thumbnail;
    const auto read = ReadPageDocument(first, opened);
    ASSERT_TRUE(read) << thumbnail;
    EXPECT_EQ(read->page, kA4);
    ASSERT_EQ(read->seals.size(), 3u);
    // Only the first seal's SealData is compared directly; the byte-identical rewrite covers the
    // rest.
    EXPECT_EQ(read->seals[0].seal, seals[0].seal);
    std::vector<StoredSeal> again = read->seals;
    Bytes second = Document(again, read->page);
    if (thumbnail) AppendDocumentThumbnail(second, SmallPng());
    EXPECT_EQ(second, first) << thumbnail;
  }
}

TEST(DocumentFormatTest, ThumbnailLiesBetweenRecordsAndTrailer) {
  const Bytes plain = Document({RichSeal()});
  // Offset 12 holds the thumbnail's position and stays 0 in a plain document.
  EXPECT_EQ(U32(plain, 12), 0u);
  Bytes with = plain;
  AppendDocumentThumbnail(with, SmallPng());
  // The thumbnail starts where the old trailer began: a nonzero word, the PNG length, then the PNG
  // bytes. The size word at 4 is updated, and the trailer moves to the new end.
  const std::size_t at = plain.size() - 4;
  EXPECT_EQ(U32(with, 12), at);
  EXPECT_NE(U32(with, at), 0u);
  EXPECT_EQ(U32(with, at + 4), SmallPng().size());
  const Bytes png = SmallPng();
  EXPECT_TRUE(std::equal(png.begin(), png.end(), with.begin() + at + 8));
  EXPECT_EQ(U32(with, 4), with.size());
  EXPECT_EQ(U32(with, with.size() - 4), kTrailerWord);
}

TEST(DocumentFormatTest, SealFileRoundTripIsByteIdentical) {
  // Runs once without and once with a thumbnail; the thumbnail read back must be the one written,
  // and a missing one stays missing.
  for (const std::optional<Bytes>& thumbnail : {std::optional<Bytes>{}, std::optional(SmallPng())}) {
    const Bytes first = WriteSealFile(SealRecordBytes(RichSeal()), thumbnail, kStamp);
    const auto read = ReadSealFile(first, ValidateDocument(first, DocumentKind::kSealFile));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->thumbnailPng, thumbnail);
    EXPECT_EQ(WriteSealFile(SealRecordBytes(read->seal), read->thumbnailPng, kStamp), first);
  }
}

TEST(DocumentFormatTest, ExportedPictureOpensAsTheSameSeals) {
  const std::vector<StoredSeal> seals = {RichSeal(), FilmSeal()};
  // The same resolution word must be passed again below to reproduce the exact bytes.
  const Bytes exported = Embedded(seals, ResolutionWord(600, true));
  const ValidatedDocument opened = ValidateDocument(exported, DocumentKind::kPageDocument);
  ASSERT_EQ(opened.code, 0);
  // For a picture, validation marks the document as embedded, and headerOffset is the picture's
  // length, where the document header begins.
  EXPECT_TRUE(opened.embedded);
  EXPECT_EQ(opened.headerOffset, SmallPng().size());
  const auto read = ReadPageDocument(exported, opened);
  ASSERT_TRUE(read);
  EXPECT_EQ(Records(read->seals), Records(seals));
  EXPECT_EQ(WriteEmbeddedDocument(SmallPng(), read->page, Records(read->seals),
                                  ResolutionWord(600, true), kStamp),
            exported);
  // The same seals written as a page document read the same.
  const Bytes doc = Document(seals);
  EXPECT_EQ(Records(ReadPageDocument(doc, ValidateDocument(doc, DocumentKind::kAny))->seals),
            Records(read->seals));
}

TEST(DocumentFormatTest, ReusedSettingsComeOnlyFromAnExportedPicture) {
  struct Case {
    const char* name;
    Bytes file;
    std::optional<std::uint32_t> dpi;
    bool antiAliased;
  };
  Bytes plainPng = SmallPng();
  plainPng.resize(40, 0);
  Bytes docWithMarker = Document({});
  // Puts the embedded marker 12 bytes from the end of a plain page document; with no picture in
  // front it must still give no settings.
  PutU32Le(docWithMarker, docWithMarker.size() - 12, kEmbeddedMarker);
  // Settings come back only from an exported picture: 4800 dpi is capped to 1440, and dpi 0 comes
  // back as 0.
  const std::vector<Case> cases = {
      {"600 anti-aliased", Embedded({}, ResolutionWord(600, true)), 600, true},
      {"300 direct", Embedded({}, ResolutionWord(300, false)), 300, false},
      {"capped", Embedded({}, ResolutionWord(4800, true)), 1440, true},
      {"screen", Embedded({}, ResolutionWord(0, false)), 0, false},
      {"plain picture", plainPng, std::nullopt, false},
      {"page document", docWithMarker, std::nullopt, false},
      {"tiny", {0x89, 'P'}, std::nullopt, false},
  };
  for (const Case& c : cases) {
    const auto reused = ReusedExportSettings(c.file);
    ASSERT_EQ(reused.has_value(), c.dpi.has_value()) << c.name;
    if (!reused) continue;
    EXPECT_EQ(reused->dpi, *c.dpi) << c.name;
    EXPECT_EQ(reused->antiAliased, c.antiAliased) << c.name;
  }
}

// A document whose second record is spoiled yields no seals at all, and so does one
// whose page size or margins are not finite.
TEST(DocumentFormatTest, ADocumentThatDoesNotFitGivesNothing) {
  const Bytes good = Document({FilmSeal(), RichSeal()});
  // Records start at kHeaderBytes, so the second record begins right after the film seal's record.
  const std::size_t second = kHeaderBytes + SealRecordBytes(FilmSeal()).size();
  Bytes spoiled = good;
  PutU32Le(spoiled, second + 44, 0x7FFFFFFF);  // the texture file name's length
  // Validation still passes; the reader meets the absurd name length and drops every seal, not
  // just that one.
  ASSERT_EQ(ValidateDocument(spoiled, DocumentKind::kAny).code, 0);
  EXPECT_FALSE(ReadPageDocument(spoiled, ValidateDocument(spoiled, DocumentKind::kAny)));

  // A seal count of 3 for two records, or 0xFFFFFFFF, must make the reader give up too.
  Bytes counted = Patched(good, 8, 3);
  EXPECT_FALSE(ReadPageDocument(counted, ValidateDocument(counted, DocumentKind::kAny)));
  counted = Patched(good, 8, 0xFFFFFFFF);
  EXPECT_FALSE(ReadPageDocument(counted, ValidateDocument(counted, DocumentKind::kAny)));

  // Each of the six page values in turn is set to NaN and then to infinity; any one of them makes
  // the document unreadable.
  for (std::size_t field = 0; field < 6; ++field) {
    for (double bad : {std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity()}) {
      PageGeometry page = kA4;
      double* values[] = {&page.width, &page.height, &page.left,
                          &page.top,   &page.right,  &page.bottom};
      *values[field] = bad;
      const Bytes doc = Document({FilmSeal()}, page);
      EXPECT_FALSE(ReadPageDocument(doc, ValidateDocument(doc, DocumentKind::kAny))) << field;
    }
  }
}

// Older files carry records without group id; their seals get both drag flags.
TEST(DocumentFormatTest, OlderFilesOpenWithBothDragFlags) {
  // Clears both drag flags, so any that are set after reading come from the reader.
  StoredSeal seal = FilmSeal();
  seal.seal.flags &= ~(kSealElementDrag | kSealCharDrag);
  Bytes record = SealRecordBytes(seal);
  record.erase(record.begin(), record.begin() + 4);  // no group id
  Bytes doc = WritePageDocument(kA4, std::vector<Bytes>{record}, kStamp);
  // 0x7D9A01 is below the written version 0x7DBA0F, so the reader takes the record without the
  // group id.
  PutU32Le(doc, 144, 0x7D9A01);
  const auto read = ReadPageDocument(doc, ValidateDocument(doc, DocumentKind::kAny));
  ASSERT_TRUE(read);
  ASSERT_EQ(read->seals.size(), 1u);
  EXPECT_EQ(read->seals[0].seal.flags & 0x1800u, 0x1800u);
}

TEST(DocumentFormatTest, ProgressOfADocumentSave) {
  std::vector<std::pair<int, int>> steps;
  WritePageDocument(kA4, Records({FilmSeal(), FilmSeal()}), kStamp,
                    [&](int w, int l) { steps.emplace_back(w, l); });
  // The callback gets one pair before the records, {1, 1} after each of the two records, and {-1,
  // 0} at the end.
  const std::vector<std::pair<int, int>> expected = {{-10, 13}, {1, 1}, {1, 1}, {-1, 0}};
  EXPECT_EQ(steps, expected);
}

TEST(DocumentFormatTest, SmoothingScaleByQuality) {
  struct Case {
    std::int64_t w, h;
    int quality;
    double scale;
  };
  // For small pictures the scale is half the quality: 4 gives 2, 3 gives 1.5 and 6 gives 3.
  // Quality 2 or less, an empty side, or a 2000 by 1200 picture gives 0, and 2000 by 1000 at
  // quality 4 gets the reduced 1.441792.
  const Case cases[] = {
      {2000, 1000, 4, 1.441792}, {2000, 1200, 4, 0.0}, {300, 300, 4, 2.0}, {300, 300, 3, 1.5},
      {300, 300, 2, 0.0},    {300, 300, 0, 0.0},   {1, 1, 6, 3.0},     {0, 5, 4, 0.0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(SmoothingScale(c.w, c.h, c.quality), c.scale, 1e-9)
        << c.w << "x" << c.h << " q" << c.quality;
}

#ifdef TESSAROXA_DOCUMENT_CORPUS
// Leaves whole files in the build tree, the fuzzer's corpus is copied from there; each
// must pass the checks the fuzzer starts with, or it would reach nothing deeper.
TEST(DocumentFormatTest, WritesFilesForTheFuzzCorpusThatOpenWhole) {
  // TESSAROXA_DOCUMENT_CORPUS names the output folder; create_directories also succeeds when the
  // folder already exists.
  const std::filesystem::path folder(TESSAROXA_DOCUMENT_CORPUS);
  std::filesystem::create_directories(folder);
  Bytes withThumbnail = Document({RichSeal()});
  AppendDocumentThumbnail(withThumbnail, SmallPng());
  const std::pair<const char*, Bytes> files[] = {
      {"document", Document({RichSeal(), FilmSeal()})},
      {"thumbnail", withThumbnail},
      {"sealfile", WriteSealFile(SealRecordBytes(RichSeal()), SmallPng(), kStamp)},
      {"exported", Embedded({DefaultShapeSeal()}, ResolutionWord(600, true))},
  };
  for (const auto& [name, bytes] : files) {
    // The bytes WriteCorpusFile returns must equal the input before they are validated.
    const Bytes written = WriteCorpusFile(folder / name, bytes);
    ASSERT_EQ(written, bytes) << name;
    const ValidatedDocument opened = ValidateDocument(written, DocumentKind::kAny);
    ASSERT_EQ(opened.code, 0) << name;
    // The magic picks the reader: page documents, the exported picture among them, go to
    // ReadPageDocument, and seal files go to ReadSealFile.
    const bool read = opened.header.magic == kDocumentMagic
                          ? ReadPageDocument(written, opened).has_value()
                          : ReadSealFile(written, opened).has_value();
    EXPECT_TRUE(read) << name;
  }
}
#endif

}  // namespace
}  // namespace tessaroxa::sealmodel
