// What a file dialog answered, read from the buffer the platform wrote it into.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tessaroxa::framework {

// The chosen files as full paths. `buffer` holds at most `capacity` characters;
// `fileOffset` is where the platform says the (first) name starts, 0 when the dialog
// was not a multiple selection. Several files come as the folder, a zero, then the
// names, each ended by a zero, an empty name after the last: the platform marks that
// form by `fileOffset` pointing just past the zero that ends the folder. One file comes
// as its full path ended by a zero; what the buffer holds after that zero is left from
// the name the dialog started with, not a further file.
std::vector<std::wstring> SelectedFiles(const wchar_t* buffer, size_t capacity, size_t fileOffset);

}  // namespace tessaroxa::framework
