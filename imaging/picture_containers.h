// The system's own picture records: ZipBitmap resources, PngBlock records and the
// previews inside seal files and documents. These only find and unwrap the PNG
// stream; decoding it is the PNG codec's work.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "imaging/byte_stream.h"

namespace tessaroxa::imaging {

// A private copy of a ZipBitmap with the PNG signature restored; false when the
// bytes do not start with E6 59 5A 49 followed by the rest of the PNG signature.
bool UnpackZipBitmap(std::span<const std::uint8_t> zip_bitmap, std::vector<std::uint8_t>& png);

// The length of the PNG stream at the stream's position, counted chunk by chunk up
// to and including the end chunk; 0 when it is not a complete PNG. Leaves the
// position where it was.
std::uint64_t MeasurePngStream(ByteStream& stream);

// Reads one PngBlock at the stream's position: the 32-bit byte count (read, not
// trusted) and the PNG that follows it up to its end chunk, leaving the position
// right after that chunk. False when no complete PNG follows.
bool ReadPngBlock(ByteStream& stream, std::vector<std::uint8_t>& png);

// Move the stream to the PngBlock of a seal file's or document's preview; false
// when the presence word or the preview offset is 0 or lies outside the stream.
bool SeekSealFilePreview(ByteStream& stream);
bool SeekDocumentPreview(ByteStream& stream);

}  // namespace tessaroxa::imaging
