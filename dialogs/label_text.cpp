/*
 * Cuts a text into carriage-return-separated lines of a fixed character count.
 */
#include "dialogs/label_text.h"

namespace tessaroxa::dialogs {

void WrapLabelText(const std::wstring& text, int width, std::wstring& dest) {
  if (width <= 0) {
    dest += text;
    return;
  }
  const std::size_t piece = static_cast<std::size_t>(width);
  std::size_t at = 0;
  // For ten characters at width 4: "abcd\r", "efgh\r", then "ij". Exactly eight characters end
  // with '\r'.
  while (text.size() - at >= piece) {
    dest.append(text, at, piece);
    dest += L'\r';
    at += piece;
  }
  dest.append(text, at, std::wstring::npos);
}

}  // namespace tessaroxa::dialogs
