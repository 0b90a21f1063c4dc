// The raster job compiler: burns a 1-bit picture line by line. It prepares the picture
// (mirror, quarter turns), finds the stretch of every line that must be travelled,
// writes the laser switch points as distances, skips blank rows, applies the backlash
// correction and frames the whole with the job header and end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "jobcompiler/job_picture.h"
#include "jobcompiler/job_settings.h"
#include "jobcompiler/progress_report.h"
#include "jobcompiler/speed_code.h"
#include "jobcompiler/status_report.h"

namespace tessaroxa::jobcompiler {

// The library settings a raster compile reads besides the job's own.
struct RasterDevice {
  SpeedCodeDevice Speed;
  std::int32_t BacklashAmend = 0;  // steps
  bool AdjustTest = false;         // burn forward lines above the middle row only, backward below
};

// A drawing already turned into rows: for each row from the top, the x positions of its
// black pixels. Positions outside the width are not drawn.
struct RowPixelLists {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::vector<std::vector<std::int32_t>> Rows;
};

enum class RasterCompileResult {
  kCompiled,
  kEmptyPicture,     // no size or no pixels: nothing is reported
  kNothingToBurn,    // eskJobFinished 1 was posted
  kInvalidSettings,  // pixel step below 1, a turn other than 0-3, a speed code that
                     // cannot be computed, or positions beyond 32 bits: eskJobFinished 1
  kCancelled,
};

// Compiles a job picture and appends the job to text. The job record is the compile's
// snapshot: the speed code records gear, slow mode and a replaced speed in it, and a
// hand-located job its end point. Begins the progress count itself. The picture is
// consumed. Unless the result is kCompiled, text is left as it was; that holds when it
// throws std::bad_alloc too (the job text or a band of the turned picture could not be
// held).
RasterCompileResult CompileRasterBitmap(JobPicture picture, TJobSettings& job,
                                        const RasterDevice& device, CompileProgress& progress,
                                        StatusSink& sink, std::string& text);

// The same over row pixel lists, whose rotation and mirror were applied to the drawing
// beforehand. The caller has begun the progress count (twice the height: one half for
// making the rows, the other for the lines, counted here).
RasterCompileResult CompileRasterRows(const RowPixelLists& rows, TJobSettings& job,
                                      const RasterDevice& device, CompileProgress& progress,
                                      StatusSink& sink, std::string& text);

}  // namespace tessaroxa::jobcompiler
