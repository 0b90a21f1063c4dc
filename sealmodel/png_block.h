// A picture inside the seal model's streams: a 32-bit presence word and, when it is not
// 0, a PngBlock (a 32-bit byte count followed by the PNG stream).
#pragma once

#include <optional>

#include "common/byte_append.h"
#include "sealmodel/record_source.h"

namespace tessaroxa::sealmodel {

void AppendOptionalPng(Bytes& out, const std::optional<Bytes>& png);

// The outer optional is empty when the block does not fit the bytes left; the inner one
// when the presence word says that no picture follows.
std::optional<std::optional<Bytes>> ReadOptionalPng(RecordSource& source);

}  // namespace tessaroxa::sealmodel
