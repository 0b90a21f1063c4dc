// The resampling and thumbnail exports: each catches everything and answers 0.
#include "common/export_guard.h"
#include "imaging/pixvane.h"
#include "imaging/resample_win.h"

extern "C" HBITMAP WINAPI AntiAliasedStretchBlt(HBITMAP bitmap, int filter, int new_width,
                                                int new_height, const bool* abort_flag) {
  return tessaroxa::Guarded([&] {
    return tessaroxa::imaging::ResampleBitmap(bitmap, filter, new_width, new_height, abort_flag);
  });
}

extern "C" HBITMAP WINAPI DynamicAntiAliased(HBITMAP bitmap, int new_width, int new_height,
                                             const bool* abort_flag) {
  return tessaroxa::Guarded([&]() -> HBITMAP {
    using namespace tessaroxa::imaging;
    // A null handle, a handle that is not a bitmap, or a failed GetObjectW gives 0 before any
    // resampling.
    BITMAP description{};
    if (bitmap == nullptr || GetObjectType(bitmap) != OBJ_BITMAP ||
        GetObjectW(bitmap, sizeof(description), &description) == 0) {
      return nullptr;
    }
    // Only the widths decide the kernel. For example, 1000 to 600 gives r = round(16.67) = 17, the
    // bell kernel. 1000 to 200 gives r = 50, which is -1, so no bitmap is made.
    const TResampleFilter filter = KernelForReduction(description.bmWidth, new_width);
    if (filter < 0) return nullptr;
    return ResampleBitmap(bitmap, filter, new_width, new_height, abort_flag);
  });
}

extern "C" HBITMAP WINAPI AAStretchBlt(HBITMAP bitmap, int new_width, int new_height) {
  return tessaroxa::Guarded([&] {
    using namespace tessaroxa::imaging;
    // Uses a fixed triangle kernel, and the call cannot be aborted.
    return ResampleBitmap(bitmap, kTriangleFilter, new_width, new_height, nullptr);
  });
}

extern "C" bool WINAPI ScaleSize(int max_width, int max_height, int width, int height,
                                 int* out_width, int* out_height) {
  int fitted_width = 0;
  int fitted_height = 0;
  // The outputs are written even when no reduction is needed; they then hold the original size.
  // For example, 400x200 in a 100x100 box gives 100x50 and true.
  const bool reduce = tessaroxa::imaging::ScaleSize(max_width, max_height, width, height,
                                                    fitted_width, fitted_height);
  if (out_width != nullptr) *out_width = fitted_width;
  if (out_height != nullptr) *out_height = fitted_height;
  return reduce;
}

extern "C" HBITMAP WINAPI LoadThumbFromFile(const wchar_t* file_name, COLORREF mono_colour,
                                            int max_width, int max_height, const bool* abort_flag) {
  using namespace tessaroxa::imaging;
  return AnswerLoad([&]() -> LoadedPicture {
    // A null name is refused as an invalid parameter without reaching the loader.
    if (file_name == nullptr) return LoadedPicture{nullptr, ERROR_INVALID_PARAMETER};
    return LoadThumbnail(file_name, mono_colour, max_width, max_height, abort_flag);
  });
}
