/*
 * Builds and parses the bytes of the three containers: a 208-byte header written by AppendHeader
 * and read back by ReadHeaderAt at the same offsets, then seal records, then a trailer word.
 * Writers fill the header with a zero size, append records and any thumbnail, and patch the size
 * field (and the thumbnail position) at the end. Readers must run ValidateDocument first and hand
 * its result to ReadPageDocument or ReadSealFile, which trust only its offsets after checking them
 * against the bytes. The stamp comes from a clock shared process-wide behind a mutex.
 */
#include "sealmodel/document_format.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <mutex>
#include <stdexcept>

#include "sealmodel/png_block.h"
#include "sealmodel/record_source.h"
#include "sealmodel/size_bounds.h"

namespace tessaroxa::sealmodel {
namespace {

// Little-endian read in which bytes past the end, or an offset so large that offset + i wraps,
// count as 0. For example, bytes {0x01, 0x02} at offset 0 give 0x0201.
std::uint32_t U32At(std::span<const std::uint8_t> bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const std::size_t at = offset + i;
    if (at < offset || at >= bytes.size()) break;
    value |= static_cast<std::uint32_t>(bytes[at]) << (8 * i);
  }
  return value;
}

// Builds the 64-bit pattern little-endian, with missing bytes as 0, and copies it into a double
// bit for bit rather than converting the integer.
double F64At(std::span<const std::uint8_t> bytes, std::size_t offset) {
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    const std::size_t at = offset + i;
    if (at < offset || at >= bytes.size()) break;
    bits |= static_cast<std::uint64_t>(bytes[at]) << (8 * i);
  }
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void AppendF64Le(Bytes& out, double value) { AppendF64(out, value); }

// Copies the text without its terminator into a zeroed field, so the rest of the field stays 0;
// the static_assert keeps text plus terminator within 64 bytes.
template <std::size_t N>
std::array<std::uint8_t, 64> TextField(const char (&text)[N]) {
  static_assert(N <= 64);
  std::array<std::uint8_t, 64> field{};
  std::memcpy(field.data(), text, N - 1);
  return field;
}

// Pads to at least two digits: 7 gives "07", while 123 stays "123".
std::string TwoDigits(std::uint32_t value) {
  std::string text = std::to_string(value);
  return text.size() < 2 ? "0" + text : text;
}

LocalTime LocalClock() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
#ifdef _WIN32
  localtime_s(&parts, &now);
#else
  localtime_r(&now, &parts);
#endif
  // std::tm counts years from 1900 and months from 0, hence the adjustments.
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
          parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

std::mutex& ClockMutex() {
  static std::mutex mutex;
  return mutex;
}

std::function<LocalTime()>& ClockSlot() {
  static std::function<LocalTime()> clock;
  return clock;
}

void Report(const ProgressSink& progress, int wparam, int lparam) {
  if (progress) progress(wparam, lparam);
}

// The failure code of a refused record.
int FailureOf(RecordFailure failure) {
  // Every reason other than an impossible size, kNone included, is shown as code 3.
  return failure == RecordFailure::kImpossibleSize ? kImpossibleSizeFailure : 3;
}

void Tell(int* failure, int code) {
  if (failure != nullptr) *failure = code;
}

// Reads `count` seal records from `source`; nothing unless every one fits.
std::optional<std::vector<StoredSeal>> ReadSeals(SpanSource& source, std::uint32_t count,
                                                 std::uint32_t version, int* failure) {
  // Collects into a local vector, so a refused record drops the seals already read and the caller
  // gets nothing.
  std::vector<StoredSeal> seals;
  for (std::uint32_t i = 0; i < count; ++i) {
    StoredSeal stored;
    RecordFailure why = RecordFailure::kNone;
    if (!ReadSealRecord(source, version, stored.seal, stored.elements, &why)) {
      Tell(failure, FailureOf(why));
      return std::nullopt;
    }
    seals.push_back(std::move(stored));
  }
  return seals;
}

}  // namespace

// Year from bit 12 up, month in bits 8-11, day in bits 0-7: year 1, month 2, day 3 gives 0x1203.
// Hour 10, minute 20, second 30 gives time 0x0A141E. VersionText reads the version word with the
// same layout.
DateTimeCode DateTimeCodesOf(const LocalTime& when) {
  DateTimeCode code;
  code.date = (static_cast<std::uint32_t>(when.year) << 12) |
              (static_cast<std::uint32_t>(when.month & 0xF) << 8) |
              static_cast<std::uint32_t>(when.day & 0xFF);
  code.time = (static_cast<std::uint32_t>(when.hour & 0xFF) << 16) |
              (static_cast<std::uint32_t>(when.minute & 0xFF) << 8) |
              static_cast<std::uint32_t>(when.second & 0xFF);
  return code;
}

void SetDocumentClock(std::function<LocalTime()> clock) {
  std::lock_guard lock(ClockMutex());
  ClockSlot() = std::move(clock);
}

// Copies the function under the lock and calls it outside, so the lock is not held while a test
// clock runs; an empty slot falls back to the local clock.
DateTimeCode DateTimeCodes() {
  std::function<LocalTime()> clock;
  {
    std::lock_guard lock(ClockMutex());
    clock = ClockSlot();
  }
  return DateTimeCodesOf(clock ? clock() : LocalClock());
}

std::wstring VersionText(std::uint32_t version, std::uint32_t build) {
  // Version 0x1203 gives "V1.02.03"; the build's high bits are printed as a number and its low
  // byte is appended as a character, so build 0x0541 gives " Build 5A".
  std::string text = "V" + std::to_string(version >> 12) + "." +
                     TwoDigits((version >> 8) & 0xF) + "." + TwoDigits(version & 0xFF) +
                     " Build " + std::to_string(build >> 8);
  text += static_cast<char>(build & 0xFF);
  return std::wstring(text.begin(), text.end());
}

// size and thumbnailPosition stay 0 here; the writers patch them once the total is known.
SealFileHeader MakeHeader(std::uint32_t magic, std::uint32_t sealCount, const PageGeometry& page,
                          const DateTimeCode& stamp) {
  SealFileHeader header;
  header.magic = magic;
  header.sealCount = sealCount;
  header.creator = TextField(kCreatorText);
  header.description = TextField(kDescriptionText);
  header.version = kFormatVersion;
  header.build = kFormatBuild;
  header.date = stamp.date;
  header.time = stamp.time;
  header.page = page;
  return header;
}

// 16 bytes of words, 128 bytes of texts (ending at offset 144), 16 more bytes of words (ending at
// 160) and six doubles make up kHeaderBytes; ReadHeaderAt's offsets depend on this order.
void AppendHeader(Bytes& out, const SealFileHeader& h) {
  for (std::uint32_t v : {h.magic, h.size, h.sealCount, h.thumbnailPosition}) AppendU32Le(out, v);
  out.insert(out.end(), h.creator.begin(), h.creator.end());
  out.insert(out.end(), h.description.begin(), h.description.end());
  for (std::uint32_t v : {h.version, h.build, h.date, h.time}) AppendU32Le(out, v);
  for (double v : {h.page.width, h.page.height, h.page.left, h.page.top, h.page.right,
                   h.page.bottom})
    AppendF64Le(out, v);
}

SealFileHeader ReadHeaderAt(std::span<const std::uint8_t> file, std::size_t offset) {
  SealFileHeader h;
  h.magic = U32At(file, offset);
  h.size = U32At(file, offset + 4);
  h.sealCount = U32At(file, offset + 8);
  h.thumbnailPosition = U32At(file, offset + 12);
  for (std::size_t i = 0; i < 64; ++i) {
    const std::size_t creator = offset + 16 + i, description = offset + 80 + i;
    h.creator[i] = creator < file.size() ? file[creator] : 0;
    h.description[i] = description < file.size() ? file[description] : 0;
  }
  h.version = U32At(file, offset + 144);
  h.build = U32At(file, offset + 148);
  h.date = U32At(file, offset + 152);
  h.time = U32At(file, offset + 156);
  h.page = {F64At(file, offset + 160), F64At(file, offset + 168), F64At(file, offset + 176),
            F64At(file, offset + 184), F64At(file, offset + 192), F64At(file, offset + 200)};
  return h;
}

// A picture is recognized by its first word; its document is located from the 16-byte tail:
// resolution word at size-16, marker at size-12, embedded length at size-8, trailer at size-4.
ValidatedDocument ValidateDocument(std::span<const std::uint8_t> file, DocumentKind kind) {
  ValidatedDocument result;
  const std::size_t size = file.size();
  std::size_t expected = size;
  result.recordsEnd = size >= 4 ? size - 4 : 0;
  if (size >= 4 && U32At(file, 0) == kPngSignatureWord) {
    // A picture without the marker is a plain picture and gets -1, which the caller may answer
    // silently.
    if (size < kEmbeddedTailBytes || U32At(file, size - 12) != kEmbeddedMarker) {
      result.code = -1;
      return result;
    }
    result.embedded = true;
    const std::uint32_t embedded = U32At(file, size - 8);
    // A size that reaches before the file's start or cannot hold a header and the tail
    // cannot be a document: the header would be read from outside the bytes.
    if (embedded < kHeaderBytes + kEmbeddedTailBytes || embedded > size) {
      result.code = 3;
      return result;
    }
    // A 1300-byte file whose embedded length is 300 has its header at 1000, records ending at 1284
    // and 300 expected in the header's size field.
    expected = embedded;
    result.headerOffset = size - embedded;
    result.recordsEnd = size - kEmbeddedTailBytes;
  }
  result.header = ReadHeaderAt(file, result.headerOffset);
  const std::uint32_t magic = result.header.magic;
  // A seal file's magic inside a picture passes only for kAny or kSealFile; ReadSealFile refuses
  // embedded files separately.
  const bool magicFits = (kind == DocumentKind::kAny &&
                          (magic == kDocumentMagic || magic == kSealFileMagic)) ||
                         (kind == DocumentKind::kPageDocument && magic == kDocumentMagic) ||
                         (kind == DocumentKind::kSealFile && magic == kSealFileMagic);
  if (!magicFits)
    result.code = 1;
  else if (result.header.version > kFormatVersion)
    result.code = 2;
  else if (result.header.size != expected)
    result.code = 3;
  else if (size < 4 || U32At(file, size - 4) != kTrailerWord)
    result.code = 4;
  else if (magic == kDocumentMagic && !PagePossible(result.header.page))
    result.code = kImpossibleSizeFailure;
  return result;
}

Bytes SealRecordBytes(const StoredSeal& seal) {
  Bytes out;
  WriteSealRecord(seal.seal, seal.elements, out);
  return out;
}

Bytes WritePageDocument(const PageGeometry& page, std::span<const Bytes> records,
                        const DateTimeCode& stamp, const ProgressSink& progress) {
  const auto count = static_cast<std::uint32_t>(records.size());
  // Progress runs -10 with count + 11 first, then 1, 1 per record, then -1, 0 at the end; the sink
  // decides what these mean.
  Report(progress, -10, static_cast<int>(count) + 11);
  Bytes out;
  AppendHeader(out, MakeHeader(kDocumentMagic, count, page, stamp));
  for (const Bytes& record : records) {
    out.insert(out.end(), record.begin(), record.end());
    Report(progress, 1, 1);
  }
  AppendU32Le(out, kTrailerWord);
  // Patched after the trailer is appended, so the size counts every byte, header and trailer
  // included.
  PutU32Le(out, kSizeFieldAt, static_cast<std::uint32_t>(out.size()));
  Report(progress, -1, 0);
  return out;
}

void AppendDocumentThumbnail(Bytes& document, const Bytes& png) {
  // Only a written document, header and trailer, has the fields set here.
  if (document.size() < kHeaderBytes + 4) throw std::invalid_argument("not a written document");
  const std::size_t at = document.size() - 4;
  document.resize(at);
  AppendOptionalPng(document, png);
  AppendU32Le(document, kTrailerWord);
  PutU32Le(document, kSizeFieldAt, static_cast<std::uint32_t>(document.size()));
  // Points at the offset where the old trailer stood, which is where the thumbnail block now
  // begins.
  PutU32Le(document, kThumbnailFieldAt, static_cast<std::uint32_t>(at));
}

std::optional<PageDocument> ReadPageDocument(std::span<const std::uint8_t> file,
                                             const ValidatedDocument& opened, int* failure) {
  // Sets the failure code before the first check, so every early return leaves a nonzero code (a
  // -1 from the opener becomes 3); only success resets it to 0.
  Tell(failure, opened.code > 0 ? opened.code : 3);
  if (opened.code != 0 || opened.header.magic != kDocumentMagic) return std::nullopt;
  const std::size_t start = opened.headerOffset + kHeaderBytes;
  // Keeps the subspan below inside the bytes even for a ValidatedDocument whose offsets do not
  // match this file.
  if (start > opened.recordsEnd || opened.recordsEnd > file.size()) return std::nullopt;
  PageDocument document;
  document.page = opened.header.page;
  // Checked again here even though ValidateDocument gives code 5 for it, so this reader does not
  // rely on the opened result alone.
  if (!PagePossible(document.page)) {
    Tell(failure, kImpossibleSizeFailure);
    return std::nullopt;
  }
  // For a plain document recordsEnd lies just before the trailer, so a thumbnail after the records
  // is inside the span; only sealCount records are read, and the thumbnail is left unread.
  SpanSource source(file.subspan(start, opened.recordsEnd - start));
  auto seals = ReadSeals(source, opened.header.sealCount, opened.header.version, failure);
  if (!seals) return std::nullopt;
  document.seals = std::move(*seals);
  Tell(failure, 0);
  return document;
}

Bytes WriteSealFile(const Bytes& record, const std::optional<Bytes>& thumbnailPng,
                    const DateTimeCode& stamp) {
  Bytes out;
  // The page fields stay zero and the optional thumbnail block sits right after the header at
  // offset 208, where ReadSealFile looks for it; thumbnailPosition stays 0.
  AppendHeader(out, MakeHeader(kSealFileMagic, 1, PageGeometry{}, stamp));
  AppendOptionalPng(out, thumbnailPng);
  out.insert(out.end(), record.begin(), record.end());
  AppendU32Le(out, kTrailerWord);
  PutU32Le(out, kSizeFieldAt, static_cast<std::uint32_t>(out.size()));
  return out;
}

std::optional<SealFile> ReadSealFile(std::span<const std::uint8_t> file,
                                     const ValidatedDocument& opened, int* failure) {
  Tell(failure, opened.code > 0 ? opened.code : 3);
  if (opened.code != 0 || opened.embedded || opened.header.magic != kSealFileMagic)
    return std::nullopt;
  // The thumbnail block must start inside the bytes allowed for records, or the subspan would
  // reach outside the file.
  if (kSealFileThumbnailAt > opened.recordsEnd || opened.recordsEnd > file.size())
    return std::nullopt;
  SpanSource source(file.subspan(kSealFileThumbnailAt, opened.recordsEnd - kSealFileThumbnailAt));
  auto thumbnail = ReadOptionalPng(source);
  if (!thumbnail) return std::nullopt;
  StoredSeal seal;
  RecordFailure why = RecordFailure::kNone;
  if (!ReadSealRecord(source, opened.header.version, seal.seal, seal.elements, &why)) {
    Tell(failure, FailureOf(why));
    return std::nullopt;
  }
  Tell(failure, 0);
  return SealFile{std::move(*thumbnail), std::move(seal)};
}

std::uint32_t ResolutionWord(std::uint32_t dpi, bool antiAliased) {
  // The top bit carries anti-aliasing and the remaining bits the dpi, so a dpi that sets the top
  // bit loses it: 300 with anti-aliasing gives 0x8000012C.
  return (dpi & ~kAntiAliasedBit) | (antiAliased ? kAntiAliasedBit : 0);
}

Bytes WriteEmbeddedDocument(const Bytes& png, const PageGeometry& page,
                            std::span<const Bytes> records, std::uint32_t resolutionWord,
                            const DateTimeCode& stamp, const ProgressSink& progress) {
  // The PNG's bytes come first, and the document's offsets are counted from where they end.
  Bytes out = png;
  const std::size_t start = out.size();
  AppendHeader(out, MakeHeader(kDocumentMagic, static_cast<std::uint32_t>(records.size()), page,
                               stamp));
  for (const Bytes& record : records) {
    out.insert(out.end(), record.begin(), record.end());
    Report(progress, 1, 1);
  }
  AppendU32Le(out, resolutionWord);
  AppendU32Le(out, kEmbeddedMarker);
  AppendU32Le(out, kTrailerWord);
  // The second trailer word is the slot that the PutU32Le at size-8 below overwrites with the
  // embedded length.
  AppendU32Le(out, kTrailerWord);
  // The length runs from the header to the end of the tail, written both into the header's size
  // field and into the tail, and ValidateDocument compares the two.
  const auto embedded = static_cast<std::uint32_t>(out.size() - start);
  PutU32Le(out, start + kSizeFieldAt, embedded);
  PutU32Le(out, out.size() - 8, embedded);
  return out;
}

std::optional<ReusedSettings> ReusedExportSettings(std::span<const std::uint8_t> file) {
  const std::size_t size = file.size();
  if (size < kEmbeddedTailBytes || U32At(file, 0) != kPngSignatureWord ||
      U32At(file, size - 12) != kEmbeddedMarker)
    return std::nullopt;
  // The word before the marker is the one ResolutionWord built; 2400 dpi with anti-aliasing is
  // read back as 1440 dpi, anti-aliased.
  const std::uint32_t word = U32At(file, size - 16);
  return ReusedSettings{std::min(kReuseDpiCap, word & ~kAntiAliasedBit),
                        (word & kAntiAliasedBit) != 0};
}

// A 512 x 512 seal has 262144 pixels, so 720896 / 262144 = 2.75 is capped at 0.5. At quality 4 the
// scale is 2.0 and is returned, while at quality 2 it is 1.0, not above 1.3, so 0 is returned.
double SmoothingScale(std::int64_t width, std::int64_t height, int quality) {
  if (width <= 0 || height <= 0) return 0.0;
  const double pixels = static_cast<double>(width) * static_cast<double>(height);
  const double scale = std::min(720896.0 / pixels, 0.5) * quality;
  return scale > 1.3 ? scale : 0.0;
}

}  // namespace tessaroxa::sealmodel
