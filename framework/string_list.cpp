/*
 * Keeps texts in a vector and treats "name=value" lines by splitting at the first "=". Name
 * lookups ignore case through SameText. Out-of-range Insert appends and out-of-range Delete is
 * ignored, while indexed reads go through at() and throw std::out_of_range.
 */
#include "framework/string_list.h"

#include <algorithm>

namespace tessaroxa::framework {

int TStringList::Add(const std::wstring& text) {
  items_.push_back(text);
  return Count() - 1;
}

void TStringList::Insert(int index, const std::wstring& text) {
  // Any out-of-range index appends: on a three-item list, Insert(-1, t) and Insert(99, t) both
  // place t at index 3.
  if (index < 0 || index > Count()) index = Count();
  items_.insert(items_.begin() + index, text);
}

void TStringList::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  items_.erase(items_.begin() + index);
}

int TStringList::IndexOf(const std::wstring& text) const {
  for (int i = 0; i < Count(); ++i) {
    if (SameText(items_[static_cast<size_t>(i)], text)) return i;
  }
  return -1;
}

std::wstring TStringList::Name(int index) const {
  // A later "=" stays in the value: "a=b=c" gives name "a" and value "b=c". A line without "="
  // gives empty text for both.
  const std::wstring& line = (*this)[index];
  size_t equals = line.find(L'=');
  return equals == std::wstring::npos ? std::wstring() : line.substr(0, equals);
}

std::wstring TStringList::ValueFromIndex(int index) const {
  const std::wstring& line = (*this)[index];
  size_t equals = line.find(L'=');
  return equals == std::wstring::npos ? std::wstring() : line.substr(equals + 1);
}

int TStringList::IndexOfName(const std::wstring& name) const {
  for (int i = 0; i < Count(); ++i) {
    // Lines without "=" never match, even when the whole line equals the name.
    size_t equals = items_[static_cast<size_t>(i)].find(L'=');
    if (equals != std::wstring::npos &&
        SameText(items_[static_cast<size_t>(i)].substr(0, equals), name)) {
      return i;
    }
  }
  return -1;
}

std::wstring TStringList::Value(const std::wstring& name) const {
  int index = IndexOfName(name);
  // A missing name and a present name with an empty value both give empty text.
  return index < 0 ? std::wstring() : ValueFromIndex(index);
}

std::wstring TStringList::Text() const {
  std::wstring text;
  for (const std::wstring& line : items_) {
    text += line;
    // The last line is ended too, so {"a","b"} becomes "a\r\nb\r\n".
    text += L"\r\n";
  }
  return text;
}

void TStringList::SetText(const std::wstring& text) {
  items_.clear();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of(L"\r\n", start);
    if (end == std::wstring::npos) {
      items_.push_back(text.substr(start));
      break;
    }
    items_.push_back(text.substr(start, end - start));
    start = end + 1;
    // A CR followed by LF counts as one break. A trailing break adds no empty last line, so
    // "a\r\nb\r\n" gives {"a","b"}, while "a\n\nb" gives {"a","","b"}.
    if (text[end] == L'\r' && start < text.size() && text[start] == L'\n') ++start;
  }
}

}  // namespace tessaroxa::framework
