/*
 * Saves a bitmap as TIFF or PCX. The bitmap is read as 24-bit pixels and encoded into a byte
 * vector, and only a complete encoding is written to the stream from position 0.
 */
#include "imaging/picture_savers_win.h"

#include <vector>

#include "imaging/dib_win.h"
#include "imaging/pcx_writer.h"
#include "imaging/tiff_writer.h"

namespace tessaroxa::imaging {

namespace {

// True only when the seek lands at position 0 and the stream accepts every byte of the file.
bool WriteFromStart(ByteStream& stream, const std::vector<std::uint8_t>& file) {
  return stream.Seek(0) == 0 && stream.Write(file.data(), file.size()) == file.size();
}

}  // namespace

bool SaveBitmapAsTiff(HBITMAP bitmap, ByteStream& stream, std::uint32_t dpi, bool compress) {
  Pixmap picture;
  std::vector<std::uint8_t> file;
  return BitmapAsRgb24(bitmap, picture) && WriteTiff(picture, dpi, compress, file) &&
         WriteFromStart(stream, file);
}

bool SaveBitmapAsPcx(HBITMAP bitmap, ByteStream& stream, std::uint16_t dpi) {
  Pixmap picture;
  std::vector<std::uint8_t> file;
  return BitmapAsRgb24(bitmap, picture) && WritePcx(picture, dpi, file) &&
         WriteFromStart(stream, file);
}

}  // namespace tessaroxa::imaging
