// Stretching bitmaps onto screens and printers, with a transparent colour.
#include <cstdint>
#include <vector>

#include "common/dib_stride.h"
#include "common/export_guard.h"
#include "common/gdi_holders_win.h"
#include "ctlpaint/gdi_scope_win.h"
#include "ctlpaint/paintvane.h"
#include "imaging/pixvane.h"

using tessaroxa::DcColors;
using tessaroxa::OwnedGdi;
using tessaroxa::WindowDC;
using tessaroxa::ctlpaint::MemoryDc;

namespace {

// dest AND NOT source: clears the destination where the source is white.
constexpr DWORD kRopDSna = 0x00220326;

bool IsBitmap(HBITMAP bitmap, BITMAP* description) {
  return bitmap != nullptr && GetObjectType(bitmap) == OBJ_BITMAP &&
         GetObjectW(bitmap, sizeof(*description), description) != 0 && description->bmWidth > 0 &&
         description->bmHeight > 0;
}

bool ArgumentsUsable(HDC dc, HBITMAP bitmap, int width, int height, BITMAP* description) {
  return dc != nullptr && width > 0 && height > 0 && IsBitmap(bitmap, description);
}

// Copies the whole bitmap to (x, y, width, height) of `dc` as device-independent
// bits, so that printer drivers get pixels rather than a screen bitmap.
bool TransferDeviceIndependent(HDC dc, HBITMAP bitmap, int x, int y, int width, int height,
                               DWORD rop) {
  BITMAP description{};
  if (!IsBitmap(bitmap, &description)) return false;
  const int bits = description.bmBitsPixel * description.bmPlanes;
  const int colours = bits <= 8 ? 1 << bits : 0;
  // The header, a colour table for the palette formats, and room for the three
  // masks that GetDIBits may add for bit-field formats.
  std::vector<std::uint8_t> info_bytes(sizeof(BITMAPINFOHEADER) +
                                       sizeof(RGBQUAD) * static_cast<std::size_t>(colours + 3));
  auto* info = reinterpret_cast<BITMAPINFO*>(info_bytes.data());
  info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info->bmiHeader.biWidth = description.bmWidth;
  info->bmiHeader.biHeight = description.bmHeight;
  info->bmiHeader.biPlanes = 1;
  info->bmiHeader.biBitCount = static_cast<WORD>(bits);
  info->bmiHeader.biCompression = BI_RGB;
  const auto stride = static_cast<std::size_t>(
      tessaroxa::DibRowStride(static_cast<std::uint64_t>(description.bmWidth), bits));
  std::vector<std::uint8_t> pixels(stride * static_cast<std::size_t>(description.bmHeight));
  const WindowDC screen;
  const int lines = GetDIBits(screen.get(), bitmap, 0, static_cast<UINT>(description.bmHeight),
                              pixels.data(), info, DIB_RGB_COLORS);
  if (lines == 0) return false;
  return StretchDIBits(dc, x, y, width, height, 0, 0, description.bmWidth, description.bmHeight,
                       pixels.data(), info, DIB_RGB_COLORS, rop) != 0;
}

// The destination colours under which a monochrome mask combines as intended: its
// white bits keep the destination (AND with white), its black ones clear it.
DcColors MaskColours(HDC dc) { return DcColors(dc, RGB(255, 255, 255), RGB(0, 0, 0)); }

// Steps 1 to 3 of the transparent stretch: the work bitmap holds the picture at the
// target size with its transparent pixels black, the mask is white exactly there.
struct TransparentParts {
  HBITMAP work = nullptr;
  HBITMAP mask = nullptr;
};

TransparentParts PrepareTransparent(HDC dc, HBITMAP bitmap, const BITMAP& description, int width,
                                    int height, bool monochrome, bool for_printer,
                                    COLORREF transparent_color, int stretch_mode) {
  TransparentParts parts;
  if (monochrome) {
    parts.work = Create1BitDIBitmap(width, height);
  } else if (!for_printer) {
    parts.work = CreateCompatibleBitmap(dc, width, height);
  }
  if (parts.work == nullptr) parts.work = Create24BitDIBitmap(width, height);
  parts.mask = CreateBitmap(width, height, 1, 1, nullptr);
  if (parts.work == nullptr || parts.mask == nullptr) return parts;

  MemoryDc source(dc, bitmap);
  MemoryDc work(dc, parts.work);
  MemoryDc mask(dc, parts.mask);
  if (!source.ok() || !work.ok() || !mask.ok()) return parts;
  POINT origin{};
  SetStretchBltMode(work.dc(), stretch_mode);
  // HALFTONE moves the brush origin; the caller's stays where it was.
  SetBrushOrgEx(work.dc(), 0, 0, &origin);
  StretchBlt(work.dc(), 0, 0, width, height, source.dc(), 0, 0, description.bmWidth,
             description.bmHeight, SRCCOPY);
  SetBrushOrgEx(work.dc(), origin.x, origin.y, nullptr);

  // Colour to monochrome: pixels of the background colour become white.
  SetBkColor(work.dc(), transparent_color);
  BitBlt(mask.dc(), 0, 0, width, height, work.dc(), 0, 0, SRCCOPY);
  if (monochrome && (transparent_color & 0xFFFFFF) == 0) {
    // A 1-bit work bitmap copies bit for bit: for black as the transparent colour the
    // mask is the inverse of the picture.
    BitBlt(mask.dc(), 0, 0, width, height, work.dc(), 0, 0, NOTSRCCOPY);
  }
  SetBkColor(work.dc(), RGB(255, 255, 255));
  SetTextColor(work.dc(), RGB(0, 0, 0));
  BitBlt(work.dc(), 0, 0, width, height, mask.dc(), 0, 0, kRopDSna);
  return parts;
}

bool CombineOnScreen(HDC dc, int x, int y, int width, int height, const TransparentParts& parts) {
  MemoryDc work(dc, parts.work);
  MemoryDc mask(dc, parts.mask);
  if (!work.ok() || !mask.ok()) return false;
  const DcColors colours = MaskColours(dc);
  return BitBlt(dc, x, y, width, height, mask.dc(), 0, 0, SRCAND) &&
         BitBlt(dc, x, y, width, height, work.dc(), 0, 0, SRCPAINT);
}

bool CombineOnPrinter(HDC dc, int x, int y, int width, int height, const TransparentParts& parts) {
  const DcColors colours = MaskColours(dc);
  const int previous_mode = SetStretchBltMode(dc, COLORONCOLOR);
  const bool done = TransferDeviceIndependent(dc, parts.mask, x, y, width, height, SRCAND) &&
                    TransferDeviceIndependent(dc, parts.work, x, y, width, height, SRCPAINT);
  if (previous_mode != 0) SetStretchBltMode(dc, previous_mode);
  return done;
}

bool TransparentStretch(HDC dc, HBITMAP bitmap, const BITMAP& description, int x, int y, int width,
                        int height, bool monochrome, bool for_printer, COLORREF transparent_color,
                        int stretch_mode) {
  const TransparentParts parts =
      PrepareTransparent(dc, bitmap, description, width, height, monochrome, for_printer,
                         transparent_color, stretch_mode);
  OwnedGdi<HBITMAP> work(parts.work);
  OwnedGdi<HBITMAP> mask(parts.mask);
  if (parts.work == nullptr || parts.mask == nullptr) return false;
  return for_printer ? CombineOnPrinter(dc, x, y, width, height, parts)
                     : CombineOnScreen(dc, x, y, width, height, parts);
}

}  // namespace

extern "C" HBITMAP WINAPI CreateCompatibleScreenBitmap(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  const WindowDC screen;
  const HBITMAP bitmap = CreateCompatibleBitmap(screen.get(), width, height);
  return bitmap;
}

extern "C" BOOL WINAPI StretchPrint(HDC dc, HBITMAP bitmap, int x, int y, int width, int height,
                                    bool transparent, bool monochrome, COLORREF transparent_color,
                                    int stretch_mode) {
  BITMAP description{};
  if (!ArgumentsUsable(dc, bitmap, width, height, &description)) return FALSE;
  return tessaroxa::Guarded([&]() -> BOOL {
    if (transparent) {
      return TransparentStretch(dc, bitmap, description, x, y, width, height, monochrome, true,
                                transparent_color, stretch_mode);
    }
    const int previous_mode = SetStretchBltMode(dc, stretch_mode);
    const bool done = TransferDeviceIndependent(dc, bitmap, x, y, width, height, SRCCOPY);
    if (previous_mode != 0) SetStretchBltMode(dc, previous_mode);
    return done;
  });
}

extern "C" BOOL WINAPI StretchDraw(HDC dc, HBITMAP bitmap, int x, int y, int width, int height,
                                   bool transparent, bool monochrome, COLORREF transparent_color,
                                   int stretch_mode) {
  BITMAP description{};
  if (!ArgumentsUsable(dc, bitmap, width, height, &description)) return FALSE;
  return tessaroxa::Guarded([&]() -> BOOL {
    if (!transparent) {
      MemoryDc source(dc, bitmap);
      if (!source.ok()) return FALSE;
      const int previous_mode = SetStretchBltMode(dc, stretch_mode);
      const bool done = StretchBlt(dc, x, y, width, height, source.dc(), 0, 0, description.bmWidth,
                                   description.bmHeight, SRCCOPY) != 0;
      if (previous_mode != 0) SetStretchBltMode(dc, previous_mode);
      return done;
    }
    // Drawn off screen over a copy of the destination, then copied back in one go,
    // so the screen never shows the masked intermediate.
    OwnedGdi<HBITMAP> area(CreateCompatibleBitmap(dc, width, height));
    if (area.get() == nullptr) return FALSE;
    MemoryDc canvas(dc, area.get());
    if (!canvas.ok()) return FALSE;
    BitBlt(canvas.dc(), 0, 0, width, height, dc, x, y, SRCCOPY);
    if (!TransparentStretch(canvas.dc(), bitmap, description, 0, 0, width, height, monochrome,
                            false, transparent_color, stretch_mode)) {
      return FALSE;
    }
    return BitBlt(dc, x, y, width, height, canvas.dc(), 0, 0, SRCCOPY);
  });
}

extern "C" BOOL WINAPI DrawBitmapEx(HDC dc, HBITMAP bitmap, DWORD rop) {
  BITMAP description{};
  if (dc == nullptr || !IsBitmap(bitmap, &description)) return FALSE;
  MemoryDc source(dc, bitmap);
  if (!source.ok()) return FALSE;
  return BitBlt(dc, 0, 0, description.bmWidth, description.bmHeight, source.dc(), 0, 0, rop);
}
