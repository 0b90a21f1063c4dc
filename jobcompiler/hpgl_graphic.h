// A plotter drawing read for a job: polylines in pixels (y downward, with a margin),
// the pens they are drawn with, and the size of the picture they make. Rendering it with
// its pens is Win32 glue; everything here is plain arithmetic.
#pragma once

#include <cstdint>
#include <string_view>

#include "jobcompiler/cutting_compiler.h"
#include "jobcompiler/cutting_paths.h"

namespace tessaroxa::jobcompiler {

class THPGLGraphic {
 public:
  // style: 0 raster (pens drawn with their widths and line types), 1 or 2 cutting (thin
  // lines); scale: pixels per plotter unit; dpi: of the device, for pen widths.
  THPGLGraphic(std::int32_t style, double scale, std::int32_t dpi = 1000);

  // Parses the text of a plotter file; false (and an empty drawing) when the text holds
  // no point or a number that does not fit.
  bool LoadFromText(std::string_view text);

  // A new scale for a loaded drawing; ignored unless it differs and is above 0.001.
  void Rescale(double scale);
  // The job's scale factors; ignored unless one differs from 1. False (the drawing left
  // as it was) when a factor is not above 0 or the result would not fit.
  bool ApplyJobScale(double sx, double sy);

  // The job's mirror and quarter turns applied to the points of the polylines, as the
  // cutting compiler turns points; turns 1 and 2 exchange width and height.
  void Turn(bool mirror, std::int32_t quarter_turns);

  // The drawing as a cutting job (algorithm of the cutting compiler for polylines).
  CuttingCompileResult ToPaths(TJobSettings& job, const SpeedCodeDevice& device,
                               CompileProgress& progress, StatusSink& sink,
                               std::string& text) const;

  // Shrinks the picture to the inked extent found by the renderer: polylines are then
  // drawn shifted by (-left, -top).
  void SetInkExtent(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
  std::int32_t InkLeft() const { return ink_left_; }
  std::int32_t InkTop() const { return ink_top_; }

  bool Empty() const { return width_ < 1 || height_ < 1; }
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  double Scale() const { return scale_; }
  std::int32_t Style() const { return style_; }
  std::int32_t WidestPen() const { return widest_pen_; }
  const T2DPoints& Polylines() const { return polylines_; }

  // Sides beyond this many pixels make a drawing unreadable.
  static constexpr std::int32_t kMaxSide = 1 << 20;

 private:
  void Clear();

  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  double scale_;
  T2DPoints polylines_;
  std::int32_t style_;
  std::int32_t widest_pen_ = 1;
  std::int32_t dpi_;
  std::int32_t ink_left_ = 0;
  std::int32_t ink_top_ = 0;
};

}  // namespace tessaroxa::jobcompiler
