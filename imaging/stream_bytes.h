// Whole-stream and little-endian helpers over ByteStream.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "imaging/byte_stream.h"
#include "imaging/picture_limit.h"

namespace tessaroxa::imaging {

// All bytes from position 0 to the end; nullopt when the stream is larger than
// `limit` or cannot be read whole. Leaves the position at the end of what was read.
std::optional<std::vector<std::uint8_t>> ReadWholeStream(ByteStream& stream,
                                                         std::int64_t limit = kMaxPictureFileBytes);

std::optional<std::uint32_t> ReadU32Le(ByteStream& stream);
bool WriteU32Le(ByteStream& stream, std::uint32_t value);

}  // namespace tessaroxa::imaging
