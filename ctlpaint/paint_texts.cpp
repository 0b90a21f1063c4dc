/*
 * Builds version-resource query paths, zero-separated shell name lists and bounded copies of
 * UTF-16 text, with no Windows calls. VersionItemQuery appends the name from VersionItemName to a
 * fixed string-table path.
 */
#include "ctlpaint/paint_texts.h"

#include <algorithm>
#include <array>

namespace tessaroxa::ctlpaint {

namespace {

// The index is the item number: 0 is ProductVersion and 7 is FileVersion.
constexpr std::array<std::u16string_view, 9> kVersionItemNames = {
    u"ProductVersion",   u"CompanyName",     u"FileDescription",
    u"LegalCopyright",   u"LegalTradeMarks", u"InternalName",
    u"OriginalFileName", u"FileVersion",     u"ProductName"};

}  // namespace

std::u16string_view VersionItemName(int item) {
  // Values such as -1 or 9 fall back to Comments.
  if (item < 0 || item >= static_cast<int>(kVersionItemNames.size())) return u"Comments";
  return kVersionItemNames[static_cast<std::size_t>(item)];
}

std::u16string VersionItemQuery(int item) {
  std::u16string query = u"\\StringFileInfo\\080403A8\\";
  query += VersionItemName(item);
  return query;
}

std::u16string ShellNameList(std::span<const std::u16string_view> names) {
  std::u16string list;
  // For example, {"a", "", "b"} gives "a", zero, "b", zero, zero.
  for (const std::u16string_view name : names) {
    if (name.empty()) continue;
    list += name;
    list += u'\0';
  }
  list += u'\0';
  // An empty list still needs its two closing zeros.
  if (list.size() == 1) list += u'\0';
  return list;
}

std::size_t CopyBounded(std::u16string_view text, char16_t* buffer, std::size_t capacity) {
  if (buffer == nullptr || capacity == 0) return 0;
  // One slot is kept for the zero. For example, capacity 5 and an 8-character text copy 4
  // characters, write the zero at index 4 and return 4.
  const std::size_t length = std::min(text.size(), capacity - 1);
  std::copy_n(text.begin(), length, buffer);
  buffer[length] = u'\0';
  return length;
}

}  // namespace tessaroxa::ctlpaint
