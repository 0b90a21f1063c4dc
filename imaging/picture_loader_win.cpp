#include "imaging/picture_loader_win.h"

#include <algorithm>
#include <new>
#include <optional>
#include <vector>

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
  if (bitmap == nullptr) return Refused(PictureError::kNoMemory);
  return LoadedPicture{bitmap, ERROR_SUCCESS};
}

LoadedPicture DecodeToBitmap(Decoder decode, std::span<const std::uint8_t> bytes) {
  Pixmap picture;
  if (const PictureResult decoded = decode(bytes, picture, kMaxPictureBytes); !decoded)
    return Refused(decoded.error());
  return Loaded(PixmapToBitmap(picture));
}

LoadedPicture DecodeZipBitmap(std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> png;
  if (!UnpackZipBitmap(bytes, png)) return Refused(PictureError::kDamaged);
  return DecodeToBitmap(DecodePng, png);
}

LoadedPicture DecodePreview(std::span<const std::uint8_t> bytes,
                            bool (*seek_preview)(ByteStream&)) {
  MemoryStream stream(bytes);
  if (!seek_preview(stream)) return Refused(PictureError::kDamaged);
  return ReadPngBlockAsBitmap(stream);
}

LoadedPicture ReadBmp(std::span<const std::uint8_t> bytes) {
  PictureError error = PictureError::kNone;
  HBITMAP bitmap = LoadBmp(bytes, error);
  return bitmap != nullptr ? LoadedPicture{bitmap, ERROR_SUCCESS} : Refused(error);
}

LoadedPicture ReadMetafile(std::span<const std::uint8_t> bytes) {
  PictureError error = PictureError::kNone;
  HBITMAP bitmap = LoadMetafile(bytes, error);
  return bitmap != nullptr ? LoadedPicture{bitmap, ERROR_SUCCESS} : Refused(error);
}

// The whole file, or the reason it could not be read: the file system's error, or
// ERROR_FILE_TOO_LARGE beyond what a picture within the limit needs.
std::vector<std::uint8_t> ReadWholeFile(const wchar_t* file_name, DWORD& error) {
  std::vector<std::uint8_t> bytes;
  HANDLE file = CreateFileW(file_name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = GetLastError();
    return bytes;
  }
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file, &size) || size.QuadPart < 0) {
    error = GetLastError();
  } else if (size.QuadPart > kMaxPictureFileBytes) {
    error = ERROR_FILE_TOO_LARGE;
  } else {
    bytes.resize(static_cast<std::size_t>(size.QuadPart));
    std::size_t done = 0;
    while (done < bytes.size()) {
      DWORD moved = 0;
      const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
      if (!ReadFile(file, bytes.data() + done, ask, &moved, nullptr)) {
        error = GetLastError();
        break;
      }
      if (moved == 0) {
        error = ERROR_HANDLE_EOF;
        break;
      }
      done += moved;
    }
    if (done != bytes.size()) bytes.clear();
  }
  CloseHandle(file);
  if (error == ERROR_SUCCESS && bytes.empty()) error = ERROR_INVALID_DATA;  // an empty file
  return bytes;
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
  DWORD error = ERROR_SUCCESS;
  const std::vector<std::uint8_t> bytes = ReadWholeFile(file_name, error);
  if (error != ERROR_SUCCESS) return LoadedPicture{nullptr, error};
  return DecodePicture(type, bytes);
}

LoadedPicture LoadPictureStream(ByteStream& stream) {
  // The picture begins at position 0 whatever the stream's position was.
  std::uint8_t first[4] = {};
  if (stream.Seek(0) != 0 || stream.Read(first, 4) != 4) return Refused(PictureError::kDamaged);
  const TImageFileType type = ImageTypeFromFirstBytes(first);
  if (type == kUnknownImage) return Refused(PictureError::kDamaged);
  if (stream.Size() > kMaxPictureFileBytes) return Refused(PictureError::kTooLarge);
  const auto bytes = ReadWholeStream(stream);
  if (!bytes) return Refused(PictureError::kDamaged);
  return DecodePicture(type, *bytes);
}

}  // namespace tessaroxa::imaging
