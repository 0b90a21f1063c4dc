#include "sealmodel/picture_extensions.h"

#include <algorithm>

namespace tessaroxa::sealmodel {

namespace {

wchar_t UpperAscii(wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - 32) : c; }

bool SameTextAscii(const std::wstring& a, const wchar_t* b) {
  const std::wstring other(b);
  return a.size() == other.size() &&
         std::equal(a.begin(), a.end(), other.begin(),
                    [](wchar_t x, wchar_t y) { return UpperAscii(x) == UpperAscii(y); });
}

}  // namespace

std::wstring FileExtension(const std::wstring& file_name) {
  const auto dot = file_name.find_last_of(L'.');
  const auto slash = file_name.find_last_of(L"\\/:");
  if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return {};
  return file_name.substr(dot);
}

bool IsPictureExtension(const std::wstring& extension) {
  return std::any_of(kPictureExtensions.begin(), kPictureExtensions.end(),
                     [&](const wchar_t* known) { return SameTextAscii(extension, known); });
}

bool IsPictureFile(const std::wstring& file_name) {
  return IsPictureExtension(FileExtension(file_name));
}

}  // namespace tessaroxa::sealmodel
