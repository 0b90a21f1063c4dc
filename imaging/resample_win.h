// Resampling of bitmap handles and the thumbnail loader: each call converts the
// caller's bitmap into its own 24-bit work picture and hands back a new bitmap.
#pragma once

#include <windows.h>

#include "imaging/picture_loader_win.h"
#include "imaging/resampler.h"

namespace tessaroxa::imaging {

// A new screen-compatible bitmap of the picture; 0 on failure.
HBITMAP PixmapToScreenBitmap(const Pixmap& picture);

// The caller's bitmap shrunk with `filter`; 0 on the resampler's refusals, on abort
// and on any failure of GDI. The input is never changed.
HBITMAP ResampleBitmap(HBITMAP bitmap, TResampleFilter filter, int new_width, int new_height,
                       AbortFlag abort);

// A picture file fitted into max_width x max_height with the bell kernel, 1-bit
// pictures drawn in `mono_colour` on white; refused with the loader's reason, or
// ERROR_CANCELLED on abort.
LoadedPicture LoadThumbnail(const wchar_t* file_name, COLORREF mono_colour, int max_width,
                            int max_height, AbortFlag abort);

}  // namespace tessaroxa::imaging
