/*
 * Turns a host bitmap handle into a job picture. A 1-bit DIB section has its bits read with
 * GetDIBits; any other bitmap is blitted onto a new black-and-white DIB section, and that
 * section's rows are copied out. Both paths size and zero the picture through MakePicture before
 * any GDI work.
 */
#include "jobcompiler/job_bitmap_win.h"

#include <cstring>
#include <limits>

#include "common/gdi_holders_win.h"
#include "jobcompiler/band_buffer.h"

namespace tessaroxa::jobcompiler {
namespace {

// An empty picture of the size (a negative height counts by its amount), or nothing
// when it is refused.
std::optional<JobPicture> MakePicture(LONG width, LONG signed_height) {
  // Widened before negating, so the most negative LONG does not overflow; its amount then exceeds
  // int32 and is refused.
  const std::int64_t amount = signed_height < 0 ? -std::int64_t{signed_height} : signed_height;
  if (amount > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  const auto height = static_cast<std::int32_t>(amount);
  const std::optional<std::size_t> bytes = JobPictureBytes(width, height);
  if (!bytes) return std::nullopt;
  JobPicture picture;
  picture.Width = width;
  picture.Height = height;
  picture.Bits.assign(*bytes, 0);
  return picture;
}

// Copies rows of stride bytes, bottom row first into the picture.
void CopyRows(const std::uint8_t* bits, LONG stride, bool top_down, JobPicture& picture) {
  const std::size_t row_bytes = RowStride(picture.Width);
  for (std::int32_t row = 0; row < picture.Height; ++row) {
    // With top_down the source is read from its last row back, so the picture still starts with
    // the bottom row.
    const std::int32_t source = top_down ? picture.Height - 1 - row : row;
    std::memcpy(picture.Bits.data() + row_bytes * static_cast<std::size_t>(row),
                bits + static_cast<std::size_t>(stride) * static_cast<std::size_t>(source),
                row_bytes);
  }
}

// A BITMAPINFOHEADER followed by its two-entry colour table, the layout GDI reads as a BITMAPINFO
// for a 1-bit bitmap.
struct BlackAndWhiteInfo {
  BITMAPINFOHEADER header;
  RGBQUAD colors[2];
};

// The bits of a 1-bit DIB section as they are, bottom row first whichever way its rows
// are stored: the system copies them in the asked-for order.
std::optional<JobPicture> CopyMonochromeDib(HBITMAP bitmap, LONG width, LONG signed_height) {
  std::optional<JobPicture> picture = MakePicture(width, signed_height);
  if (!picture) return std::nullopt;
  BlackAndWhiteInfo info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = width;
  info.header.biHeight = picture->Height;
  info.header.biPlanes = 1;
  info.header.biBitCount = 1;
  info.header.biCompression = BI_RGB;
  const MemoryDC dc(nullptr);
  if (!dc) return std::nullopt;
  // Pending drawing into the bitmap is finished before its bits are copied.
  GdiFlush();
  const int rows =
      GetDIBits(dc.get(), bitmap, 0, static_cast<UINT>(picture->Height), picture->Bits.data(),
                reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
  if (rows != picture->Height) return std::nullopt;
  return picture;
}

// Draws the bitmap onto a bottom-up black-and-white DIB section and takes its bits.
std::optional<JobPicture> DrawInBlackAndWhite(HBITMAP bitmap, LONG width, LONG signed_height) {
  std::optional<JobPicture> picture = MakePicture(width, signed_height);
  if (!picture) return std::nullopt;
  const LONG height = picture->Height;
  BlackAndWhiteInfo info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = width;
  info.header.biHeight = height;
  info.header.biPlanes = 1;
  info.header.biBitCount = 1;
  info.header.biCompression = BI_RGB;
  // Entry 0 stays black from the zero fill and entry 1 is white, matching the job picture's 0
  // black and 1 white.
  info.colors[1] = RGBQUAD{255, 255, 255, 0};
  void* bits = nullptr;
  const OwnedGdi<HBITMAP> target(CreateDIBSection(
      nullptr, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!target || bits == nullptr) return std::nullopt;
  bool drawn = false;
  {
    const MemoryDC source_dc(nullptr);
    const MemoryDC target_dc(nullptr);
    if (source_dc && target_dc) {
      const DcSelection source_in(source_dc.get(), bitmap);
      const DcSelection target_in(target_dc.get(), target.get());
      // A monochrome source maps 0 to the text colour and 1 to the background.
      SetTextColor(target_dc.get(), RGB(0, 0, 0));
      SetBkColor(target_dc.get(), RGB(255, 255, 255));
      drawn = source_in.ok() && target_in.ok() &&
              BitBlt(target_dc.get(), 0, 0, width, height, source_dc.get(), 0, 0, SRCCOPY) != FALSE;
      GdiFlush();
    }
  }
  if (!drawn) return std::nullopt;
  // The target was made bottom-up with a positive height and its rows have the picture's stride,
  // so the rows copy straight across.
  CopyRows(static_cast<const std::uint8_t*>(bits), static_cast<LONG>(RowStride(width)), false,
           *picture);
  return picture;
}

}  // namespace

std::optional<JobPicture> ReadJobBitmap(HBITMAP bitmap) {
  if (bitmap == nullptr || GetObjectType(bitmap) != OBJ_BITMAP) return std::nullopt;
  DIBSECTION dib{};
  const int size = GetObjectW(bitmap, sizeof(dib), &dib);
  // GetObjectW fills a DIBSECTION only for a DIB section; another bitmap gives a shorter size and
  // takes the drawing path, as does a DIB section of any other bit depth.
  if (size == static_cast<int>(sizeof(DIBSECTION)) && dib.dsBm.bmBits != nullptr &&
      dib.dsBmih.biBitCount == 1) {
    // The header's height keeps its sign, so a top-down DIB passes a negative height on.
    if (dib.dsBm.bmWidth <= 0 || dib.dsBmih.biHeight == 0) return std::nullopt;
    return CopyMonochromeDib(bitmap, dib.dsBm.bmWidth, dib.dsBmih.biHeight);
  }
  BITMAP plain{};
  if (GetObjectW(bitmap, sizeof(plain), &plain) == 0) return std::nullopt;
  if (plain.bmWidth <= 0 || plain.bmHeight == 0) return std::nullopt;
  return DrawInBlackAndWhite(bitmap, plain.bmWidth, plain.bmHeight);
}

}  // namespace tessaroxa::jobcompiler
