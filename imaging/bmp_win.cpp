/*
 * Turns a BMP file into a DIB section. ParseBmp checks the layout, and FillInfo copies the header
 * fields and either the colour table or the masks into DibInfo. CreateDIBSection then allocates
 * the pixels. Uncompressed bits are copied as they are. Run-length bits are expanded by
 * ExpandBmpRle into a section declared BI_RGB. OwnedGdi frees the bitmap on every failure path; it
 * is released to the caller only on success.
 */
#include "imaging/bmp_win.h"

#include <cstring>

#include "common/gdi_holders_win.h"
#include "imaging/bmp_layout.h"
#include "imaging/bmp_rle.h"
#include "imaging/dib_win.h"

namespace tessaroxa::imaging {

namespace {

void FillInfo(const BmpLayout& layout, std::span<const std::uint8_t> file, DibInfo& info) {
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = layout.width;
  info.header.biHeight = layout.height;
  info.header.biPlanes = 1;
  info.header.biBitCount = layout.bit_count;
  info.header.biCompression = layout.compression;
  info.header.biClrUsed = layout.colour_count;
  // With bit fields, the three masks occupy the first colour slots.
  if (layout.compression == BI_BITFIELDS) {
    std::memcpy(info.colours, layout.masks, sizeof(layout.masks));
    return;
  }
  const std::size_t entry = layout.core_header ? 3 : 4;
  for (std::uint32_t i = 0; i < layout.colour_count; ++i) {
    const std::uint8_t* c = file.data() + layout.colour_table_offset + entry * i;
    // The first three bytes are read the same way for 3-byte core entries and 4-byte entries; the
    // fourth byte is set to 0.
    info.colours[i] = {c[0], c[1], c[2], 0};
  }
}

}  // namespace

HBITMAP LoadBmp(std::span<const std::uint8_t> file, PictureError& error) {
  BmpLayout layout;
  if (const PictureResult parsed = ParseBmp(file, layout); !parsed) {
    error = parsed.error();
    return nullptr;
  }
  DibInfo info;
  FillInfo(layout, file, info);
  const bool run_length = layout.compression == BI_RLE8 || layout.compression == BI_RLE4;
  // The section is declared uncompressed so it can hold the expanded rows.
  if (run_length) info.header.biCompression = BI_RGB;
  void* bits = nullptr;
  OwnedGdi<HBITMAP> bitmap(
      CreateDIBSection(nullptr, info.get(), DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap || bits == nullptr) {
    error = PictureError::kNoMemory;
    return nullptr;
  }
  const auto source = file.subspan(layout.bits_offset, layout.bits_size);
  // Flushes pending GDI work before the section's bits are written directly.
  GdiFlush();
  if (!run_length) {
    // ParseBmp has already checked that the size (layout.bits_size) lies within the file.
    std::memcpy(bits, source.data(), source.size());
    return bitmap.release();
  }
  // The runs are expanded here rather than by the platform, so that their work stays
  // bounded by the rows; the section's rows run bottom-up, as the file's.
  DIBSECTION section{};
  GetObjectW(bitmap.get(), sizeof section, &section);
  const std::size_t stride = static_cast<std::size_t>(section.dsBm.bmWidthBytes);
  const std::span<std::uint8_t> rows(static_cast<std::uint8_t*>(bits),
                                     stride * static_cast<std::size_t>(layout.height));
  // Zeroing makes skipped pixels take index 0, as ExpandBmpRle expects.
  std::memset(rows.data(), 0, rows.size());
  if (const PictureResult expanded =
          ExpandBmpRle(source, layout.width, layout.height, layout.bit_count, rows, stride);
      !expanded) {
    error = expanded.error();
    return nullptr;
  }
  return bitmap.release();
}

}  // namespace tessaroxa::imaging
