// The laser-path file: a compiled job kept to be run later. Eight-bit text: a header of
// five lines ended by CR LF, then "%" StartX "%" StartY "%" EndX "%" EndY "%" in device
// steps, then the instruction text exactly as it is sent. Neither the header nor an
// instruction text holds a "%", so the first five of the file frame the points.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "jobcompiler/points.h"

namespace tessaroxa::jobcompiler {

// The first line, by which a file is recognised as one of ours.
inline constexpr std::string_view kLaserPathFirstLine = "Document type : QELTRACE file";

// The whole header, up to the first "%".
extern const std::string_view kLaserPathHeader;

// Files beyond this size are not read: a job text of a large seal is a few megabytes.
inline constexpr std::size_t kMaxLaserPathFileBytes = std::size_t{256} << 20;

struct LaserPathPoints {
  TPoint Start;
  TPoint End;
  bool FieldsAreNumbers = true;  // false when a field read as 0 for not being a number
  std::size_t ThirdPercent = 0;  // 0-based positions in the file
  std::size_t FifthPercent = 0;
};

// The points of a file. Nothing unless the file begins with our first line and holds
// five "%": such a file is never run or appended to. A field that is not a signed
// decimal number of 32 bits reads as 0; a file with such a field runs from and to
// (0, 0), but no job is appended to it.
std::optional<LaserPathPoints> ParseLaserPathHeader(std::string_view file);

// The instruction text of a parsed file: everything after the fifth "%".
std::string_view LaserPathText(std::string_view file, const LaserPathPoints& points);

// A new file holding one job.
std::string BuildLaserPathFile(std::string_view job_text, TPoint start, TPoint end);

// Joins a job to the file's job as two queued jobs are joined; the end point fields
// then name the new job's end, the header and the start point stay.
std::string AppendToLaserPathFile(std::string_view file, const LaserPathPoints& points,
                                  std::string_view job_text, TPoint start, TPoint end);

}  // namespace tessaroxa::jobcompiler
