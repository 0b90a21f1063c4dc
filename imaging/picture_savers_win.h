// Bitmaps written as TIFF or PCX, for the saving exports: the bitmap is taken as
// 24 bits whatever its depth and written from the stream's position 0.
#pragma once

#include <windows.h>

#include <cstdint>

#include "imaging/byte_stream.h"

namespace tessaroxa::imaging {

bool SaveBitmapAsTiff(HBITMAP bitmap, ByteStream& stream, std::uint32_t dpi, bool compress);
bool SaveBitmapAsPcx(HBITMAP bitmap, ByteStream& stream, std::uint16_t dpi);

}  // namespace tessaroxa::imaging
