#include "controls/text_routines.h"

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
  if (const size_t amp = text.find(L'&'); amp != std::wstring::npos) text.erase(amp, 1);
  size_t cut = text.find(L'(');
  if (cut == std::wstring::npos) cut = text.find(L"..");
  // A caption that opens with the mark, "(x)", has nothing before it to keep.
  if (cut != std::wstring::npos && cut > 0) text.resize(cut);
  return text;
}

std::wstring ExpandLineBreaks(const std::wstring& text, int mode) {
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
