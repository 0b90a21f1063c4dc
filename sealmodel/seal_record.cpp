/*
 * Writes and reads the stream record of one seal together with its active elements. Writing always
 * produces the newest layout, which includes the group id. Reading also accepts older versions and
 * gathers every field into locals. It copies them into the caller's seal and element list only
 * after every check has passed. ReadSealRecord wraps the internal reader so that the failure
 * reason is optional for callers. SealFlagOfCode and SealWritesRecord decide which flag bits a
 * code sets and whether a seal gets a record at all.
 */
#include "sealmodel/seal_record.h"

#include <cmath>
#include <limits>

#include "sealmodel/element_record.h"
#include "sealmodel/png_block.h"
#include "sealmodel/size_bounds.h"
#include "sealmodel/stream_string.h"

namespace tessaroxa::sealmodel {

// Each listed code maps to a single flag bit; any other code yields 0, so setting or testing the
// result changes nothing.
std::uint32_t SealFlagOfCode(int code) {
  switch (code) {
    case 0: return kSealFilm;
    case 48: return kSealCharDrag;
    case 49: return kSealElementDrag;
    case 75: return kSealTextureColored;
    case 76: return kSealSharedTexture;
    case 201: return kSealNegative;
    default: return 0;
  }
}

bool SealWritesRecord(bool visible, std::uint32_t flags, std::size_t activeElements) {
  // Example: a visible seal with no active elements writes a record only when kSealFilm is set in
  // its flags.
  return visible && (activeElements > 0 || (flags & kSealFilm) != 0);
}

void WriteSealRecord(const SealData& seal, std::span<const StoredElement> elements, Bytes& out) {
  AppendI32(out, seal.groupId);
  AppendU32Le(out, seal.flags);
  for (double value : {seal.leftMm, seal.topMm, seal.widthMm, seal.heightMm}) AppendF64(out, value);
  AppendU32Le(out, seal.sealColor);
  WriteStreamString(out, seal.textureFile);
  AppendI32(out, seal.fingerprintCode);
  AppendOptionalPng(out, seal.texturePng);
  // The count is capped at the int32 maximum so it fits its field, and the loop writes exactly
  // that many records, so the count and the records always agree.
  const std::size_t count =
      std::min<std::size_t>(elements.size(), std::numeric_limits<std::int32_t>::max());
  AppendI32(out, static_cast<std::int32_t>(count));
  for (std::size_t i = 0; i < count; ++i)
    WriteElementRecord(elements[i].data, elements[i].pictures, out);
}

namespace {

// The record's fields; `failure` says why it was refused.
bool ReadSealFields(RecordSource& source, std::uint32_t version, SealData& seal,
                    std::vector<StoredElement>& elements, RecordFailure& failure) {
  // This is the default reason; only the size check below and the element reader, through its
  // pointer, replace it.
  failure = RecordFailure::kDamaged;
  SealData read;
  // Only a record of exactly kGroupIdVersion carries the group id; for any other version,
  // read.groupId keeps its SealData default.
  if (version == kGroupIdVersion) {
    const auto group = ReadI32(source);
    if (!group) return false;
    read.groupId = *group;
  }
  const auto flags = ReadU32(source);
  if (!flags) return false;
  // Records older than kGroupIdVersion get kOlderRecordFlags ORed in; newer flags are kept as
  // read.
  read.flags = version < kGroupIdVersion ? *flags | kOlderRecordFlags : *flags;
  for (double* field : {&read.leftMm, &read.topMm, &read.widthMm, &read.heightMm}) {
    const auto value = ReadF64(source);
    if (!value) return false;
    *field = *value;
  }
  // Sizes are checked right after the four values, before the colour and strings are read, so an
  // impossible size is reported as kImpossibleSize and not as damage.
  if (!SealPossible(read)) {
    failure = RecordFailure::kImpossibleSize;
    return false;
  }
  const auto color = ReadU32(source);
  if (!color) return false;
  read.sealColor = *color;
  auto texture_file = ReadStreamString(source);
  const auto fingerprint = ReadI32(source);
  if (!texture_file || !fingerprint) return false;
  read.textureFile = std::move(*texture_file);
  read.fingerprintCode = *fingerprint;
  auto texture = ReadOptionalPng(source);
  if (!texture) return false;
  read.texturePng = std::move(*texture);

  const auto count = ReadI32(source);
  // The count is bounded before allocating: with 1960 bytes left and 196-byte minimum records, at
  // most 10 elements pass, and a claim of 11 fails without allocating.
  if (!count || *count < 0 ||
      static_cast<std::uint64_t>(*count) > source.Remaining() / kMinElementRecordBytes)
    return false;
  std::vector<StoredElement> read_elements(static_cast<std::size_t>(*count));
  for (StoredElement& element : read_elements)
    if (!ReadElementRecord(source, element.data, element.pictures, &failure)) return false;

  // The caller's seal and elements change only here, after every part has been read.
  seal = std::move(read);
  elements = std::move(read_elements);
  return true;
}

}  // namespace

bool ReadSealRecord(RecordSource& source, std::uint32_t version, SealData& seal,
                    std::vector<StoredElement>& elements, RecordFailure* failure) {
  RecordFailure why = RecordFailure::kNone;
  const bool read = ReadSealFields(source, version, seal, elements, why);
  // On success the reason is reset to kNone, whatever the reader left in `why`.
  if (failure != nullptr) *failure = read ? RecordFailure::kNone : why;
  return read;
}

}  // namespace tessaroxa::sealmodel
