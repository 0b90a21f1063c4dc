// Texts of the control set: captions turned into hints, language-pack line breaks,
// file-name pieces and status-bar numbers. Plain functions of their arguments.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_case.h"

namespace tessaroxa::controls {

// The shared array types of the control set's routines.
using TUnicodeStrings = std::vector<std::wstring>;
using TIntegers = std::vector<int>;

// Appends the items in order; returns how many were appended.
int AppendStrings(TUnicodeStrings& list, std::initializer_list<std::wstring> items);

// The path with one trailing backslash; an empty path stays empty.
std::wstring IncludeBackslash(const std::wstring& path);

// An action caption as a hint or title: the first "&" goes, then the text is cut
// before the first "(" (or, when there is none, before the first "..") provided
// that mark stands after the first character: "Open(&O)..." -> "Open".
std::wstring CleanCaption(const std::wstring& caption);

// Every "|" of a language-pack text becomes one carriage return (mode 1 or less) or
// two (mode 2 or more).
std::wstring ExpandLineBreaks(const std::wstring& text, int mode);

// The name cut before its last "." (searched over the whole text, folders included).
std::wstring RemoveFileExt(const std::wstring& name);

// Whether the platform opens a file of this name, with any extension and in any
// folder, as a device (CON, NUL, COM1, ...), whatever its letter case.
bool IsDeviceName(std::wstring_view name);

// Appends "." when the text has none, then "0" until `digits` characters follow the
// first "."; never shortens.
std::wstring PadDecimals(const std::wstring& text, int digits);

// Case-insensitive equality (the setters of text properties compare this way).
using tessaroxa::SameText;

}  // namespace tessaroxa::controls
