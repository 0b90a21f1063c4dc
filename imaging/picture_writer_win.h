// Saving a bitmap in any writable picture kind, with the resolution carried into
// the kind's own fields. The caller's bitmap is only read.
#pragma once

#include <windows.h>

#include <cstdint>

#include "imaging/byte_stream.h"
#include "imaging/image_file_types.h"

namespace tessaroxa::imaging {

// True for the canonical codes that have a writer: BMP, metafile, PNG, GIF, JPEG,
// TIFF and PCX.
bool HasPictureWriter(TImageFileType type);

// Writes the bitmap from position 0 of the stream; nothing is written on failure.
bool WritePicture(HBITMAP bitmap, TImageFileType type, std::int32_t dpi, bool white_transparent,
                  ByteStream& stream);

// Writes the bitmap into a file of the kind of its extension. The picture goes to a
// temporary file in the same folder that replaces the target only when complete, so
// an existing file is never emptied, not even for an extension without a writer.
bool WritePictureFile(const wchar_t* file_name, HBITMAP bitmap, std::int32_t dpi,
                      bool white_transparent);

// Corrects the resolution in the header of an existing enhanced-metafile file;
// false, the file untouched, when it cannot.
bool CorrectMetafileFileResolution(const wchar_t* file_name, std::int32_t dpi);

}  // namespace tessaroxa::imaging
