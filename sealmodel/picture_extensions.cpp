/*
 * Matches an extension, or the one PathExtension takes from a file name, against
 * kPictureExtensions using SameText. So ".jpg" and ".JPG" both count.
 */
#include "sealmodel/picture_extensions.h"

#include <algorithm>

#include "common/path_parts.h"
#include "common/text_case.h"

namespace tessaroxa::sealmodel {

bool IsPictureExtension(std::wstring_view extension) {
  return std::any_of(kPictureExtensions.begin(), kPictureExtensions.end(),
                     [&](const wchar_t* known) { return SameText(extension, known); });
}

bool IsPictureFile(const std::wstring& file_name) {
  return IsPictureExtension(PathExtension(file_name));
}

}  // namespace tessaroxa::sealmodel
