// Putting an engraving plug-in (its library and its ".ini" description) into the
// program's plug-in folder, without ever losing the one installed there.
#pragma once

#include <windows.h>

#include <string>

namespace tessaroxa::designer {

struct PlacedPlugin {
  bool placed = false;
  // Where the library now is; after a failure, the file that could not be written.
  std::wstring library;
  DWORD error = 0;  // the failing call's code
};

// A plug-in whose description is already in `folder` is replaced: the new pair is copied
// beside it under temporary names and only then renamed over it, so a copy that fails
// leaves the installed plug-in as it was. Any other is copied in, a number added before
// the extension where a name is taken.
PlacedPlugin PlaceEngravePlugin(const std::wstring& library, const std::wstring& description,
                                const std::wstring& folder);

}  // namespace tessaroxa::designer
