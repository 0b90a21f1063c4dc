// Names of modules and processes, and the comparison of Windows texts.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace tessaroxa::ctlpaint {

// The full file name of a module; empty when it cannot be read.
std::wstring ModuleFileName(HMODULE module);

// The full image file name of a process; empty when it cannot be read.
std::wstring ProcessImageName(DWORD process_id);

}  // namespace tessaroxa::ctlpaint
