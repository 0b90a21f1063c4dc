// The loading and PngBlock exports: each catches everything and answers 0, leaving
// the reason of a refusal in the thread's last error.
#include "common/export_guard.h"
#include "imaging/dib_win.h"
#include "imaging/memory_stream.h"
#include "imaging/picture_loader_win.h"
#include "imaging/pixvane.h"
#include "imaging/png_codec.h"
#include "imaging/stream_bytes.h"

using tessaroxa::imaging::ByteStream;

// A null name is refused with ERROR_INVALID_PARAMETER before any file is touched; AnswerLoad
// receives a LoadedPicture pairing the bitmap with an error code.
extern "C" HBITMAP WINAPI ImageLoadFromFile(const wchar_t* file_name) {
  using namespace tessaroxa::imaging;
  return AnswerLoad([&]() -> LoadedPicture {
    if (file_name == nullptr) return LoadedPicture{nullptr, ERROR_INVALID_PARAMETER};
    return LoadPictureFile(file_name);
  });
}

extern "C" HBITMAP WINAPI ImageLoadFromStream(ByteStream* stream) {
  using namespace tessaroxa::imaging;
  return AnswerLoad([&]() -> LoadedPicture {
    if (stream == nullptr) return LoadedPicture{nullptr, ERROR_INVALID_PARAMETER};
    return LoadPictureStream(*stream);
  });
}

// count is an int, so zero and negative counts are refused; the MemoryStream copies the bytes, so
// the buffer is not used after the call.
extern "C" HBITMAP WINAPI ImageLoadFromBuffer(const void* buffer, int count) {
  using namespace tessaroxa::imaging;
  return AnswerLoad([&]() -> LoadedPicture {
    if (buffer == nullptr || count <= 0) return LoadedPicture{nullptr, ERROR_INVALID_PARAMETER};
    MemoryStream stream(std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(buffer),
                                                      static_cast<std::size_t>(count)));
    return LoadPictureStream(stream);
  });
}

extern "C" HBITMAP WINAPI LoadBitmapFromResource(HMODULE module, const wchar_t* name) {
  using namespace tessaroxa::imaging;
  return AnswerLoad([&]() -> LoadedPicture {
    if (name == nullptr) return LoadedPicture{nullptr, ERROR_INVALID_PARAMETER};
    HRSRC resource = FindResourceW(module, name, MAKEINTRESOURCEW(10));  // RT_RCDATA
    // The lookup's own failure code is passed on unchanged.
    if (resource == nullptr) return LoadedPicture{nullptr, GetLastError()};
    HGLOBAL loaded = LoadResource(module, resource);
    const DWORD size = SizeofResource(module, resource);
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    // A resource that cannot be loaded, locked or is empty is reported as damaged data.
    if (bytes == nullptr || size == 0) return Refused(PictureError::kDamaged);
    MemoryStream stream(
        std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(bytes), size));
    return LoadPictureStream(stream);
  });
}

// Writes a block of a 4-byte little-endian length followed by the PNG bytes: the length is first
// written as 0, then patched once the written count is known.
extern "C" int WINAPI SaveBitmapToStreamAsPNG(HBITMAP bitmap, ByteStream* stream) {
  return tessaroxa::Guarded([&]() -> int {
    using namespace tessaroxa::imaging;
    if (stream == nullptr) return 0;
    Pixmap picture;
    std::vector<std::uint8_t> png;
    if (!BitmapToPixmap(bitmap, picture) || !EncodePng(picture, png)) return 0;
    const std::int64_t start = stream->Position();
    if (!WriteU32Le(*stream, 0) || stream->Write(png.data(), png.size()) != png.size()) return 0;
    const std::int64_t end = stream->Position();
    // The count leaves out the 4-byte length itself: a 1000-byte PNG written from start s ends at
    // s + 1004 and gives 1000.
    const auto count = static_cast<std::uint32_t>(end - start - 4);
    stream->Seek(start);
    const bool patched = WriteU32Le(*stream, count);
    // The stream is left after the block, where the next write belongs.
    stream->Seek(end);
    return patched ? static_cast<int>(count) : 0;
  });
}

extern "C" HBITMAP WINAPI ReadPNGFromStreamAsBitmap(ByteStream* stream) {
  using namespace tessaroxa::imaging;
  return AnswerLoad([&]() -> LoadedPicture {
    if (stream == nullptr) return LoadedPicture{nullptr, ERROR_INVALID_PARAMETER};
    return ReadPngBlockAsBitmap(*stream);
  });
}
