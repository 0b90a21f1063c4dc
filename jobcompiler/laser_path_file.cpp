/*
 * Reads and writes laser-path files: the fixed header, five '%' marks framing the start and end
 * points, then the job's instruction text. Parsing locates the first five marks and reads the four
 * fields between them. Building writes the header, the points and the text. Appending cuts the
 * file after the third mark, writes the new end point and joins the new job onto the old
 * instruction text.
 */
#include "jobcompiler/laser_path_file.h"

#include <array>
#include <charconv>

#include "jobcompiler/job_join.h"

namespace tessaroxa::jobcompiler {

// Its first line equals kLaserPathFirstLine, followed by CR LF, so a built file passes
// BeginsWithFirstLine.
const std::string_view kLaserPathHeader =
    "Document type : QELTRACE file\r\n"
    "File version: 1.0.01\r\n"
    "Copyright (C) the makers of Tessaroxa. All rights reserved.\r\n"
    "Creator-Software: Tessaroxa(R) Seal System\r\n"
    "\r\n";

namespace {

constexpr char kFieldMark = '%';

// A whole field as a signed decimal number of 32 bits ("-12", "+5", "0").
std::optional<std::int32_t> FieldNumber(std::string_view field) {
  // One leading '+' is dropped because from_chars takes only '-'; an empty field or one with
  // characters after the number gives nothing.
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  std::int32_t value = 0;
  const char* end = field.data() + field.size();
  const auto [stop, error] = std::from_chars(field.data(), end, value);
  if (field.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

bool BeginsWithFirstLine(std::string_view file) {
  if (!file.starts_with(kLaserPathFirstLine)) return false;
  const std::string_view rest = file.substr(kLaserPathFirstLine.size());
  // A first line ended by either CR LF or a bare LF is accepted.
  return rest.starts_with("\r\n") || rest.starts_with("\n");
}

void AppendPoints(std::string& out, TPoint start, TPoint end) {
  // Writes "%x%y%x%y%", exactly the five marks the parser looks for.
  for (const std::int32_t n : {start.X, start.Y, end.X, end.Y}) {
    out += kFieldMark;
    out += std::to_string(n);
  }
  out += kFieldMark;
}

}  // namespace

std::optional<LaserPathPoints> ParseLaserPathHeader(std::string_view file) {
  if (!BeginsWithFirstLine(file)) return std::nullopt;
  std::array<std::size_t, 5> marks{};
  std::size_t from = 0;
  for (std::size_t& mark : marks) {
    mark = file.find(kFieldMark, from);
    if (mark == std::string_view::npos) return std::nullopt;
    from = mark + 1;
  }
  LaserPathPoints points;
  std::array<std::int32_t, 4> numbers{};
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    // Field i lies strictly between marks i and i+1: "%12%" with marks at 40 and 43 gives the
    // substring from 41 of length 2.
    const auto n = FieldNumber(file.substr(marks[i] + 1, marks[i + 1] - marks[i] - 1));
    numbers[i] = n.value_or(0);
    points.FieldsAreNumbers = points.FieldsAreNumbers && n.has_value();
  }
  points.Start = {numbers[0], numbers[1]};
  points.End = {numbers[2], numbers[3]};
  points.ThirdPercent = marks[2];
  points.FifthPercent = marks[4];
  return points;
}

std::string_view LaserPathText(std::string_view file, const LaserPathPoints& points) {
  return file.substr(points.FifthPercent + 1);
}

std::string BuildLaserPathFile(std::string_view job_text, TPoint start, TPoint end) {
  std::string file(kLaserPathHeader);
  AppendPoints(file, start, end);
  file += job_text;
  return file;
}

std::string AppendToLaserPathFile(std::string_view file, const LaserPathPoints& points,
                                  std::string_view job_text, TPoint start, TPoint end) {
  // The join works on the instruction text alone: an "F" of the header is never cut.
  std::string text(LaserPathText(file, points));
  JoinJobText(text, points.End, job_text, start);
  // Keeps everything through the third mark (the header and the start point), so the old end
  // fields are replaced by the new end point.
  std::string joined(file.substr(0, points.ThirdPercent + 1));
  joined += std::to_string(end.X);
  joined += kFieldMark;
  joined += std::to_string(end.Y);
  joined += kFieldMark;
  joined += text;
  return joined;
}

}  // namespace tessaroxa::jobcompiler
