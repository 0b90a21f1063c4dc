// The decoders behind the loading exports, chosen by picture kind.
#pragma once

#include <windows.h>

#include <cstdint>
#include <new>
#include <span>

#include "common/export_guard.h"
#include "imaging/byte_stream.h"
#include "imaging/image_file_types.h"
#include "imaging/picture_limit.h"

namespace tessaroxa::imaging {

// A loaded picture, or the Win32 error code of why there is none.
struct LoadedPicture {
  HBITMAP bitmap = nullptr;
  DWORD error = ERROR_SUCCESS;
};

// The Win32 error code of a reason: ERROR_FILE_TOO_LARGE, ERROR_INVALID_DATA,
// ERROR_NOT_ENOUGH_MEMORY.
DWORD Win32ErrorOf(PictureError error);
LoadedPicture Refused(PictureError error);

// Runs a load, turning what it throws into a refusal; then leaves the reason of a
// failure in the thread's last error as the very last step. Returns the bitmap or 0.
template <typename Load>
HBITMAP AnswerLoad(Load load) noexcept {
  LoadedPicture result = Guarded(
      [&]() -> LoadedPicture {
        try {
          return load();
        } catch (const std::bad_alloc&) {
          return Refused(PictureError::kNoMemory);
        }
      },
      Refused(PictureError::kDamaged));
  if (result.bitmap == nullptr && result.error == ERROR_SUCCESS) result.error = ERROR_INVALID_DATA;
  SetLastError(result.error);
  return result.bitmap;
}

// Decodes the whole bytes of a file or stream as a picture of the given kind;
// refused (kDamaged) for kUnknownImage.
LoadedPicture DecodePicture(TImageFileType type, std::span<const std::uint8_t> bytes);

// Decodes the PNG of a PngBlock at the stream's position by the PNG rule.
LoadedPicture ReadPngBlockAsBitmap(ByteStream& stream);

// A file that cannot be read is refused with the file system's error.
LoadedPicture LoadPictureFile(const wchar_t* file_name);
LoadedPicture LoadPictureStream(ByteStream& stream);

}  // namespace tessaroxa::imaging
