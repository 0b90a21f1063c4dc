// The filter text and bitmap helper exports.
#include <algorithm>
#include <string>

#include "common/export_guard.h"
#include "imaging/dib_win.h"
#include "imaging/image_file_types.h"
#include "imaging/pixvane.h"

namespace {

// Every caller passes a buffer of this many characters.
constexpr std::size_t kFilterBufferChars = 1024;

}  // namespace

// Copies the filter text into the caller's buffer, cut to kFilterBufferChars - 1 characters plus a
// terminator, and returns the buffer. A null buffer returns null. When the guarded work does not
// report success, the buffer holds an empty string.
extern "C" wchar_t* WINAPI GetImageFileFilter(int type_mask, wchar_t* buffer) {
  if (buffer == nullptr) return nullptr;
  const bool copied = tessaroxa::Guarded([&] {
    const std::wstring filter = tessaroxa::imaging::ImageFileFilter(type_mask);
    // Example: a 1500-character filter copies 1023 characters and puts the terminator at index
    // 1023.
    const std::size_t length = std::min(filter.size(), kFilterBufferChars - 1);
    std::copy_n(filter.begin(), length, buffer);
    buffer[length] = L'\0';
    return true;
  });
  if (!copied) buffer[0] = L'\0';
  return buffer;
}

extern "C" HBITMAP WINAPI Create24BitDIBitmap(int width, int height) {
  return tessaroxa::Guarded(
      [&] { return tessaroxa::imaging::CreateDibSection(width, height, 24, {}); });
}

extern "C" HBITMAP WINAPI Create1BitDIBitmap(int width, int height) {
  return tessaroxa::Guarded([&] {
    // Palette index 0 is black and index 1 is white.
    return tessaroxa::imaging::CreateDibSection(width, height, 1, {{0, 0, 0}, {255, 255, 255}});
  });
}

extern "C" bool WINAPI Monochrome(HBITMAP bitmap) {
  BITMAP description{};
  if (bitmap == nullptr || GetObjectType(bitmap) != OBJ_BITMAP ||
      GetObjectW(bitmap, sizeof(description), &description) == 0) {
    return false;
  }
  // True only for a single plane at one bit a pixel. A null handle, a handle that is not a bitmap,
  // or a failed query gives false.
  return description.bmPlanes == 1 && description.bmBitsPixel == 1;
}
