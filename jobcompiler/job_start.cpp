/*
 * Appends the engraver's start move to a job text, as a move relative to the head or as absolute
 * axis positions, always ending with "E".
 */
#include "jobcompiler/job_start.h"

#include "jobcompiler/qeltrace.h"

namespace tessaroxa::jobcompiler {

void AppendStartMove(std::int64_t x, std::int64_t y, const TJobSettings& job, std::string& text) {
  if (job.HandLocate) {
    // Narrowed to 32 bits; hand-located jobs ignore StartX and StartY.
    const TPoint target{static_cast<std::int32_t>(x + job.OffsetX),
                        static_cast<std::int32_t>(y + job.OffsetY)};
    text += EncodeMoveBetween({0, 0}, target);
    text += job.SwapAxis ? "BR" : "RB";
    text += "S1";
  } else {
    // The absolute form adds both the job offset and the start position.
    const std::string x_part = EncodeAxis(Axis::kX, x + job.OffsetX + job.StartX);
    const std::string y_part = EncodeAxis(Axis::kY, y + job.OffsetY + job.StartY);
    text += job.SwapAxis ? y_part : x_part;
    text += "S0";
    text += job.SwapAxis ? x_part : y_part;
  }
  text += 'E';
}

}  // namespace tessaroxa::jobcompiler
