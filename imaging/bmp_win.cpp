#include "imaging/bmp_win.h"

#include <cstring>

#include "imaging/bmp_layout.h"

namespace tessaroxa::imaging {

namespace {

struct DibInfo {
  BITMAPINFOHEADER header{};
  RGBQUAD colours[256]{};
  BITMAPINFO* get() { return reinterpret_cast<BITMAPINFO*>(this); }
};

void FillInfo(const BmpLayout& layout, std::span<const std::uint8_t> file, DibInfo& info) {
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = layout.width;
  info.header.biHeight = layout.height;
  info.header.biPlanes = 1;
  info.header.biBitCount = layout.bit_count;
  info.header.biCompression = layout.compression;
  info.header.biClrUsed = layout.colour_count;
  if (layout.compression == BI_BITFIELDS) {
    std::memcpy(info.colours, layout.masks, sizeof(layout.masks));
    return;
  }
  const std::size_t entry = layout.core_header ? 3 : 4;
  for (std::uint32_t i = 0; i < layout.colour_count; ++i) {
    const std::uint8_t* c = file.data() + layout.colour_table_offset + entry * i;
    info.colours[i] = {c[0], c[1], c[2], 0};
  }
}

}  // namespace

HBITMAP LoadBmp(std::span<const std::uint8_t> file) {
  BmpLayout layout;
  if (!ParseBmp(file, layout)) return nullptr;
  DibInfo info;
  FillInfo(layout, file, info);
  const bool run_length = layout.compression == BI_RLE8 || layout.compression == BI_RLE4;
  DibInfo section_info = info;
  if (run_length) section_info.header.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, section_info.get(), DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr || bits == nullptr) {
    if (bitmap != nullptr) DeleteObject(bitmap);
    return nullptr;
  }
  const std::uint8_t* source = file.data() + layout.bits_offset;
  if (!run_length) {
    GdiFlush();
    std::memcpy(bits, source, layout.bits_size);
    return bitmap;
  }
  // GDI expands the runs into the section; the runs cannot write past its rows.
  info.header.biSizeImage = static_cast<DWORD>(layout.bits_size);
  HDC dc = CreateCompatibleDC(nullptr);
  const int lines = dc != nullptr ? SetDIBits(dc, bitmap, 0, static_cast<UINT>(layout.height),
                                              source, info.get(), DIB_RGB_COLORS)
                                  : 0;
  if (dc != nullptr) DeleteDC(dc);
  if (lines == 0) {
    DeleteObject(bitmap);
    return nullptr;
  }
  return bitmap;
}

}  // namespace tessaroxa::imaging
