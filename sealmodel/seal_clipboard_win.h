// The seal model's clipboard routines: its private data as bytes under the format the
// model registers, and a picture file copied in a file manager.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tessaroxa::sealmodel {

// Empties the clipboard and puts the bytes on it under the private format.
bool PutClipboardStream(HWND owner, const std::vector<std::uint8_t>& bytes);
// The whole private block (its global size); empty when there is none.
std::vector<std::uint8_t> GetClipboardStream();
bool ClipboardHoldsSealFormat();
// True when the clipboard holds a dropped-file list whose first file exists and is a
// picture by its extension; `fileName` receives it.
bool ClipboardImageFile(std::wstring& fileName);
// A copy of the bitmap on the clipboard, the caller's; none without one.
HBITMAP ClipboardBitmapCopy();

}  // namespace tessaroxa::sealmodel
