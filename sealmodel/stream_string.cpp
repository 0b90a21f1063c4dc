/*
 * Writes and reads the seal model's string form. The writer emits the unit count, then each unit
 * masked to 16 bits in its own 32-bit little-endian word. The reader checks the count against the
 * bytes left before allocating, reads all the words at once and rebuilds each unit from the low
 * two bytes of its word.
 */
#include "sealmodel/stream_string.h"

#include <vector>

namespace tessaroxa::sealmodel {

void WriteStreamString(Bytes& out, const std::wstring& text) {
  AppendI32(out, static_cast<std::int32_t>(text.size()));
  // The mask keeps 16 bits even where wchar_t is 32 bits wide.
  for (wchar_t unit : text) AppendU32Le(out, static_cast<std::uint32_t>(unit) & 0xFFFF);
}

std::optional<std::wstring> ReadStreamString(RecordSource& source) {
  const auto count = ReadI32(source);
  // Each unit takes 4 bytes: with 40 bytes left, at most 10 units are accepted.
  if (!count || *count < 0 || static_cast<std::uint64_t>(*count) > source.Remaining() / 4)
    return std::nullopt;
  std::vector<std::uint8_t> words(static_cast<std::size_t>(*count) * 4);
  if (!source.Read(words.data(), words.size())) return std::nullopt;
  std::wstring text(static_cast<std::size_t>(*count), L'\0');
  for (std::size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<wchar_t>(words[4 * i] | words[4 * i + 1] << 8);
  return text;
}

}  // namespace tessaroxa::sealmodel
