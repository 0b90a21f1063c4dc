// Platform-free text helpers of the painting library: version-block item names,
// shell name lists and bounded copies into callers' buffers.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace tessaroxa::ctlpaint {

// The version-block value name of a TVersionItem; any value outside 0..8 names
// "Comments".
std::u16string_view VersionItemName(int item);

// The query path of a version item in the Chinese (PRC, code page 936) string table.
std::u16string VersionItemQuery(int item);

// A shell name list: each name followed by a zero, the list ended by one more zero.
// Empty names are left out, since a zero inside the list would end it early.
std::u16string ShellNameList(std::span<const std::u16string_view> names);

// Callers of the version-item export give this many characters.
inline constexpr std::size_t kVersionBufferChars = 1024;

// Copies at most capacity - 1 characters of `text` and a terminating zero into
// `buffer`; returns the characters copied. Nothing is written for capacity 0.
std::size_t CopyBounded(std::u16string_view text, char16_t* buffer, std::size_t capacity);

}  // namespace tessaroxa::ctlpaint
