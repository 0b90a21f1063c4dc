// Writing a compiled job to a laser-path file (or appending it to one), and running a
// laser-path file: the file's text is queued as a compiled job.
#pragma once

#include <string_view>

#include "jobcompiler/file_store.h"
#include "jobcompiler/job_queue.h"
#include "jobcompiler/library_state.h"

namespace tessaroxa::jobcompiler {

enum class LaserPathWrite {
  kWritten,
  kNothingToWrite,  // no job text or no file name
  kRefused,         // append mode met a file that is not a laser-path file of ours
  kWriteFailed,
};

// Writes the job text with the job's start and end points. With the job's CompilerMode
// set and the file present, the job is appended to the file's job; a present file that
// cannot be read or parsed is left alone (an empty one counts as absent).
LaserPathWrite WriteLaserPathFile(FileStore& files, std::u16string_view name, std::string_view text,
                                  const TJobSettings& job);

// The origin a file job runs from when none was set: 0.1016 mm on both axes.
inline constexpr TFPoint kLaserPathDefaultOrigin{0.1016, 0.1016};

// Reads and checks the file first: a missing, empty or foreign file, or one without job
// text, answers false before anything is sent. Then the head goes to the origin (the
// default one when neither coordinate is above 0) and the text is queued as a job of
// its own with the file's points, run max(1, EngraveCount) times and started at once
// when the live SendAfterCompile is set. The caller has checked that no compile runs.
bool RunLaserPathFile(std::u16string_view name, FileStore& files, TLibraryState& state,
                      JobQueue& queue);

}  // namespace tessaroxa::jobcompiler
