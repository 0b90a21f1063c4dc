#include "jobcompiler/laser_path_jobs.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>

#include "jobcompiler/laser_path_file.h"

namespace tessaroxa::jobcompiler {
namespace {

// The file a job is appended to; nothing when it is to be written new. Sets refused when
// the file is there but is not ours to extend.
std::optional<std::string> AppendTarget(FileStore& files, std::u16string_view name, bool& refused) {
  if (!files.IsFile(name)) return std::nullopt;
  std::optional<std::string> file = files.ReadAll(name, kMaxLaserPathFileBytes);
  if (file && file->empty()) return std::nullopt;
  if (!file) {
    refused = true;
    return file;
  }
  // Fields that are no numbers would be written back as numbers the file never held.
  const std::optional<LaserPathPoints> points = ParseLaserPathHeader(*file);
  if (!points || !points->FieldsAreNumbers) refused = true;
  return file;
}

// A record that holds only what a laser-path file keeps: its points.
TJobSettings FileJob(const LaserPathPoints& points, const TJobSettings& live) {
  TJobSettings job;
  job.Speed = job.ScaleX = job.ScaleY = 0;
  job.StartX = points.Start.X;
  job.StartY = points.Start.Y;
  job.EndX = points.End.X;
  job.EndY = points.End.Y;
  job.SendAfterCompile = live.SendAfterCompile;
  job.EngraveCount = std::max(1, live.EngraveCount);
  return job;
}

}  // namespace

LaserPathWrite WriteLaserPathFile(FileStore& files, std::u16string_view name, std::string_view text,
                                  const TJobSettings& job) {
  if (text.empty() || name.empty()) return LaserPathWrite::kNothingToWrite;
  const TPoint start{job.StartX, job.StartY}, end{job.EndX, job.EndY};
  std::string contents;
  bool refused = false;
  const std::optional<std::string> existing =
      job.CompilerMode ? AppendTarget(files, name, refused) : std::nullopt;
  if (refused) return LaserPathWrite::kRefused;
  if (existing) {
    contents = AppendToLaserPathFile(*existing, *ParseLaserPathHeader(*existing), text, start, end);
  } else {
    contents = BuildLaserPathFile(text, start, end);
  }
  return files.WriteReplacing(name, contents) ? LaserPathWrite::kWritten
                                              : LaserPathWrite::kWriteFailed;
}

bool RunLaserPathFile(std::u16string_view name, FileStore& files, TLibraryState& state,
                      JobQueue& queue) {
  if (name.empty()) return false;
  const std::optional<std::string> file = files.ReadAll(name, kMaxLaserPathFileBytes);
  if (!file) return false;
  const std::optional<LaserPathPoints> points = ParseLaserPathHeader(*file);
  if (!points || LaserPathText(*file, *points).empty()) return false;
  std::lock_guard lock(queue.Lock());
  TFPoint origin = state.Origin;
  if (!(origin.X > 0) && !(origin.Y > 0)) origin = kLaserPathDefaultOrigin;
  queue.MoveToOrigin(origin);
  const TJobSettings job = FileJob(*points, state.Live);
  state.JobText.assign(LaserPathText(*file, *points));
  return queue.QueueCompiledJob(job);
}

}  // namespace tessaroxa::jobcompiler
