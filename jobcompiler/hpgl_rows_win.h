// Raster jobs of plotter files: the drawing, turned as the job asks, drawn with its pens
// in bands of at most about a mebibyte and gathered into row pixel lists for the raster
// compiler.
#pragma once

#include <optional>
#include <string>

#include "jobcompiler/hpgl_graphic.h"
#include "jobcompiler/raster_compiler.h"

namespace tessaroxa::jobcompiler {

// More black pixels than this in one drawing fail the compile. Not the picture limit:
// a drawing is never held as a picture (it is drawn in bands of about a mebibyte), and
// this bounds its list of black pixels, 4 bytes each (256 MB at most).
inline constexpr std::size_t kMaxRowPixels = std::size_t{1} << 26;

// The drawing's black pixels by row, from the first row that holds one to the last, the
// smallest x moved to 0. One progress unit per row drawn. Nothing when no pixel is black,
// the drawing is too large, or the compile was cancelled.
std::optional<RowPixelLists> ToRows(const THPGLGraphic& graphic, CompileProgress& progress);

// Turns the drawing by the job's mirror and rotation and compiles it as a raster job.
// Begins the progress count itself (twice the height: drawing the rows, then the lines).
RasterCompileResult CompileHpglRaster(THPGLGraphic graphic, TJobSettings& job,
                                      const RasterDevice& device, CompileProgress& progress,
                                      StatusSink& sink, std::string& text);

}  // namespace tessaroxa::jobcompiler
