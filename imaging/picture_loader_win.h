// The decoders behind the loading exports, chosen by picture kind.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>

#include "imaging/byte_stream.h"
#include "imaging/image_file_types.h"

namespace tessaroxa::imaging {

// Decodes the whole bytes of a file or stream as a picture of the given kind;
// 0 for kUnknownImage or any failure.
HBITMAP DecodePicture(TImageFileType type, std::span<const std::uint8_t> bytes);

// Decodes the PNG of a PngBlock at the stream's position by the PNG rule.
HBITMAP ReadPngBlockAsBitmap(ByteStream& stream);

HBITMAP LoadPictureFile(const wchar_t* file_name);
HBITMAP LoadPictureStream(ByteStream& stream);

}  // namespace tessaroxa::imaging
