/*
 * Wraps the picture library and the engine's CopyImage export in small helpers: loading a file
 * while keeping the error code, turning bitmaps into the PNG bytes of a PngBlock and back, and
 * reading a bitmap's pixel size. The two PNG helpers convert between framings. The library's
 * stream puts a 4-byte byte count before the PNG, while the PngBlock bytes passed here are the PNG
 * alone.
 */
#include "sealmodel/pictures_win.h"

#include "imaging/memory_stream.h"
#include "imaging/pixvane.h"

namespace tessaroxa::sealmodel {

LoadedPicture LoadPictureFile(const std::wstring& file_name) {
  LoadedPicture picture;
  picture.bitmap = ImageLoadFromFile(file_name.c_str());
  // GetLastError is read straight after the failed load, before any other call can overwrite the
  // code.
  if (picture.bitmap == nullptr) picture.error = GetLastError();
  return picture;
}

HBITMAP LoadPictureBitmap(const std::wstring& file_name) {
  return LoadPictureFile(file_name).bitmap;
}

std::optional<Bytes> EncodePngBlock(HBITMAP bitmap) {
  if (bitmap == nullptr) return std::nullopt;
  imaging::MemoryStream stream;
  const int length = SaveBitmapToStreamAsPNG(bitmap, &stream);
  const auto& bytes = stream.bytes();
  // A result is kept only when the count is positive and the stream holds exactly the 4 prefix
  // bytes plus that count; for example, a length of 1000 needs 1004 bytes.
  if (length <= 0 || bytes.size() != static_cast<std::size_t>(length) + 4) return std::nullopt;
  return Bytes(bytes.begin() + 4, bytes.end());
}

HBITMAP DecodePngBlock(const Bytes& png) {
  Bytes block;
  // Rebuilds the library's framing, so a PNG of 500 bytes becomes a 504-byte stream.
  AppendU32Le(block, static_cast<std::uint32_t>(png.size()));
  block.insert(block.end(), png.begin(), png.end());
  imaging::MemoryStream stream(std::move(block));
  return ReadPNGFromStreamAsBitmap(&stream);
}

HBITMAP EngineCopyImage(HBITMAP bitmap, int bkColor, bool invert, bool mono) {
  using Function = HBITMAP(WINAPI*)(HBITMAP, int, bool, bool);
  // The export is looked up by name in the engine module once per process. When the module or the
  // export is missing, every call returns nullptr.
  static const auto function = reinterpret_cast<Function>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"Shapecore.dll"), "CopyImage")));
  return function != nullptr ? function(bitmap, bkColor, invert, mono) : nullptr;
}

SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP info{};
  // A null handle, or one GetObjectW cannot describe, gives a size of zero by zero.
  if (bitmap == nullptr || GetObjectW(bitmap, sizeof(info), &info) == 0) return SIZE{0, 0};
  return SIZE{info.bmWidth, info.bmHeight};
}

}  // namespace tessaroxa::sealmodel
