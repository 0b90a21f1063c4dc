/*
 * Connects GDI bitmaps to the 24-bit resampler. ResampleBitmap copies any bitmap into a 24-bit
 * work picture, shrinks it and turns the result into a screen-compatible bitmap. LoadThumbnail
 * loads a file and converts it to a Pixmap, recolouring 1-bit pictures. It then shrinks the
 * picture with the bell kernel, or converts it unchanged when it already fits. The abort flag is
 * checked again between stages, so a cancel takes effect between GDI calls.
 */
#include "imaging/resample_win.h"

#include "common/gdi_holders_win.h"
#include "imaging/dib_win.h"
#include "imaging/picture_loader_win.h"

namespace tessaroxa::imaging {

HBITMAP PixmapToScreenBitmap(const Pixmap& picture) {
  if (picture.bits_per_pixel != 24 || picture.width <= 0 || picture.height <= 0) return nullptr;
  const WindowDC screen;
  if (!screen) return nullptr;
  // If creation fails, SetDIBits below is skipped and lines stays 0, so the function answers 0.
  OwnedGdi<HBITMAP> bitmap(CreateCompatibleBitmap(screen.get(), picture.width, picture.height));
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = picture.width;
  // A negative height makes the DIB top-down, so row 0 of the pixmap becomes the top row.
  info.bmiHeader.biHeight = -picture.height;  // rows top-down, as the Pixmap's
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  const int lines =
      bitmap ? SetDIBits(screen.get(), bitmap.get(), 0, static_cast<UINT>(picture.height),
                         picture.pixels.data(), &info, DIB_RGB_COLORS)
             : 0;
  // The bitmap is handed to the caller only when SetDIBits copied every row. Otherwise it stays
  // with its holder.
  return lines == picture.height ? bitmap.release() : nullptr;
}

HBITMAP ResampleBitmap(HBITMAP bitmap, TResampleFilter filter, int new_width, int new_height,
                       AbortFlag abort) {
  Pixmap work;
  Pixmap result;
  // Resample also refuses any growth. The work picture is moved into it, so no second copy of the
  // pixels is kept.
  if (AbortRequested(abort) || new_width <= 1 || new_height <= 1 || !BitmapAsRgb24(bitmap, work) ||
      !Resample(std::move(work), filter, new_width, new_height, abort, result)) {
    return nullptr;
  }
  return PixmapToScreenBitmap(result);
}

LoadedPicture LoadThumbnail(const wchar_t* file_name, COLORREF mono_colour, int max_width,
                            int max_height, AbortFlag abort) {
  const LoadedPicture cancelled{nullptr, ERROR_CANCELLED};
  if (AbortRequested(abort)) return cancelled;
  const LoadedPicture loaded = LoadPictureFile(file_name);
  if (loaded.bitmap == nullptr) return loaded;
  Pixmap picture;
  bool converted = false;
  {
    // The file's bitmap is held only for the conversion, so it is released before resampling
    // starts.
    const OwnedGdi<HBITMAP> file_bitmap(loaded.bitmap);
    converted = BitmapToPixmap(file_bitmap.get(), picture);
  }
  if (AbortRequested(abort)) return cancelled;
  if (!converted) return Refused(PictureError::kNoMemory);
  if (picture.bits_per_pixel == 1) {
    // Palette entry 0 (the ink) gets the caller's colour and entry 1 gets white.
    picture.palette = {{GetRValue(mono_colour), GetGValue(mono_colour), GetBValue(mono_colour)},
                       {255, 255, 255}};
  }
  HBITMAP made = nullptr;
  int width = 0;
  int height = 0;
  // ScaleSize answers false when the picture already fits or a size is 0 or less. The picture is
  // then converted at its own size.
  if (!AbortRequested(abort) &&
      ScaleSize(max_width, max_height, picture.width, picture.height, width, height)) {
    // Resample accepts only 24-bit pictures, so other depths are expanded first.
    Pixmap work = picture.bits_per_pixel == 24 ? std::move(picture) : ExpandToRgb24(picture);
    Pixmap shrunk;
    if (Resample(std::move(work), kBellFilter, width, height, abort, shrunk)) {
      made = PixmapToScreenBitmap(shrunk);
    }
  } else {
    made = PixmapToBitmap(picture);
  }
  // The new bitmap is wrapped before the last abort check, so one made just before a cancel is not
  // handed out.
  OwnedGdi<HBITMAP> result(made);
  if (AbortRequested(abort)) return cancelled;
  if (!result) return Refused(PictureError::kNoMemory);
  return LoadedPicture{result.release(), ERROR_SUCCESS};
}

}  // namespace tessaroxa::imaging
