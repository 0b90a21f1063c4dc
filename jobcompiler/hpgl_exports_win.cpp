/*
 * Exported C entry points that load a plotter file and either report its picture size or render it
 * to a monochrome bitmap. Each one builds its drawing through LoadPlotterFile, using the library's
 * live style and system DPI, and runs its work inside tessaroxa::Guarded. Raster drawings are
 * trimmed to their ink before being measured. The watched loader turns the caller's callback into
 * a DrawingWatch, so drawing stops once the callback returns FALSE.
 */
#include <windows.h>

#include <string>

#include "common/export_guard.h"
#include "jobcompiler/cmdforge.h"
#include "jobcompiler/compile_job.h"
#include "jobcompiler/file_store_win.h"
#include "jobcompiler/hpgl_graphic.h"
#include "jobcompiler/hpgl_render_win.h"
#include "jobcompiler/library.h"

namespace tessaroxa::jobcompiler {
namespace {

// A null name, or a file for which ReadAll gives no text, leaves the drawing empty, so callers
// test Empty(). The wide name is copied unit by unit into a u16string.
THPGLGraphic LoadPlotterFile(const wchar_t* file_name, double scale) {
  const TLibraryState& library = GLibrary();
  THPGLGraphic graphic(library.Live.Style, scale, library.SystemDPI);
  if (file_name == nullptr) return graphic;
  const std::wstring name(file_name);
  const std::optional<std::string> text =
      Win32FileStore().ReadAll(std::u16string(name.begin(), name.end()), kMaxPlotterFileBytes);
  if (text) graphic.LoadFromText(*text);
  return graphic;
}

std::int32_t DesktopClientHeight() {
  RECT client{};
  if (GetClientRect(GetDesktopWindow(), &client) && client.bottom > client.top) {
    return client.bottom - client.top;
  }
  return GetSystemMetrics(SM_CYSCREEN);
}

}  // namespace
}  // namespace tessaroxa::jobcompiler

using namespace tessaroxa::jobcompiler;

extern "C" void WINAPI GetHPGLImageSize(int* size, const wchar_t* file_name) {
  if (size == nullptr) return;
  // Zeroed before the guarded work, so a failed or empty load reports 0 x 0.
  size[0] = size[1] = 0;
  tessaroxa::Guarded([&] {
    THPGLGraphic graphic = LoadPlotterFile(file_name, 1.0);
    if (graphic.Empty()) return;
    if (graphic.Style() == kStyleRaster) TrimToInk(graphic);
    size[0] = graphic.Width();
    size[1] = graphic.Height();
  });
}

extern "C" HBITMAP WINAPI HPGLLoadFromFile(const wchar_t* file_name, double scale) {
  return HPGLLoadFromFileWatched(file_name, scale, nullptr, nullptr);
}

extern "C" HBITMAP WINAPI HPGLLoadFromFileWatched(const wchar_t* file_name, double scale,
                                                  THPGLDrawingProgress progress, void* context) {
  // The negated test also refuses NaN.
  if (!(scale > 0)) return nullptr;
  return tessaroxa::Guarded([&]() -> HBITMAP {
    THPGLGraphic graphic = LoadPlotterFile(file_name, scale);
    if (graphic.Empty()) return nullptr;
    if (progress == nullptr) return Render(graphic);
    DrawingWatch watch([&](std::int64_t done, std::int64_t total) {
      return progress(done, total, context) != FALSE;
    });
    return Render(graphic, &watch);
  });
}

extern "C" HBITMAP WINAPI HPGLLoadFromFileEx(const wchar_t* file_name) {
  return tessaroxa::Guarded([&]() -> HBITMAP {
    THPGLGraphic graphic = LoadPlotterFile(file_name, 1.0);
    // A height of 2 or less would make the divisor zero or negative. Example: height 102 and a
    // desktop client height of 802 give s = 800 / 100 = 8, so the new height is round(100 * 8) + 2
    // = 802.
    if (graphic.Empty() || graphic.Height() <= 2) return nullptr;
    // Height after rescaling is round((height - 2) * s) + 2.
    graphic.Rescale(static_cast<double>(DesktopClientHeight() - 2) / (graphic.Height() - 2));
    return graphic.Empty() ? nullptr : Render(graphic);
  });
}
