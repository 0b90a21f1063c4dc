// Exports of Pixvane.dll, as the other deliverables import them.
#pragma once

#include <windows.h>

extern "C" {

// The operating system's major version number.
int WINAPI GetWin32MajorVersion();

}  // extern "C"
