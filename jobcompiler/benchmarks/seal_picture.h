// A seal-like job picture for the benchmarks: an outer ring, an inner ring, a band of
// text-like strokes along the ring, a line of them across and a filled star.
#pragma once

#include <cstdint>

#include "jobcompiler/job_picture.h"

namespace tessaroxa::jobcompiler::bench {

// A square picture of the given side in millimetres at dpi dots per inch.
JobPicture MakeSealPicture(double side_mm, std::int32_t dpi);

}  // namespace tessaroxa::jobcompiler::bench
