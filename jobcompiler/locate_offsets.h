// Where a job lies relative to the origin, by its reference point (LocateMode 0-8): the
// job's offset in steps, from its extents. Xext and Yext are the negative extents of the
// job along the device axes.
#pragma once

#include <cstdint>

#include "jobcompiler/job_settings.h"

namespace tessaroxa::jobcompiler {

// Sets the job's OffsetX, OffsetY for its LocateMode; origin_mode (OrgPosition * 2 +
// VertLaserHead) chooses between the two columns of reference points by its lowest bit.
// Halves truncate toward zero; offsets a mode does not name keep their value.
void ApplyLocateMode(TJobSettings& job, std::int32_t origin_mode, std::int64_t xext,
                     std::int64_t yext);

}  // namespace tessaroxa::jobcompiler
