/*
 * Writes and reads the optional picture field: a presence word of 0 alone, or a presence word of 1
 * followed by a length-prefixed PNG.
 */
#include "sealmodel/png_block.h"

#include <limits>

namespace tessaroxa::sealmodel {

void AppendOptionalPng(Bytes& out, const std::optional<Bytes>& png) {
  // A PNG too large for a 32-bit count is written as absent.
  if (!png || png->size() > std::numeric_limits<std::uint32_t>::max()) {
    AppendU32Le(out, 0);
    return;
  }
  AppendU32Le(out, 1);
  AppendU32Le(out, static_cast<std::uint32_t>(png->size()));
  out.insert(out.end(), png->begin(), png->end());
}

std::optional<std::optional<Bytes>> ReadOptionalPng(RecordSource& source) {
  const auto present = ReadU32(source);
  if (!present) return std::nullopt;
  // Any nonzero presence word means that a picture follows.
  if (*present == 0) return std::optional<Bytes>{};
  const auto length = ReadU32(source);
  // The length is checked against the bytes left before the buffer is allocated.
  if (!length || *length > source.Remaining()) return std::nullopt;
  Bytes png(*length);
  if (!source.Read(png.data(), png.size())) return std::nullopt;
  return std::optional<Bytes>{std::move(png)};
}

}  // namespace tessaroxa::sealmodel
