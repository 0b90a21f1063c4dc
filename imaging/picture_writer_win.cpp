/*
 * Chooses an encoder for each picture kind and carries the dpi into that kind's own resolution
 * field. WritePicture copies the bitmap's pixels, encodes the whole file in memory, and only then
 * writes it from stream position 0. WritePictureFile takes the kind from the file extension and
 * hands the finished bytes to ReplaceFileWith. CorrectMetafileFileResolution rewrites the
 * fixed-size metafile header of an existing file in place.
 */
#include "imaging/picture_writer_win.h"

#include <string>
#include <vector>

#include "common/kernel_handle_win.h"
#include "common/whole_file_win.h"
#include "imaging/dib_win.h"
#include "imaging/gif_encoder.h"
#include "imaging/jpeg_encoder.h"
#include "imaging/memory_stream.h"
#include "imaging/metafile_writer_win.h"
#include "imaging/pcx_writer.h"
#include "imaging/picture_resolution.h"
#include "imaging/png_codec.h"
#include "imaging/tiff_writer.h"

namespace tessaroxa::imaging {

namespace {

// A copy of the bitmap's pixels; below 24 bits widened to 24 unless `keep_depth`.
bool CopyPixels(HBITMAP bitmap, bool keep_depth, Pixmap& picture) {
  if (!BitmapToPixmap(bitmap, picture)) return false;
  // Only BMP keeps the depth it was read at; for every other kind, a picture that is not 24-bit
  // goes through ExpandToRgb24.
  if (!keep_depth && picture.bits_per_pixel != 24) picture = ExpandToRgb24(picture);
  // An empty buffer, such as the one a failed allocation in ExpandToRgb24 leaves, counts as
  // failure.
  return !picture.pixels.empty();
}

bool Encode(const Pixmap& picture, TImageFileType type, std::int32_t dpi, bool white_transparent,
            std::vector<std::uint8_t>& file) {
  switch (type) {
    case kBmpImage:
      // BMP and PNG store pixels per metre, so the dpi is converted first; 300 dpi gives 11812.
      return WriteBmp(picture, PixelsPerMetre(dpi), file);
    case kMetafileImage:
      return WriteMetafile(picture, dpi, white_transparent, file);
    case kPngImage: {
      const PngOptions options{white_transparent, static_cast<std::uint32_t>(PixelsPerMetre(dpi))};
      return EncodePng(picture, options, file);
    }
    case kGifImage:
      return EncodeGif(picture, white_transparent, file);
    case kJpegImage:
      if (!EncodeJpeg(picture, file)) return false;
      SetJfifDensity(file, dpi);  // a stream without a JFIF header keeps its own density
      return true;
    case kTiffImage:
      // A dpi of 0 or less is passed as 0 instead of being cast to a huge unsigned value, such as
      // 4294967295 for -1.
      return WriteTiff(picture, dpi > 0 ? static_cast<std::uint32_t>(dpi) : 0, true, file);
    case kPcxImage:
      // Only the low 16 bits reach the PCX writer: a dpi of 70000 arrives as 4464.
      return WritePcx(picture, static_cast<std::uint16_t>(dpi), file);
    default:
      return false;
  }
}

}  // namespace

bool HasPictureWriter(TImageFileType type) {
  switch (type) {
    case kBmpImage:
    case kMetafileImage:
    case kPngImage:
    case kGifImage:
    case kJpegImage:
    case kTiffImage:
    case kPcxImage:
      return true;
    default:
      return false;
  }
}

bool WritePicture(HBITMAP bitmap, TImageFileType type, std::int32_t dpi, bool white_transparent,
                  ByteStream& stream) {
  Pixmap picture;
  std::vector<std::uint8_t> file;
  // The kind is checked before any pixels are copied, and short-circuiting stops at the first
  // failed step, so the stream is never touched after a failure.
  if (!HasPictureWriter(type) || !CopyPixels(bitmap, type == kBmpImage, picture) ||
      !Encode(picture, type, dpi, white_transparent, file)) {
    return false;
  }
  return stream.Seek(0) == 0 && stream.Write(file.data(), file.size()) == file.size();
}

bool WritePictureFile(const wchar_t* file_name, HBITMAP bitmap, std::int32_t dpi,
                      bool white_transparent) {
  const TImageFileType type = ImageTypeFromExtension(file_name);
  // Returning here, before any file access, leaves an existing file with an extension that has no
  // writer exactly as it was.
  if (!HasPictureWriter(type)) return false;
  // The picture is built in memory first, so ReplaceFileWith only ever receives a complete
  // encoding.
  MemoryStream stream;
  return WritePicture(bitmap, type, dpi, white_transparent, stream) &&
         ReplaceFileWith(file_name, stream.bytes());
}

bool CorrectMetafileFileResolution(const wchar_t* file_name, std::int32_t dpi) {
  // Share mode 0 keeps other handles off the file while its header is read and rewritten, and
  // OPEN_EXISTING fails instead of creating a missing file.
  KernelHandle file(CreateFileW(file_name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  std::vector<std::uint8_t> header(kMetafileHeaderBytes);
  DWORD count = 0;
  // A file shorter than the header, or a header the correction refuses, leaves ok false, so
  // nothing is written back.
  bool ok =
      ReadFile(file.get(), header.data(), static_cast<DWORD>(header.size()), &count, nullptr) &&
      count == header.size() && CorrectMetafileResolution(header, dpi);
  // The whole header is written back; only the frame and device size have changed.
  ok = ok && SetFilePointer(file.get(), 0, nullptr, FILE_BEGIN) == 0 &&
       WriteFile(file.get(), header.data(), static_cast<DWORD>(header.size()), &count, nullptr) &&
       count == header.size();
  // The handle is closed in every case, and a failed close also makes the result false.
  return file.Close() && ok;
}

}  // namespace tessaroxa::imaging
