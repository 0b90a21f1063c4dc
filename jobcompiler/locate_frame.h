// The locate frame: a path along the outline of a job's area (rectangle, ellipse,
// lozenge or one of four triangles) that the head traces with the laser on, so that the
// operator sees where the job will land.
#pragma once

#include <cstdint>
#include <optional>

#include "jobcompiler/cutting_paths.h"

namespace tessaroxa::jobcompiler {

inline constexpr std::int32_t kFrameRectangle = 1;
inline constexpr std::int32_t kFrameEllipse = 2;
inline constexpr std::int32_t kFrameLozenge = 3;
inline constexpr std::int32_t kFrameFirstTriangle = 4;
inline constexpr std::int32_t kFrameLastTriangle = 7;

// The triangles by where their apex points, in frame coordinates (x along the picture
// width, y along its height, downwards).
enum class Triangle : char { kApexBottom = 'A', kApexTop = 'B', kApexLeft = 'C', kApexRight = 'D' };

// The triangle of frame kinds 4-7 for the job's quarter turns and mirror.
Triangle TriangleFor(std::int32_t kind, std::int32_t rotate, bool mirror);

// The frame of a job area of W x H steps, whose left side starts at x0 (a backlash
// take-up), as one closed path of steps. Straight sides are Bresenham pixels; the
// ellipse is the 4n + 1 points of a midpoint ellipse inscribed in (x0, 0)-(W, H).
// Nothing for a kind other than 1-7 or an empty area.
std::optional<TPoints> LocateFramePath(std::int32_t kind, std::int32_t rotate, bool mirror,
                                       std::int32_t width, std::int32_t height, std::int32_t x0);

// The closed path of the integer midpoint ellipse with the given semi-axes around the
// centre, starting on the positive x axis: 4n + 1 points.
TPoints MidpointEllipse(TPoint centre, std::int32_t a, std::int32_t b);

}  // namespace tessaroxa::jobcompiler
