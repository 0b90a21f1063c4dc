// UTF-16 texts as the platform's wide strings: the same code units, as wchar_t is 16 bits
// wide here.
#pragma once

#include <string>
#include <string_view>

namespace tessaroxa {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "wide strings are UTF-16 on this platform");

inline std::wstring WideText(std::u16string_view text) {
  return std::wstring(text.begin(), text.end());
}

}  // namespace tessaroxa
