// The cutting job compiler: moves the head along paths with the laser on. It traces the
// outlines of a 1-bit job picture (or takes the polylines of a plotter drawing), joins
// paths whose ends are close, chooses the order and direction in which paths are cut
// and writes each path as runs along the two axes and diagonal steps.
#pragma once

#include <cstdint>
#include <string>

#include "jobcompiler/cutting_paths.h"
#include "jobcompiler/job_picture.h"
#include "jobcompiler/job_settings.h"
#include "jobcompiler/progress_report.h"
#include "jobcompiler/speed_code.h"
#include "jobcompiler/status_report.h"

namespace tessaroxa::jobcompiler {

enum class CuttingCompileResult {
  kCompiled,
  kEmptyPicture,     // no size or no pixels: nothing is reported
  kNoPaths,          // eskJobFinished 1 was posted
  kInvalidSettings,  // pixel step below 1, a turn other than 0-3, a cutting order other
                     // than 0-5, a speed code that cannot be computed, positions beyond
                     // 32 bits, or drawing points outside the drawing: eskJobFinished 1
  kTooLarge,         // more path points than a job may hold: eskJobFinished 1
  kCancelled,
};

// Style 1 keeps only the boundary of every black area before tracing; style 2 traces the
// picture as it is. The picture is consumed. Begins the progress count itself. The job
// record is the compile's snapshot: the speed code records gear, slow mode and a
// replaced speed in it, and a hand-located job its end point. Unless the result is
// kCompiled, text is left as it was.
CuttingCompileResult TraceOutlines(JobPicture picture, TJobSettings& job,
                                   const SpeedCodeDevice& device, CompileProgress& progress,
                                   StatusSink& sink, std::string& text);

// The polylines of a plotter drawing of width x height pixels (y downward; one-point
// polylines, the pen attributes, are passed over). Begins the progress count itself.
CuttingCompileResult CompileCuttingPolylines(const T2DPoints& polylines, std::int32_t width,
                                             std::int32_t height, TJobSettings& job,
                                             const SpeedCodeDevice& device,
                                             CompileProgress& progress, StatusSink& sink,
                                             std::string& text);

// Joins, orders and writes paths as one cutting job: "ICV", the speed code, the paths,
// "FNSE". A path of one point is passed over. kNoPaths for an empty list.
CuttingCompileResult WritePaths(T2DPoints paths, TJobSettings& job, const SpeedCodeDevice& device,
                                CompileProgress& progress, StatusSink& sink, std::string& text);

}  // namespace tessaroxa::jobcompiler
