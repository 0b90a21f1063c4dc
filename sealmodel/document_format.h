// The three containers of drawings: the page document, the seal file and the document
// embedded behind an exported PNG picture. They share one 208-byte header, the seal
// records and the "@EOF" trailer. Everything here works on bytes in memory; reading a
// file checks every size and offset against the bytes that are there.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/byte_append.h"
#include "sealmodel/seal_data.h"
#include "sealmodel/seal_record.h"

namespace tessaroxa::sealmodel {

inline constexpr std::uint32_t kDocumentMagic = 0x5A59442E;  // ".DYZ"
inline constexpr std::uint32_t kSealFileMagic = 0x4C5A592E;  // ".YZL"
inline constexpr std::uint32_t kFormatVersion = 0x7DBA0F;
inline constexpr std::uint32_t kFormatBuild = 0x0222E141;
inline constexpr std::uint32_t kTrailerWord = 0x464F4540;     // "@EOF"
inline constexpr std::uint32_t kEmbeddedMarker = 0x54564B2E;  // ".KVT"
inline constexpr std::uint32_t kPngSignatureWord = 0x474E5089;
inline constexpr std::uint32_t kAntiAliasedBit = 0x80000000u;
inline constexpr std::size_t kHeaderBytes = 208;
// Resolution word, marker, embedded size and trailer behind an embedded document.
inline constexpr std::size_t kEmbeddedTailBytes = 16;
inline constexpr std::uint32_t kReuseDpiCap = 1440;

inline constexpr char kCreatorText[] =
    "Creater: Tessaroxa (R) Seal System. Dovrane software Co., Ltd.";
inline constexpr char kDescriptionText[] = "Description: Tessaroxa Vector Graphics File.";

// Offsets of the header fields that writers patch after the fact.
inline constexpr std::size_t kSizeFieldAt = 4;
inline constexpr std::size_t kThumbnailFieldAt = 12;
inline constexpr std::size_t kSealFileThumbnailAt = kHeaderBytes;

struct PageGeometry {
  double width = 0.0;
  double height = 0.0;
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;
  friend bool operator==(const PageGeometry&, const PageGeometry&) = default;
};

struct SealFileHeader {
  std::uint32_t magic = 0;
  std::uint32_t size = 0;
  std::uint32_t sealCount = 0;
  std::uint32_t thumbnailPosition = 0;
  std::array<std::uint8_t, 64> creator{};
  std::array<std::uint8_t, 64> description{};
  std::uint32_t version = 0;
  std::uint32_t build = 0;
  std::uint32_t date = 0;
  std::uint32_t time = 0;
  PageGeometry page;
};

// --- Date, time and version codes. ---

struct LocalTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
struct DateTimeCode {
  std::uint32_t date = 0;
  std::uint32_t time = 0;
};

DateTimeCode DateTimeCodesOf(const LocalTime& when);
// The clock the writers stamp files with: the local clock unless a test installed its
// own (an empty function restores the local clock).
void SetDocumentClock(std::function<LocalTime()> clock);
DateTimeCode DateTimeCodes();

std::wstring VersionText(std::uint32_t version, std::uint32_t build);

// --- The header. ---

// A zeroed header with magic, counts, version, build, texts, codes and the page fields.
SealFileHeader MakeHeader(std::uint32_t magic, std::uint32_t sealCount, const PageGeometry& page,
                          const DateTimeCode& stamp);
void AppendHeader(Bytes& out, const SealFileHeader& header);
// Reads the header at `offset`; bytes beyond the end of `file` read as 0.
SealFileHeader ReadHeaderAt(std::span<const std::uint8_t> file, std::size_t offset);

// --- Opening and validation. ---

enum class DocumentKind { kAny, kPageDocument, kSealFile };

struct ValidatedDocument {
  // 0: usable; 1 wrong magic, 2 newer version, 3 size mismatch, 4 no trailer, 5 a page
  // size or margin no page can have (kImpossibleSizeFailure); -1 a file that carries no
  // document (a plain picture), which is refused without a message.
  int code = 0;
  SealFileHeader header;
  std::size_t headerOffset = 0;
  // End of the bytes the records may occupy (before the trailer or the embedded tail).
  std::size_t recordsEnd = 0;
  bool embedded = false;
};

// Checks in the order: magic (including the kind the caller opens), version, size field,
// trailer, and for page documents the page (PagePossible); the first failure gives the
// code.
ValidatedDocument ValidateDocument(std::span<const std::uint8_t> file, DocumentKind kind);

// --- Seals as the containers keep them. ---

struct StoredSeal {
  SealData seal;
  std::vector<StoredElement> elements;
};

// Writes the record of a seal that writes one (see SealWritesRecord).
Bytes SealRecordBytes(const StoredSeal& seal);

// --- The page document. ---

using ProgressSink = std::function<void(int, int)>;

// Header, the given records, trailer; the size field is the total.
Bytes WritePageDocument(const PageGeometry& page, std::span<const Bytes> records,
                        const DateTimeCode& stamp, const ProgressSink& progress = {});
// Puts the thumbnail between records and trailer and points header offset 12 at it.
void AppendDocumentThumbnail(Bytes& document, const Bytes& png);

struct PageDocument {
  PageGeometry page;
  std::vector<StoredSeal> seals;
};

// All or nothing: a record that does not fit, a count the bytes cannot hold or a page
// no page can have gives nothing. `failure`, when given, receives the failure code to
// show: 3 for records that do not fit, 5 for values no page or seal can have.
std::optional<PageDocument> ReadPageDocument(std::span<const std::uint8_t> file,
                                             const ValidatedDocument& opened,
                                             int* failure = nullptr);

// --- The seal file. ---

Bytes WriteSealFile(const Bytes& record, const std::optional<Bytes>& thumbnailPng,
                    const DateTimeCode& stamp);

struct SealFile {
  std::optional<Bytes> thumbnailPng;
  StoredSeal seal;
};
// `failure` as for ReadPageDocument.
std::optional<SealFile> ReadSealFile(std::span<const std::uint8_t> file,
                                     const ValidatedDocument& opened, int* failure = nullptr);

// --- The document behind an exported picture. ---

std::uint32_t ResolutionWord(std::uint32_t dpi, bool antiAliased);
Bytes WriteEmbeddedDocument(const Bytes& png, const PageGeometry& page,
                            std::span<const Bytes> records, std::uint32_t resolutionWord,
                            const DateTimeCode& stamp, const ProgressSink& progress = {});

struct ReusedSettings {
  std::uint32_t dpi = 0;
  bool antiAliased = false;
};
// The resolution and anti-aliasing of an earlier export, only from a picture that
// carries an embedded document; the resolution is capped.
std::optional<ReusedSettings> ReusedExportSettings(std::span<const std::uint8_t> file);

// --- Background anti-aliasing. ---

// The oversampling scale of a seal of w x h pixels at drawing quality `quality`; 0 when
// smoothing would gain too little and the seal is drawn directly.
double SmoothingScale(std::int64_t width, std::int64_t height, int quality);

}  // namespace tessaroxa::sealmodel
