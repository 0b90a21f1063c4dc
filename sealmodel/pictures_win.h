// The picture calls of the seal model: files and fingerprints through the picture
// library, PNG bytes of the stream records, and the engine's picture export that has no
// C++ name of its own.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "common/byte_append.h"
#include "geometry/shapecore.h"

namespace tessaroxa::sealmodel {

// A picture read from a file, or the code that says why not: the picture library's,
// taken right after its call (the file system's for a file it could not open).
struct LoadedPicture {
  HBITMAP bitmap = nullptr;
  DWORD error = 0;
  explicit operator bool() const { return bitmap != nullptr; }
};
LoadedPicture LoadPictureFile(const std::wstring& file_name);

// A new bitmap from the file, or nullptr when it is missing or cannot be read.
HBITMAP LoadPictureBitmap(const std::wstring& file_name);

// The PNG stream of a PngBlock for a bitmap; nothing when the handle is no bitmap.
std::optional<Bytes> EncodePngBlock(HBITMAP bitmap);
// A new bitmap from a PNG stream; nullptr when it cannot be decoded.
HBITMAP DecodePngBlock(const Bytes& png);

// The engine's CopyImage export (its name clashes with the platform's call).
HBITMAP EngineCopyImage(HBITMAP bitmap, int bkColor, bool invert, bool mono);

// Deletes a GDI object held in a field through the engine, and zeroes the field.
template <class Handle>
void DeleteHandle(Handle& handle) {
  HGDIOBJ object = handle;
  DeleteGDIObject(&object);
  handle = nullptr;
}

// The pixel size of a bitmap; (0, 0) for anything else.
SIZE BitmapSize(HBITMAP bitmap);

}  // namespace tessaroxa::sealmodel
