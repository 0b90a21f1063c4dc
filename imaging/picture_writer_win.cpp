#include "imaging/picture_writer_win.h"

#include <string>
#include <vector>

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
  if (!keep_depth && picture.bits_per_pixel != 24) picture = ExpandToRgb24(picture);
  return !picture.pixels.empty();
}

bool Encode(const Pixmap& picture, TImageFileType type, std::int32_t dpi, bool white_transparent,
            std::vector<std::uint8_t>& file) {
  switch (type) {
    case kBmpImage:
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
      return WriteTiff(picture, dpi > 0 ? static_cast<std::uint32_t>(dpi) : 0, true, file);
    case kPcxImage:
      return WritePcx(picture, static_cast<std::uint16_t>(dpi), file);
    default:
      return false;
  }
}

std::wstring FolderOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? L"." : path.substr(0, slash + 1);
}

bool WriteWholeFile(const std::wstring& path, const std::vector<std::uint8_t>& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok =
      bytes.size() <= MAXDWORD &&
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != FALSE &&
      written == bytes.size();
  return CloseHandle(file) != FALSE && ok;
}

// Writes the bytes beside the target and renames them over it.
bool ReplaceFile(const std::wstring& target, const std::vector<std::uint8_t>& bytes) {
  wchar_t temporary[MAX_PATH];
  if (GetTempFileNameW(FolderOf(target).c_str(), L"pxv", 0, temporary) == 0) return false;
  if (!WriteWholeFile(temporary, bytes) ||
      MoveFileExW(temporary, target.c_str(), MOVEFILE_REPLACE_EXISTING) == FALSE) {
    DeleteFileW(temporary);
    return false;
  }
  return true;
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
  if (!HasPictureWriter(type) || !CopyPixels(bitmap, type == kBmpImage, picture) ||
      !Encode(picture, type, dpi, white_transparent, file)) {
    return false;
  }
  return stream.Seek(0) == 0 && stream.Write(file.data(), file.size()) == file.size();
}

bool WritePictureFile(const wchar_t* file_name, HBITMAP bitmap, std::int32_t dpi,
                      bool white_transparent) {
  const TImageFileType type = ImageTypeFromExtension(file_name);
  if (!HasPictureWriter(type)) return false;
  MemoryStream stream;
  return WritePicture(bitmap, type, dpi, white_transparent, stream) &&
         ReplaceFile(file_name, stream.bytes());
}

bool CorrectMetafileFileResolution(const wchar_t* file_name, std::int32_t dpi) {
  HANDLE file = CreateFileW(file_name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  std::vector<std::uint8_t> header(kMetafileHeaderBytes);
  DWORD count = 0;
  bool ok = ReadFile(file, header.data(), static_cast<DWORD>(header.size()), &count, nullptr) &&
            count == header.size() && CorrectMetafileResolution(header, dpi);
  // The whole header is written back; only the frame and device size have changed.
  ok = ok && SetFilePointer(file, 0, nullptr, FILE_BEGIN) == 0 &&
       WriteFile(file, header.data(), static_cast<DWORD>(header.size()), &count, nullptr) &&
       count == header.size();
  return CloseHandle(file) != FALSE && ok;
}

}  // namespace tessaroxa::imaging
