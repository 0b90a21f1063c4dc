// The path sources of a cutting job picture: keeping only the boundary of black areas,
// and tracing the black pixels into paths, each visited pixel made white.
#pragma once

#include "jobcompiler/cutting_paths.h"
#include "jobcompiler/job_picture.h"
#include "jobcompiler/progress_report.h"

namespace tessaroxa::jobcompiler {

// Makes white every black pixel off the picture's edge whose four direct neighbours are
// black, judged on the picture as it was. One progress unit per inner row; false when
// cancelled. The picture must have pixels.
bool KeepBoundary(JobPicture& picture, CompileProgress& progress);

// Traces every black pixel, rows from the top and x upward, into paths of transformed
// points; the picture ends up white. One progress unit per row; false when cancelled.
// The picture must have pixels.
bool TraceOutlinePaths(JobPicture& picture, const PointTransform& transform,
                       CompileProgress& progress, T2DPoints& paths);

}  // namespace tessaroxa::jobcompiler
