/*
 * Plain text helpers that keep no state and work on copies or views of their arguments; only
 * AppendStrings changes an object the caller passes in.
 */
#include "controls/text_routines.h"

#include <array>

namespace tessaroxa::controls {

int AppendStrings(TUnicodeStrings& list, std::initializer_list<std::wstring> items) {
  list.insert(list.end(), items.begin(), items.end());
  return static_cast<int>(items.size());
}

std::wstring IncludeBackslash(const std::wstring& path) {
  if (path.empty() || path.back() == L'\\') return path;
  return path + L'\\';
}

std::wstring CleanCaption(const std::wstring& caption) {
  std::wstring text = caption;
  // Only the first "&" is removed, so a doubled "&&" keeps one of its two.
  if (const size_t amp = text.find(L'&'); amp != std::wstring::npos) text.erase(amp, 1);
  size_t cut = text.find(L'(');
  if (cut == std::wstring::npos) cut = text.find(L"..");
  // A caption that opens with the mark, "(x)", has nothing before it to keep.
  if (cut != std::wstring::npos && cut > 0) text.resize(cut);
  return text;
}

std::wstring ExpandLineBreaks(const std::wstring& text, int mode) {
  // Any mode of 1 or less, zero and negatives included, gets the single carriage return.
  const std::wstring lineBreak = mode <= 1 ? L"\r" : L"\r\r";
  std::wstring result;
  result.reserve(text.size());
  for (wchar_t c : text) {
    if (c == L'|')
      result += lineBreak;
    else
      result += c;
  }
  return result;
}

std::wstring RemoveFileExt(const std::wstring& name) {
  const size_t dot = name.rfind(L'.');
  return dot == std::wstring::npos ? name : name.substr(0, dot);
}

bool IsDeviceName(std::wstring_view name) {
  // The stem ends at the first dot, and trailing spaces are trimmed, so "LPT9 .x" is checked as
  // "LPT9".
  std::wstring_view stem = name.substr(0, name.find(L'.'));
  while (!stem.empty() && stem.back() == L' ') stem.remove_suffix(1);
  static constexpr std::array<std::wstring_view, 6> kFixed = {L"CON", L"PRN",    L"AUX",
                                                              L"NUL", L"CONIN$", L"CONOUT$"};
  for (std::wstring_view fixed : kFixed)
    if (SameText(stem, fixed)) return true;
  // The numbered devices are exactly four characters long and end in a digit from 1 to 9, so
  // "COM10" and "LPT0" are ordinary names.
  return stem.size() == 4 &&
         (SameText(stem.substr(0, 3), L"COM") || SameText(stem.substr(0, 3), L"LPT")) &&
         stem[3] >= L'1' && stem[3] <= L'9';
}

std::wstring PadDecimals(const std::wstring& text, int digits) {
  std::wstring result = text;
  size_t dot = result.find(L'.');
  if (dot == std::wstring::npos) {
    dot = result.size();
    result += L'.';
  }
  while (static_cast<long long>(result.size() - dot - 1) < digits) result += L'0';
  return result;
}

}  // namespace tessaroxa::controls
