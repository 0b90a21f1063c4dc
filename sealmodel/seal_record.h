// The stream record of one seal inside documents, seal files and the clipboard: the
// group id (newest version only), the flags, the four millimetre values, the colour, the
// texture file, the fingerprint code, the texture as a PngBlock behind a presence word,
// then the records of its active elements. Little-endian, field by field.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "common/byte_append.h"
#include "sealmodel/element_data.h"
#include "sealmodel/record_source.h"
#include "sealmodel/seal_data.h"

namespace tessaroxa::sealmodel {

// The file version from which seal records carry their group id. Records of older files
// carry none and get the two drag flags, which those files did not know.
inline constexpr std::uint32_t kGroupIdVersion = 0x7DBA0F;
inline constexpr std::uint32_t kOlderRecordFlags = 0x1800;

// The smallest element record: a shape without strings, pictures or stored points.
inline constexpr std::uint64_t kMinElementRecordBytes = 196;

struct StoredElement {
  ElementData data;
  ElementPictures pictures;
};

// An invisible seal, and one without an active element that is no film seal, writes
// nothing.
bool SealWritesRecord(bool visible, std::uint32_t flags, std::size_t activeElements);

// Writes the record of the newest version (with the group id); `elements` are the
// seal's active elements in list order.
void WriteSealRecord(const SealData& seal, std::span<const StoredElement> elements, Bytes& out);

// Reads one record of a file of version `version`. Every value is checked before
// anything is kept: finite millimetre values, the texture's PngBlock inside the bytes
// left, an element count that the bytes left can hold at the smallest element record
// each, and every element record. A record that does not fit, or whose seal or element
// values no seal can have (SealPossible, ElementPossible), returns false and leaves
// `seal` and `elements` as they were; `failure`, when given, tells the two apart.
bool ReadSealRecord(RecordSource& source, std::uint32_t version, SealData& seal,
                    std::vector<StoredElement>& elements, RecordFailure* failure = nullptr);

}  // namespace tessaroxa::sealmodel
