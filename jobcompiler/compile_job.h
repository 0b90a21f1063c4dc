// One compile of the library, apart from its thread: the snapshot of the live record
// with the job placed at the origin by its reference point, and the dispatch by source
// kind and style to the raster and cutting compilers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "jobcompiler/file_store.h"
#include "jobcompiler/hpgl_graphic.h"
#include "jobcompiler/library_state.h"
#include "jobcompiler/raster_compiler.h"

namespace tessaroxa::jobcompiler {

// What a compile takes from the library, under the queue lock, before it runs without it.
struct CompileInput {
  TJobSettings Job;  // the snapshot, with the reference-point offsets
  JobPicture Picture;
  std::u16string HpglFileName;
  std::u16string OutputFileName;  // used when the snapshot's EngraveToFile is set
  RasterDevice Device;
  std::int32_t OriginMode = 0;
};

// Plotter files larger than this are refused: a seal drawing is a few hundred kilobytes.
inline constexpr std::size_t kMaxPlotterFileBytes = std::size_t{64} << 20;

// Sets the job's offsets for its reference point (LocateMode) from the size of the job
// in pixels: the extents are -Steps x height along x and -Steps x width along y,
// exchanged when (Rotate is 1 or 2) differs from SwapAxis.
void PlaceJobAtOrigin(TJobSettings& job, std::int32_t origin_mode, std::int32_t width,
                      std::int32_t height);

// Copies the live record to the snapshot and places it; the live offset, SendAfterCompile
// and EngraveToFile are cleared, as each applies to one compile. The job picture moves
// into the input (a plotter-file job keeps only the size given for it).
CompileInput TakeCompileSnapshot(TLibraryState& state);

// The platform's part of a compile: a raster job of a plotter drawing needs it drawn.
using HpglRasterCompiler = std::function<RasterCompileResult(
    THPGLGraphic, TJobSettings&, const RasterDevice&, CompileProgress&, StatusSink&, std::string&)>;

struct CompileServices {
  FileStore& Files;
  HpglRasterCompiler HpglRaster;
};

// Compiles the input by source kind and style into text; true when text holds a job.
// Every ending without a job that is not a cancel has posted eskJobFinished 1, and so
// has a plotter-file compile that was cancelled. The text is left as it was otherwise.
bool CompileJob(CompileInput& input, CompileServices& services, CompileProgress& progress,
                StatusSink& sink, std::string& text);

}  // namespace tessaroxa::jobcompiler
