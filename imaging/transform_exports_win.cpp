// The bitmap transform exports of Pixvane. Each says whether it takes its input
// over; nothing throws out of them.
#include <windows.h>

#include <random>

#include "common/export_guard.h"
#include "common/gdi_holders_win.h"
#include "imaging/bitmap_transform.h"
#include "imaging/dib_win.h"
#include "imaging/fingerprint_transform.h"
#include "imaging/pixvane.h"
#include "imaging/transform_steps_win.h"

using namespace tessaroxa::imaging;

namespace {

// A device-dependent bitmap reports a BITMAP, smaller than a DIBSECTION, so only a DIB section
// whose bits per pixel times planes is 1 passes.
bool IsOneBitDibSection(HBITMAP bitmap) {
  DIBSECTION section{};
  return bitmap != nullptr && GetObjectType(bitmap) == OBJ_BITMAP &&
         GetObjectW(bitmap, sizeof section, &section) == sizeof section &&
         section.dsBm.bmBitsPixel * section.dsBm.bmPlanes == 1;
}

// Runs a transform that takes its input over: the input is deleted whatever happens.
template <typename Body>
HBITMAP TakingOver(HBITMAP bitmap, Body body) {
  // The input is deleted unless the body handed that same handle back, so a failing body that
  // returns nullptr still frees it.
  HBITMAP result = tessaroxa::Guarded(body);
  if (bitmap != nullptr && result != bitmap) DeleteObject(bitmap);
  return result;
}

}  // namespace

// Does not take the input over: it is returned unchanged when Read24 fails, and kept when a new
// bitmap is returned. `size` receives the ink box size without margin.
extern "C" HBITMAP WINAPI ClipBitmap(HBITMAP bitmap, int margin, int* size, HWND progress) {
  return tessaroxa::Guarded([&]() -> HBITMAP {
    Pixmap picture;
    if (!Read24(bitmap, picture)) return bitmap;
    const InkBox box = FindInkBox(picture);
    for (int step = 0; step < 4; ++step) ReportStep(progress);
    if (size != nullptr) {
      size[0] = box.right - box.left;
      size[1] = box.bottom - box.top;
    }
    // Margin may be negative; 64-bit sums keep a large margin from wrapping before the checks. Box
    // columns 10 to 60 with margin 5 give width 60, and output column 0 reads source column 5.
    const long long width = static_cast<long long>(box.right - box.left) + 2LL * margin;
    const long long height = static_cast<long long>(box.bottom - box.top) + 2LL * margin;
    if (width <= 0 || height <= 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) return nullptr;
    // Pixels of the margin that lie outside the source stay white.
    Pixmap out;
    if (!AllocatePixmap(out, static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height),
                        24, 255)) {
      return nullptr;
    }
    // Output rows and columns that map outside the source are skipped, keeping the white fill of
    // 255.
    for (int y = 0; y < out.height; ++y) {
      const int sy = box.top - margin + y;
      if (sy < 0 || sy >= picture.height) continue;
      for (int x = 0; x < out.width; ++x) {
        const int sx = box.left - margin + x;
        if (sx < 0 || sx >= picture.width) continue;
        for (int ch = 0; ch < 3; ++ch) out.Row(y)[3 * x + ch] = picture.Row(sy)[3 * sx + ch];
      }
    }
    HBITMAP result = PixmapToBitmap(out);
    ReportStep(progress);
    return result;
  });
}

// Returns the input itself when it is not a 1-bit DIB section or already fits its ink box, nullptr
// when it has no ink, and otherwise a new cropped bitmap; the input is never deleted here.
extern "C" HBITMAP WINAPI ClipMonochrome(HBITMAP bitmap, HWND progress) {
  return tessaroxa::Guarded([&]() -> HBITMAP {
    if (!IsOneBitDibSection(bitmap)) {
      ReportStep(progress);
      return bitmap;
    }
    Pixmap picture;
    if (!BitmapToPixmap(bitmap, picture) || picture.bits_per_pixel != 1) {
      ReportStep(progress);
      return bitmap;
    }
    bool has_ink = false;
    const InkBox box = FindOneBitInkBox(picture, has_ink);
    for (int step = 0; step < 4; ++step) ReportStep(progress);
    HBITMAP result = nullptr;
    if (!has_ink) {
      result = nullptr;
    } else if (box == InkBox{0, 0, picture.width, picture.height}) {
      result = bitmap;
    } else {
      Pixmap cropped = CropOneBit(picture, box);
      // Index 0 is black and 1 white.
      cropped.palette = {{0, 0, 0}, {255, 255, 255}};
      if (!cropped.pixels.empty()) result = PixmapToBitmap(cropped);
    }
    ReportStep(progress);
    return result;
  });
}

extern "C" HBITMAP WINAPI RotateMirrorBitmap(HBITMAP bitmap, std::uint32_t flags) {
  // Flags 0 return the input untouched and not deleted; any other flags take it over. Bit 0x10
  // mirrors before the low four bits turn, and 0x20 reduces the result to one bit last.
  if (flags == 0) return bitmap;
  return TakingOver(bitmap, [&]() -> HBITMAP {
    Pixmap picture;
    if (!Read24(bitmap, picture)) return nullptr;
    if (flags & 0x10) picture = MirrorLeftRight(picture);
    picture = TurnOrMirror(picture, static_cast<int>(flags & 0xF));
    if (flags & 0x20) picture = ToOneBit(picture, false);
    return picture.pixels.empty() ? nullptr : PixmapToBitmap(picture);
  });
}

// Takes the input over; the rotated picture is cropped to its ink box.
extern "C" HBITMAP WINAPI RotateAndClipImage(HBITMAP bitmap, int angle_tenths) {
  return TakingOver(bitmap, [&]() -> HBITMAP {
    Pixmap picture;
    if (!Read24(bitmap, picture)) return nullptr;
    picture = RotateTenths(picture, angle_tenths);
    if (picture.pixels.empty()) return nullptr;
    picture = CropTo(picture, FindInkBox(picture));
    return PixmapToBitmap(picture);
  });
}

// Does not delete the input. Column x of the source goes to column width - 1 - x, so with width 4
// column 0 lands at 3. The selections are declared after the DCs, so they are undone before the
// DCs are released.
extern "C" HBITMAP WINAPI MirrorBitmap(HBITMAP bitmap) {
  BITMAP info{};
  if (bitmap == nullptr || GetObjectType(bitmap) != OBJ_BITMAP ||
      GetObjectW(bitmap, sizeof info, &info) == 0) {
    return nullptr;
  }
  const tessaroxa::WindowDC screen;
  HBITMAP mirrored = CreateCompatibleBitmap(screen.get(), info.bmWidth, info.bmHeight);
  if (mirrored == nullptr) return nullptr;
  const tessaroxa::MemoryDC source(nullptr);
  const tessaroxa::MemoryDC target(nullptr);
  const tessaroxa::DcSelection source_in(source.get(), bitmap);
  const tessaroxa::DcSelection target_in(target.get(), mirrored);
  for (int x = 0; x < info.bmWidth; ++x) {
    BitBlt(target.get(), info.bmWidth - 1 - x, 0, 1, info.bmHeight, source.get(), x, 0, SRCCOPY);
  }
  return mirrored;
}

// Exported as TransparentBlt; the C++ name keeps clear of the Win32 function.
extern "C" bool WINAPI PixvaneTransparentBlt(HDC dc, HBITMAP bitmap, int x, int y, int src_x,
                                             int src_y, int width, int height, bool transparent,
                                             COLORREF key_colour) {
  if (dc == nullptr || bitmap == nullptr || width <= 0 || height <= 0) return false;
  const tessaroxa::MemoryDC source_dc(dc);
  const tessaroxa::DcSelection source_in(source_dc.get(), bitmap);
  HDC source = source_dc.get();
  // The destination point is offset by the source point as well.
  const int left = x + src_x;
  const int top = y + src_y;
  if (!transparent) return BitBlt(dc, left, top, width, height, source, src_x, src_y, SRCCOPY);
  // Mask: 1 where the source has the key colour.
  const tessaroxa::MemoryDC mask_dc(dc);
  const tessaroxa::OwnedGdi<HBITMAP> mask(CreateBitmap(width, height, 1, 1, nullptr));
  const tessaroxa::DcSelection mask_in(mask_dc.get(), mask.get());
  // In a colour-to-monochrome blit, pixels matching the source DC's background colour become 1 and
  // all others 0, which is what makes the key colour the mask.
  const COLORREF old_source_bk = SetBkColor(source, key_colour);
  BitBlt(mask_dc.get(), 0, 0, width, height, source, src_x, src_y, SRCCOPY);
  SetBkColor(source, old_source_bk);
  // The source with its key-colour pixels made black.
  const tessaroxa::MemoryDC copy_dc(dc);
  const tessaroxa::OwnedGdi<HBITMAP> copy(CreateCompatibleBitmap(dc, width, height));
  const tessaroxa::DcSelection copy_in(copy_dc.get(), copy.get());
  BitBlt(copy_dc.get(), 0, 0, width, height, source, src_x, src_y, SRCCOPY);
  // Mask bits of 1 expand to white and 0 to black; D AND NOT S then clears the copy exactly where
  // the key colour was.
  SetBkColor(copy_dc.get(), RGB(255, 255, 255));
  SetTextColor(copy_dc.get(), RGB(0, 0, 0));
  constexpr DWORD kDestAndNotSource = 0x00220326;
  BitBlt(copy_dc.get(), 0, 0, width, height, mask_dc.get(), 0, 0, kDestAndNotSource);
  // Destination ANDed with the mask, then ORed with the copy.
  const tessaroxa::DcColors mono_colours(dc, RGB(255, 255, 255), RGB(0, 0, 0));
  return BitBlt(dc, left, top, width, height, mask_dc.get(), 0, 0, SRCAND) &&
         BitBlt(dc, left, top, width, height, copy_dc.get(), 0, 0, SRCPAINT);
}
