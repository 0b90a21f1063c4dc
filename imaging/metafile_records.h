// Metafile records walked and checked before the platform is given them: a record
// that cannot advance, leaves the file or has a size no record has would make the
// player loop or read past the bytes.
#pragma once

#include <cstdint>
#include <span>

#include "imaging/picture_limit.h"

namespace tessaroxa::imaging {

// The most records a metafile may hold; far more than any drawing needs, few enough
// that playing them takes seconds at most.
inline constexpr std::uint32_t kMaxMetafileRecords = 4'000'000;

// dSignature of an enhanced metafile's header record, at byte 40.
inline constexpr std::uint32_t kEmfSignature = 0x464D4520;  // " EMF"

// An enhanced metafile: the header record (type 1, the " EMF" signature, a size of at
// least 88 bytes that holds its description, nBytes within the file, a record count
// that matches the records, a frame of positive width and height), then records of at
// least 8 bytes, each a multiple of 4 and inside nBytes, up to an end-of-file record
// (type 14). A record that carries a bitmap (the block transfers, the DIB records and
// the bitmap brushes) keeps its header and bits inside itself, a size within the
// picture limit and, uncompressed, bits enough for its rows. kDamaged otherwise.
PictureResult CheckEnhancedMetafile(std::span<const std::uint8_t> file);

// A Windows metafile after its 22-byte placeable header: the 18-byte header (type 1
// or 2, header size 9 words, mtSize and mtMaxRecord within the bytes), then records of
// at least 3 words inside the bytes and no longer than mtMaxRecord, up to the end
// record (function 0). kDamaged otherwise.
PictureResult CheckWindowsMetafile(std::span<const std::uint8_t> records);

}  // namespace tessaroxa::imaging
