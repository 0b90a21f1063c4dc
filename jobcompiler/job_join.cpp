/*
 * Splices the next job's text onto the first, with a relative move from the first job's end to the
 * next job's start.
 */
#include "jobcompiler/job_join.h"

#include "jobcompiler/qeltrace.h"

namespace tessaroxa::jobcompiler {

void JoinJobText(std::string& first, TPoint first_end, std::string_view next, TPoint next_start) {
  const std::size_t end = first.rfind('F');
  if (end != std::string::npos) first.erase(end);
  first += kJoinStart;
  // The differences are taken in 64 bits, so steps far apart cannot overflow.
  AppendMove(first, std::int64_t{next_start.X} - first_end.X,
             std::int64_t{next_start.Y} - first_end.Y);
  first += kJoinEnd;
  if (!next.empty()) first.append(next.substr(1));
}

}  // namespace tessaroxa::jobcompiler
