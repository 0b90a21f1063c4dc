// Joining two compiled jobs into one text, so the engraver runs them without a stop in
// between: queued jobs in join mode, and a laser-path file that a new job is appended to.
#pragma once

#include <string>
#include <string_view>

#include "jobcompiler/points.h"

namespace tessaroxa::jobcompiler {

// The first text loses everything from its last "F" (its closing "FNSE"); then "@", the
// move from where the first job ends to where the next one starts, "NSE" and the next
// text without its opening "I" follow.
void JoinJobText(std::string& first, TPoint first_end, std::string_view next, TPoint next_start);

}  // namespace tessaroxa::jobcompiler
