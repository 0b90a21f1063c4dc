#include "imaging/picture_loader_win.h"

#include <algorithm>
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

using Decoder = bool (*)(std::span<const std::uint8_t>, Pixmap&, std::size_t);

HBITMAP DecodeToBitmap(Decoder decode, std::span<const std::uint8_t> bytes) {
  Pixmap picture;
  if (!decode(bytes, picture, kMaxPixmapBytes)) return nullptr;
  return PixmapToBitmap(picture);
}

HBITMAP DecodeZipBitmap(std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> png;
  if (!UnpackZipBitmap(bytes, png)) return nullptr;
  return DecodeToBitmap(DecodePng, png);
}

HBITMAP DecodePreview(std::span<const std::uint8_t> bytes, bool (*seek_preview)(ByteStream&)) {
  MemoryStream stream(bytes);
  if (!seek_preview(stream)) return nullptr;
  return ReadPngBlockAsBitmap(stream);
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const wchar_t* file_name) {
  HANDLE file = CreateFileW(file_name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<std::vector<std::uint8_t>> bytes;
  LARGE_INTEGER size{};
  if (GetFileSizeEx(file, &size) && size.QuadPart >= 0 && size.QuadPart <= kMaxPictureStreamBytes) {
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(size.QuadPart));
    std::size_t done = 0;
    while (done < buffer.size()) {
      DWORD moved = 0;
      const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(buffer.size() - done, 1u << 30));
      if (!ReadFile(file, buffer.data() + done, ask, &moved, nullptr) || moved == 0) break;
      done += moved;
    }
    if (done == buffer.size()) bytes = std::move(buffer);
  }
  CloseHandle(file);
  return bytes;
}

}  // namespace

HBITMAP DecodePicture(TImageFileType type, std::span<const std::uint8_t> bytes) {
  switch (type) {
    case kBmpImage:
      return LoadBmp(bytes);
    case kMetafileImage:
      return LoadMetafile(bytes);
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
      return nullptr;
  }
}

HBITMAP ReadPngBlockAsBitmap(ByteStream& stream) {
  std::vector<std::uint8_t> png;
  if (!ReadPngBlock(stream, png)) return nullptr;
  return DecodeToBitmap(DecodePng, png);
}

HBITMAP LoadPictureFile(const wchar_t* file_name) {
  const TImageFileType type = ImageTypeFromExtension(file_name);
  if (type == kUnknownImage) return nullptr;
  const auto bytes = ReadWholeFile(file_name);
  if (!bytes) return nullptr;
  return DecodePicture(type, *bytes);
}

HBITMAP LoadPictureStream(ByteStream& stream) {
  // The picture begins at position 0 whatever the stream's position was.
  std::uint8_t first[4] = {};
  if (stream.Seek(0) != 0 || stream.Read(first, 4) != 4) return nullptr;
  const TImageFileType type = ImageTypeFromFirstBytes(first);
  if (type == kUnknownImage) return nullptr;
  const auto bytes = ReadWholeStream(stream);
  if (!bytes) return nullptr;
  return DecodePicture(type, *bytes);
}

}  // namespace tessaroxa::imaging
