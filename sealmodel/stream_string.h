// The string form of every stream of the seal model: a 32-bit count of UTF-16 code units,
// then each unit zero-extended to a 32-bit word. Strings hold UTF-16 code units in
// wchar_t on every platform.
#pragma once

#include <optional>
#include <string>

#include "common/byte_append.h"
#include "sealmodel/record_source.h"

namespace tessaroxa::sealmodel {

void WriteStreamString(Bytes& out, const std::wstring& text);

// Reads one string; the reader keeps the low 16 bits of each word. Nothing when the
// count is negative or claims more words than the source has left.
std::optional<std::wstring> ReadStreamString(RecordSource& source);

}  // namespace tessaroxa::sealmodel
