// The arithmetic of a job on its way to the compiler: its kind, its size in mm, the
// rotary attachment's scale, the locate frame around a raster picture and the outline
// the preview button traces. Pure: the Win32 side measures, draws and sends.
#pragma once

#include <cstdint>
#include <string>

#include "engraveplugin/engraver_settings.h"

namespace tessaroxa::engraveplugin {

enum class TJobFileKind : std::int32_t { jfkPicture = 0, jfkHPGL = 1, jfkWMF = 2, jfkEMF = 3 };

// From the file name's extension, without regard to case; any other is a picture.
TJobFileKind JobFileKind(const std::wstring& file_name);

// The platform's MulDiv: a × b / c rounded half away from zero in 64 bits; −1 when c is
// 0 or the result leaves the 32-bit range.
std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c);

// A job size in units and in mm: mm per unit = step × 25.4 / dpi.
struct JobSize {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  double WidthMm = 0.0;
  double HeightMm = 0.0;
};
JobSize MeasuredJobSize(std::int32_t width, std::int32_t height, std::int32_t step,
                        std::int32_t dpi);
// The thumbnail hint: "10.5000mm x 20.0000mm".
std::wstring JobSizeHint(const JobSize& size);

struct RotaryScale {
  double X = 1.0;
  double Y = 1.0;
  bool Unit() const { return X == 1.0 && Y == 1.0; }
};
// The stretch of a job of w × h units for the rotary attachment; (1, 1) when it is not
// in use. With a round job the extent along the revolving axis becomes one revolution.
RotaryScale ComputeRotaryScale(const TEngraverSettings& settings, std::int32_t w, std::int32_t h);

// The geometry of a framed raster job in pixels.
struct TLocateFrameGeometry {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t ExtX = 0;
  std::int32_t ExtY = 0;
  std::int32_t ExtBase = 0;
  std::int32_t OffsetX = 0;
  std::int32_t OffsetY = 0;
  friend bool operator==(const TLocateFrameGeometry&, const TLocateFrameGeometry&) = default;
};

// Raster jobs in relief (the laser burns white) get their locate frame drawn into the
// picture.
bool FramesPicture(const TEngraverSettings& settings);

// The frame around a picture of w × h pixels at the work resolution: the margin of
// OutLine mm on every side and how far the shape reaches past the picture's corners.
TLocateFrameGeometry ComputeLocateFrame(const TEngraverSettings& settings, std::int32_t w,
                                        std::int32_t h);

// The value times the scale, cut toward zero and held to the 32-bit range.
std::int32_t ScaledLength(std::int32_t value, double scale);

struct IntSize {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  friend bool operator==(const IntSize&, const IntSize&) = default;
};

// Where a page picture was rendered: the pixel step and the resolution of that moment.
struct RenderedAt {
  std::int32_t Step = 0;
  std::int32_t Dpi = 0;
};

// The size the preview button traces for a job of w × h units: scaled for the rotary
// attachment; a page picture's size is moved from the step and resolution it was
// rendered at to the current ones, unless the job is stretched to one revolution.
IntSize FrameTraceSize(const TEngraverSettings& settings, std::int32_t w, std::int32_t h,
                       RotaryScale scale, const RenderedAt* page);

// A page picture must be rendered again when the step or the resolution has changed.
bool PageRenderStale(const TEngraverSettings& settings, const RenderedAt& rendered);

}  // namespace tessaroxa::engraveplugin
