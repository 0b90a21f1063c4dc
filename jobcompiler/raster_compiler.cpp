#include "jobcompiler/raster_compiler.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>

#include "common/numeric.h"
#include "jobcompiler/job_start.h"
#include "jobcompiler/picture_transform.h"
#include "jobcompiler/qeltrace.h"
#include "jobcompiler/raster_lines.h"
#include "jobcompiler/raster_rows.h"

namespace tessaroxa::jobcompiler {
namespace {

// Every distance and position of the job, the end point included, must fit the 32-bit
// positions of the job record and of the engraver.
bool RasterExtentsFit(std::int32_t width, std::int32_t height, const TJobSettings& job,
                const RasterDevice& device) {
  const std::int64_t travel =
      std::int64_t{job.Steps} * std::max(width, height) + Magnitude(device.BacklashAmend);
  const std::int64_t reach = travel + std::max(Magnitude(job.OffsetX) + Magnitude(job.StartX),
                                               Magnitude(job.OffsetY) + Magnitude(job.StartY));
  return reach <= std::numeric_limits<std::int32_t>::max();
}

bool RasterSettingsValid(std::int32_t width, std::int32_t height, const TJobSettings& job,
                   const RasterDevice& device) {
  return job.Steps >= 1 && job.Rotate >= 0 && job.Rotate <= 3 &&
         SpeedCodeInputsValid(job, device.Speed) && RasterExtentsFit(width, height, job, device);
}

LineSettings LineSettingsFor(const TJobSettings& job, const RasterDevice& device) {
  LineSettings settings;
  settings.step = job.Steps;
  settings.backlash = device.BacklashAmend;
  settings.grave = job.Grave;
  settings.unidirectional = job.Unidirectional;
  settings.adjust_test = device.AdjustTest;
  settings.letters = LineLettersFor(job.SwapAxis);
  return settings;
}

// "IV", the speed code, the line step, the start move and "E". The start lies first_row
// lines along the line-step axis.
void AppendHeader(const std::string& speed_code, std::int32_t first_row, const TJobSettings& job,
                  std::string& text) {
  text += kRasterJobStart;
  text += speed_code;
  if (job.Unidirectional) text += "G000";
  text += 'G';
  text += ThreeDigits(job.Steps);
  const std::int64_t along = std::int64_t{first_row} * job.Steps;
  AppendStartMove(job.SwapAxis ? 0 : along, job.SwapAxis ? along : 0, job, text);
}

// Where a hand-located job leaves the head: along the line-step axis at the last row
// written, along the line axis at the end of the last line.
template <class Rows>
void SetEndPoint(const RasterLineWriter<Rows>& writer, std::int64_t backlash, TJobSettings& job) {
  const std::int64_t step = job.Steps;
  const std::int64_t e1 = std::int64_t{writer.LastRow()} * step;
  const std::int64_t right_end = (std::int64_t{writer.Right()} + 1) * step;
  const std::int64_t left_end = std::int64_t{writer.Left()} * step;
  std::int64_t e2;
  if (job.Unidirectional) {
    e2 = right_end;
  } else if (writer.LinesWritten() % 2 == 0) {
    e2 = backlash < 0 ? left_end : left_end - backlash;
  } else {
    e2 = backlash < 0 ? right_end - backlash : right_end;
  }
  const std::int64_t along_x = job.SwapAxis ? e2 : e1;
  const std::int64_t along_y = job.SwapAxis ? e1 : e2;
  job.EndX = static_cast<std::int32_t>(along_x + job.StartX + job.OffsetX);
  job.EndY = static_cast<std::int32_t>(along_y + job.StartY + job.OffsetY);
}

template <class Rows>
RasterCompileResult CompileLines(const Rows& rows, TJobSettings& job, const RasterDevice& device,
                                 CompileProgress& progress, StatusSink& sink, std::string& text) {
  const LineSettings settings = LineSettingsFor(job, device);
  const std::size_t kept = text.size();
  RasterLineWriter<Rows> writer(rows, settings, text);
  if (!writer.FindFirstLine()) {
    sink.PostStatus(eskJobFinished, kNoJobCompiled);
    return RasterCompileResult::kNothingToBurn;
  }
  const std::optional<std::string> speed_code = EncodeSpeed(job, device.Speed);
  if (!speed_code) {
    sink.PostStatus(eskJobFinished, kNoJobCompiled);
    return RasterCompileResult::kInvalidSettings;
  }
  bool written = false;
  try {
    AppendHeader(*speed_code, writer.FirstRow(), job, text);
    written = writer.WriteLines(progress);
    if (written) text += kJobEnd;
  } catch (...) {
    text.resize(kept);  // shrinking never allocates
    throw;
  }
  if (!written) {
    text.resize(kept);
    return RasterCompileResult::kCancelled;
  }
  progress.Complete();
  if (job.HandLocate) SetEndPoint(writer, device.BacklashAmend, job);
  return RasterCompileResult::kCompiled;
}

// One unit per row, one more per row for the mirror and one per source row for a turn.
// The picture is prepared as its lines are read, so all of them are counted along with
// the lines, which are the rows of the turned picture.
std::int64_t ProgressUnits(const JobPicture& picture, const TJobSettings& job) {
  std::int64_t units = picture.Height;
  if (job.Mirror) units += picture.Height;
  if (job.Rotate == 1 || job.Rotate == 2) units += picture.Width;
  if (job.Rotate == 3) units += picture.Height;
  return units;
}

}  // namespace

RasterCompileResult CompileRasterBitmap(JobPicture picture, TJobSettings& job,
                                        const RasterDevice& device, CompileProgress& progress,
                                        StatusSink& sink, std::string& text) {
  if (!HasPixels(picture)) return RasterCompileResult::kEmptyPicture;
  if (!RasterSettingsValid(picture.Width, picture.Height, job, device)) {
    sink.PostStatus(eskJobFinished, kNoJobCompiled);
    return RasterCompileResult::kInvalidSettings;
  }
  const std::int64_t lines = job.Rotate == 1 || job.Rotate == 2 ? picture.Width : picture.Height;
  const std::int64_t total = ProgressUnits(picture, job);
  progress.Begin(total);
  progress.Spread(total - lines, lines);
  return WithTurnedRows(picture, job.Grave, job.Rotate, job.Mirror, [&](const auto& rows) {
    return CompileLines(rows, job, device, progress, sink, text);
  });
}

RasterCompileResult CompileRasterRows(const RowPixelLists& rows, TJobSettings& job,
                                      const RasterDevice& device, CompileProgress& progress,
                                      StatusSink& sink, std::string& text) {
  if (rows.Width < 1 || rows.Height < 1 ||
      rows.Rows.size() != static_cast<std::size_t>(rows.Height)) {
    return RasterCompileResult::kEmptyPicture;
  }
  if (!RasterSettingsValid(rows.Width, rows.Height, job, device)) {
    sink.PostStatus(eskJobFinished, kNoJobCompiled);
    return RasterCompileResult::kInvalidSettings;
  }
  return CompileLines(ListedRows(rows.Width, rows.Rows, job.Grave), job, device, progress, sink,
                      text);
}

}  // namespace tessaroxa::jobcompiler
