// The picture file extensions the seal model opens, compared ignoring case.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tessaroxa::sealmodel {

inline constexpr std::array<const wchar_t*, 12> kPictureExtensions = {
    L".BMP", L".DIB", L".JPG",  L".JPEG", L".EMF", L".WMF",
    L".GIF", L".PNG", L".TIFF", L".TIF",  L".PCX", L".YZI"};

// True when the extension (with its dot) is one of the list.
bool IsPictureExtension(std::wstring_view extension);
// True when the file name ends in one of the list's extensions.
bool IsPictureFile(const std::wstring& file_name);

}  // namespace tessaroxa::sealmodel
