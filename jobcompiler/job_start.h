// The start move of a job, shared by the raster and cutting compilers: where the head
// goes before the first burn, relative to the head (hand-located jobs) or as named
// axis positions from the origin.
#pragma once

#include <cstdint>
#include <string>

#include "jobcompiler/job_settings.h"

namespace tessaroxa::jobcompiler {

// Appends the start move to the device position (x, y) of the job picture and "E".
// Hand-located: the move from the head plus the job offset, "RB" ("BR" with swapped
// axes) and "S1"; otherwise both axes with offset and start, the line-step axis first,
// separated by "S0".
void AppendStartMove(std::int64_t x, std::int64_t y, const TJobSettings& job, std::string& text);

}  // namespace tessaroxa::jobcompiler
