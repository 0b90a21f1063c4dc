// Preparation of the job picture before a raster compile: the mirror and the quarter
// turns. Each reports one progress unit per source row and stops when the compile is
// cancelled (the result is then false and the picture is left half done).
#pragma once

#include <cstdint>

#include "jobcompiler/job_picture.h"
#include "jobcompiler/progress_report.h"

namespace tessaroxa::jobcompiler {

// Pixel x of every row goes to width - 1 - x.
bool MirrorPicture(JobPicture& picture, CompileProgress& progress);

// Quarter turns as seen on screen, y counted from the top: 1 moves (x, y) to
// (height - 1 - y, x), clockwise; 2 moves it to (y, width - 1 - x), counter-clockwise;
// 3 moves it to (width - 1 - x, height - 1 - y), a half turn. Turns 1 and 2 exchange
// width and height; their turned picture replaces the old buffer. Throws std::bad_alloc
// when the turned picture cannot be held.
bool RotatePicture(JobPicture& picture, std::int32_t quarter_turns, CompileProgress& progress);

}  // namespace tessaroxa::jobcompiler
