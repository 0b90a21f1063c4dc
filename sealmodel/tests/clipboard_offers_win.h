// Pictures put on the clipboard as another program puts them: one form each, the
// clipboard closed again at once. Shared by the page's paste tests and the paste
// through the running program.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace tessaroxa::sealmodel::test_support {

inline void OfferOnClipboard(UINT format, HANDLE data) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(format, data);
  CloseClipboard();
}

// A packed DIB of width x height at `bits` per pixel with a grey table and zero rows,
// in a movable block as the clipboard takes it; `rows` false leaves the rows out.
inline HGLOBAL PackedDib(LONG width, LONG height, WORD bits, bool rows = true) {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = bits;
  const std::size_t colours = bits <= 8 ? std::size_t{1} << bits : 0;
  const std::size_t stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
  const std::size_t size = sizeof header + colours * 4 +
                           (rows ? stride * static_cast<std::size_t>(std::abs(height)) : 0);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  auto* bytes = static_cast<std::uint8_t*>(GlobalLock(memory));
  std::memcpy(bytes, &header, sizeof header);
  for (std::size_t i = 0; i < colours; ++i)
    std::memset(bytes + sizeof header + i * 4, static_cast<int>(i * 255 / (colours - 1)), 3);
  GlobalUnlock(memory);
  return memory;
}

}  // namespace tessaroxa::sealmodel::test_support
