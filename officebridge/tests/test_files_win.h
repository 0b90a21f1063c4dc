// Picture files for the tests, made in the temporary folder.
#pragma once

#include <string>

namespace tessaroxa::officebridge::test_support {

// A new small file with a unique name ending in suffix.
std::wstring MakeTempFile(const wchar_t* suffix = L".png");
bool FileExists(const std::wstring& path);

}  // namespace tessaroxa::officebridge::test_support
