// Point buffers as documents and the clipboard deliver them: any header, any counts, any
// style word. Every accessor must stay inside the buffer it is given.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "geometry/activation.h"
#include "geometry/bspline.h"
#include "geometry/element_buffer.h"
#include "geometry/point_layout.h"

namespace geo = tessaroxa::geometry;

namespace {

std::int32_t ReadInt32(const std::uint8_t* data) {
  std::uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(data[i]) << (8 * i);
  return static_cast<std::int32_t>(bits);
}

constexpr int kKinds[] = {0, 8, 10, 12, 20, 21, 22, 13, -1};

void ExerciseAccessors(geo::TPoints& buffer, geo::ElementStyle style, int kind, int which) {
  geo::TPoints dest(64);
  const geo::TPoints source(64, geo::TPoint{7, 7});
  geo::PathData(buffer, style, kind);
  geo::GetPathPoints(buffer, dest, style, kind);
  geo::SetPathPoints(buffer, source, style, kind);
  geo::SetPathPoint(buffer, {1, 2}, which, style, kind);
  geo::GetPathPoint(buffer, which, style, kind);
  geo::TextDeltaData(buffer);
  geo::SetTextDelta(buffer, 3, which, which, style);
  geo::GetTextDelta(buffer, which, 5);
  geo::SetTextDeltaData(buffer, source);
  geo::GetTextDeltaData(buffer, dest);
  geo::SetDWordStyle(which & 7, which, buffer, style);
  geo::GetDWordStyle(which, buffer, style);
  geo::RestoreBlankCode(buffer, style);
  geo::ActivateElement(buffer, which & 1, style, kind, true);
  geo::GraphicInitialization(style, buffer, kind);
  geo::TextDataInit(which, buffer, source, which, which, style, kind);
}

void ExerciseSpline(const geo::TPoints& points, bool closed, int precision) {
  geo::TBSpline spline(points);
  spline.SetClosed(closed);
  spline.Samples(precision);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kPrefix = 10;
  if (size < kPrefix) return 0;
  const geo::ElementStyle style = static_cast<geo::ElementStyle>(ReadInt32(data));
  const int kind = kKinds[data[4] % std::size(kKinds)];
  const int which = ReadInt32(data + 5);
  geo::TPoints points;
  if ((data[9] & 1) != 0) {
    // Small coordinates: coinciding points, corners and tiny curves are the cases that
    // matter, and the segment cap for long curves is covered by the unit tests.
    for (std::size_t at = kPrefix; at + 2 <= size && points.size() < 64; at += 2) {
      points.push_back(
          {static_cast<std::int8_t>(data[at]), static_cast<std::int8_t>(data[at + 1])});
    }
    ExerciseSpline(points, (data[9] & 2) != 0, (data[9] >> 2) + 4);
    return 0;
  }
  for (std::size_t at = kPrefix; at + 8 <= size; at += 8) {
    points.push_back({ReadInt32(data + at), ReadInt32(data + at + 4)});
  }
  ExerciseAccessors(points, style, kind, which);
  return 0;
}
