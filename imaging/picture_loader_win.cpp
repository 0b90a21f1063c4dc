/*
 * Turns the whole bytes of a picture into a bitmap by kind. DecodePicture sends each kind to a
 * pixmap decoder through DecodeToBitmap, to the BMP or metafile loader, or to a container
 * unwrapper that ends in the PNG decoder. LoadPictureFile picks the kind by extension and
 * LoadPictureStream by the first four bytes; both bound the size by kMaxPictureFileBytes before
 * reading everything. A failure comes back as a null bitmap with a Win32 error code.
 */
#include "imaging/picture_loader_win.h"

#include <new>
#include <optional>
#include <vector>

#include "common/whole_file_win.h"
#include "imaging/bmp_win.h"
#include "imaging/dib_win.h"
#include "imaging/gif_decoder.h"
#include "imaging/jpeg_decoder.h"
#include "imaging/memory_stream.h"
#include "imaging/metafile_win.h"
#include "imaging/pcx_reader.h"
#include "imaging/picture_containers.h"
#include "imaging/png_codec.h"
#include "imaging/stream_bytes.h"
#include "imaging/tiff_reader.h"

namespace tessaroxa::imaging {

namespace {

using Decoder = PictureResult (*)(std::span<const std::uint8_t>, Pixmap&, std::size_t);

LoadedPicture Loaded(HBITMAP bitmap) {
  // A null bitmap from the conversion is reported as an allocation failure.
  if (bitmap == nullptr) return Refused(PictureError::kNoMemory);
  return LoadedPicture{bitmap, ERROR_SUCCESS};
}

LoadedPicture DecodeToBitmap(Decoder decode, std::span<const std::uint8_t> bytes) {
  Pixmap picture;
  // Every pixmap decoder gets the same kMaxPictureBytes limit.
  if (const PictureResult decoded = decode(bytes, picture, kMaxPictureBytes); !decoded)
    return Refused(decoded.error());
  return Loaded(PixmapToBitmap(picture));
}

LoadedPicture DecodeZipBitmap(std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> png;
  // The private copy with the restored signature is decoded, not the original bytes.
  if (!UnpackZipBitmap(bytes, png)) return Refused(PictureError::kDamaged);
  return DecodeToBitmap(DecodePng, png);
}

LoadedPicture DecodePreview(std::span<const std::uint8_t> bytes,
                            bool (*seek_preview)(ByteStream&)) {
  // The preview's offsets are read through a stream over the same bytes; the PngBlock is then read
  // from where the seek left it.
  MemoryStream stream(bytes);
  if (!seek_preview(stream)) return Refused(PictureError::kDamaged);
  return ReadPngBlockAsBitmap(stream);
}

LoadedPicture ReadBmp(std::span<const std::uint8_t> bytes) {
  PictureError error = PictureError::kNone;
  HBITMAP bitmap = LoadBmp(bytes, error);
  // On a null bitmap the loader's own reason is passed on; if it left kNone, Refused turns that
  // into ERROR_INVALID_DATA.
  return bitmap != nullptr ? LoadedPicture{bitmap, ERROR_SUCCESS} : Refused(error);
}

LoadedPicture ReadMetafile(std::span<const std::uint8_t> bytes) {
  PictureError error = PictureError::kNone;
  HBITMAP bitmap = LoadMetafile(bytes, error);
  return bitmap != nullptr ? LoadedPicture{bitmap, ERROR_SUCCESS} : Refused(error);
}

}  // namespace

DWORD Win32ErrorOf(PictureError error) {
  switch (error) {
    case PictureError::kNone:
      return ERROR_SUCCESS;
    case PictureError::kTooLarge:
      return ERROR_FILE_TOO_LARGE;
    case PictureError::kNoMemory:
      return ERROR_NOT_ENOUGH_MEMORY;
    case PictureError::kDamaged:
      break;
  }
  // kDamaged, and any value outside the listed cases, ends here.
  return ERROR_INVALID_DATA;
}

LoadedPicture Refused(PictureError error) {
  return LoadedPicture{nullptr,
                       Win32ErrorOf(error == PictureError::kNone ? PictureError::kDamaged : error)};
}

LoadedPicture DecodePicture(TImageFileType type, std::span<const std::uint8_t> bytes) {
  switch (type) {
    case kBmpImage:
      return ReadBmp(bytes);
    case kMetafileImage:
      return ReadMetafile(bytes);
    case kPngImage:
      return DecodeToBitmap(DecodePng, bytes);
    case kGifImage:
      return DecodeToBitmap(DecodeGif, bytes);
    case kJpegImage:
      return DecodeToBitmap(DecodeJpeg, bytes);
    case kTiffImage:
      return DecodeToBitmap(ReadTiff, bytes);
    case kPcxImage:
      return DecodeToBitmap(ReadPcx, bytes);
    case kZipBitmapImage:
      return DecodeZipBitmap(bytes);
    case kSealFilePreview:
      return DecodePreview(bytes, SeekSealFilePreview);
    case kDocumentPreview:
      return DecodePreview(bytes, SeekDocumentPreview);
    // kUnknownImage, and any other kind without a decoder here, is refused as damaged.
    default:
      return Refused(PictureError::kDamaged);
  }
}

LoadedPicture ReadPngBlockAsBitmap(ByteStream& stream) {
  std::vector<std::uint8_t> png;
  if (!ReadPngBlock(stream, png)) return Refused(PictureError::kDamaged);
  return DecodeToBitmap(DecodePng, png);
}

LoadedPicture LoadPictureFile(const wchar_t* file_name) {
  const TImageFileType type = ImageTypeFromExtension(file_name);
  if (type == kUnknownImage) return Refused(PictureError::kDamaged);
  std::vector<std::uint8_t> bytes;
  // ERROR_FILE_TOO_LARGE beyond what a picture within the limit needs.
  const DWORD error = ReadWholeFile(file_name, kMaxPictureFileBytes, bytes);
  // A read failure keeps the file system's own code instead of a picture reason.
  if (error != ERROR_SUCCESS) return LoadedPicture{nullptr, error};
  if (bytes.empty()) return LoadedPicture{nullptr, ERROR_INVALID_DATA};  // an empty file
  return DecodePicture(type, bytes);
}

LoadedPicture LoadPictureStream(ByteStream& stream) {
  // The picture begins at position 0 whatever the stream's position was.
  std::uint8_t first[4] = {};
  // Seeking to 0 first makes detecting the kind independent of where the caller left the stream.
  if (stream.Seek(0) != 0 || stream.Read(first, 4) != 4) return Refused(PictureError::kDamaged);
  const TImageFileType type = ImageTypeFromFirstBytes(first);
  if (type == kUnknownImage) return Refused(PictureError::kDamaged);
  // The size is checked after the kind is known, so an unrecognised stream is reported as damaged
  // even when it is large; the check also comes before anything is read whole.
  if (stream.Size() > kMaxPictureFileBytes) return Refused(PictureError::kTooLarge);
  const auto bytes = ReadWholeStream(stream);
  if (!bytes) return Refused(PictureError::kDamaged);
  return DecodePicture(type, *bytes);
}

}  // namespace tessaroxa::imaging
