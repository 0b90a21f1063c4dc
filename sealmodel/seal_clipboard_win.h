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
// The bitmap on the clipboard, copied for the caller, or why there is none.
struct ClipboardPicture {
  HBITMAP copy = nullptr;  // the caller's
  int refusalText = 0;     // the "MESSAGE_BOX" entry that says why; 0 when none was offered
};
// The picture is held to the picture limit by the size read from the form the other
// program put there (a bitmap, or a DIB's header), before the platform makes any other
// form of it or a copy is made; a larger one is refused as too large, one whose size
// cannot be read as damaged, and a copy that cannot be made for want of memory.
ClipboardPicture ClipboardBitmapCopy();

}  // namespace tessaroxa::sealmodel
