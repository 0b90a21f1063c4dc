/*
 * Converts between GDI bitmaps and Pixmap pictures. CreateDibSection makes a zeroed DIB section
 * with a colour table built by FillHeader, and PixmapToBitmap fills one row by row in reverse
 * order. BitmapToPixmap reads a 1-bit DIB section straight from its bits through
 * ReadOneBitSection, and reads any other bitmap through GetDIBits into a top-down pixmap of 1, 4,
 * 8 or 24 bits. BitmapAsRgb24 then widens indexed results.
 */
#include "imaging/dib_win.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/dib_stride.h"
#include "common/gdi_holders_win.h"

namespace tessaroxa::imaging {

namespace {

void FillHeader(DibInfo& info, int width, int height, int bits_per_pixel,
                const std::vector<Rgb>& palette) {
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = width;
  info.header.biHeight = height;
  info.header.biPlanes = 1;
  info.header.biBitCount = static_cast<WORD>(bits_per_pixel);
  info.header.biCompression = BI_RGB;
  // Only indexed depths get a table, capped at 1 << bits entries: a 300-colour palette at 8 bits
  // gives biClrUsed 256, and an empty palette leaves it 0.
  if (bits_per_pixel <= 8) {
    const std::size_t count =
        std::min<std::size_t>(palette.size(), std::size_t{1} << bits_per_pixel);
    info.header.biClrUsed = static_cast<DWORD>(count);
    for (std::size_t i = 0; i < count; ++i) {
      info.colours[i] = {palette[i].b, palette[i].g, palette[i].r, 0};
    }
  }
}

// A 1-bit DIB section is read from its own bits: the platform's copy of a large one
// costs more than the work done on it. False when it is no such section or its
// colours cannot be read; the caller then copies through the platform.
bool ReadOneBitSection(HBITMAP bitmap, Pixmap& picture) {
  DIBSECTION section{};
  // GetObjectW fills the whole DIBSECTION only for a DIB section; a device-dependent bitmap
  // reports a smaller size and is refused here.
  if (GetObjectW(bitmap, sizeof section, &section) != sizeof section) return false;
  const BITMAP& b = section.dsBm;
  if (b.bmBitsPixel * b.bmPlanes != 1 || b.bmBits == nullptr || section.dsBmih.biCompression != BI_RGB ||
      b.bmWidth <= 0 || b.bmHeight <= 0) {
    return false;
  }
  RGBQUAD colours[2]{};
  UINT count = 0;
  {
    const MemoryDC memory(nullptr);
    const DcSelection bitmap_in(memory.get(), bitmap);
    if (bitmap_in.ok()) count = GetDIBColorTable(memory.get(), 0, 2, colours);
  }
  if (count != 2 ||
      !AllocatePixmap(picture, static_cast<std::uint64_t>(b.bmWidth), static_cast<std::uint64_t>(b.bmHeight), 1)) {
    return false;
  }
  const auto source_stride =
      static_cast<std::size_t>(DibRowStride(static_cast<std::uint64_t>(b.bmWidth), 1));
  // Copying the smaller of the two strides keeps each memcpy inside both the source row and the
  // pixmap row.
  const std::size_t bytes = std::min(source_stride, picture.stride);
  const auto* rows = static_cast<const std::uint8_t*>(b.bmBits);
  const bool bottom_up = section.dsBmih.biHeight > 0;
  // Finishes pending GDI drawing so the bits read below are current.
  GdiFlush();
  for (int y = 0; y < picture.height; ++y) {
    // A positive biHeight stores the bottom row first, so pixmap row 0 of a 10-row picture comes
    // from source row 9.
    const int source_row = bottom_up ? picture.height - 1 - y : y;
    std::memcpy(picture.Row(y), rows + source_stride * static_cast<std::size_t>(source_row), bytes);
  }
  for (const RGBQUAD& c : colours) picture.palette.push_back({c.rgbRed, c.rgbGreen, c.rgbBlue});
  return true;
}

}  // namespace

HBITMAP CreateDibSection(int width, int height, int bits_per_pixel, const std::vector<Rgb>& palette,
                         void** bits) {
  if (width <= 0 || height <= 0 || !IsPixmapDepth(bits_per_pixel)) return nullptr;
  const auto stride =
      static_cast<std::size_t>(DibRowStride(static_cast<std::uint64_t>(width), bits_per_pixel));
  // The bound is checked by division so that stride * height cannot overflow; the product stays at
  // or below kMaxPixmapBytes.
  if (stride == 0 || stride > kMaxPixmapBytes / static_cast<std::size_t>(height)) return nullptr;
  DibInfo info;
  FillHeader(info, width, height, bits_per_pixel, palette);
  void* pixels = nullptr;
  OwnedGdi<HBITMAP> bitmap(
      CreateDIBSection(nullptr, info.get(), DIB_RGB_COLORS, &pixels, nullptr, 0));
  if (!bitmap || pixels == nullptr) return nullptr;
  std::memset(pixels, 0, stride * static_cast<std::size_t>(height));
  if (bits != nullptr) *bits = pixels;
  // Ownership passes to the caller; on every earlier return OwnedGdi deletes the section.
  return bitmap.release();
}

HBITMAP PixmapToBitmap(const Pixmap& picture) {
  void* bits = nullptr;
  HBITMAP bitmap = CreateDibSection(picture.width, picture.height, picture.bits_per_pixel,
                                    picture.palette, &bits);
  if (bitmap == nullptr) return nullptr;
  GdiFlush();
  auto* rows = static_cast<std::uint8_t*>(bits);
  for (int y = 0; y < picture.height; ++y) {
    // DIB sections run bottom-up; Pixmap rows top-down, with the same stride.
    std::memcpy(rows + picture.stride * static_cast<std::size_t>(picture.height - 1 - y),
                picture.Row(y), picture.stride);
  }
  return bitmap;
}

bool BitmapToPixmap(HBITMAP bitmap, Pixmap& picture) {
  picture = Pixmap{};
  BITMAP description{};
  if (bitmap == nullptr || GetObjectType(bitmap) != OBJ_BITMAP ||
      GetObjectW(bitmap, sizeof(description), &description) == 0) {
    return false;
  }
  const int source_bits = description.bmBitsPixel * description.bmPlanes;
  if (source_bits == 1 && ReadOneBitSection(bitmap, picture)) return true;
  // ReadOneBitSection may have allocated before failing, so the picture is reset for the general
  // path.
  picture = Pixmap{};
  // Depths 16, 24 and 32 all become 24, so a 32-bit bitmap comes back as 24 bits with no colour
  // table.
  const int bits = source_bits == 1 || source_bits == 4 || source_bits == 8 ? source_bits : 24;
  if (!AllocatePixmap(picture, static_cast<std::uint64_t>(description.bmWidth),
                      static_cast<std::uint64_t>(description.bmHeight), bits)) {
    return false;
  }
  DibInfo info;
  // A negative height asks GetDIBits for top-down rows, so they land in pixmap order; the empty
  // palette lets the full table of 1 << bits entries be read back below.
  FillHeader(info, picture.width, -picture.height, bits, {});
  const MemoryDC dc(nullptr);
  if (!dc) return false;
  const int lines = GetDIBits(dc.get(), bitmap, 0, static_cast<UINT>(picture.height),
                              picture.pixels.data(), info.get(), DIB_RGB_COLORS);
  // A short read leaves no partial picture: the result is emptied.
  if (lines != picture.height) {
    picture = Pixmap{};
    return false;
  }
  if (bits <= 8) {
    const std::size_t count = std::size_t{1} << bits;
    for (std::size_t i = 0; i < count; ++i) {
      picture.palette.push_back(
          {info.colours[i].rgbRed, info.colours[i].rgbGreen, info.colours[i].rgbBlue});
    }
  }
  return true;
}

bool BitmapAsRgb24(HBITMAP bitmap, Pixmap& picture) {
  if (!BitmapToPixmap(bitmap, picture)) return false;
  if (picture.bits_per_pixel != 24) picture = ExpandToRgb24(picture);
  return !picture.pixels.empty();
}

}  // namespace tessaroxa::imaging
