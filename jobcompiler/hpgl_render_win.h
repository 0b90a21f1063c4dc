// Rendering of plotter drawings with GDI into 1-bit device-independent bitmaps: with the
// drawing's pens for raster jobs and previews, or thin for cutting.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <utility>

#include "jobcompiler/hpgl_graphic.h"

namespace tessaroxa::jobcompiler {

// Bitmaps beyond this many bytes are not made: the drawing is refused instead.
inline constexpr std::int64_t kMaxRenderBytes = std::int64_t{256} << 20;

// Follows a long drawing: counts the points drawn, each worth the units of the pass that
// draws it, tells `report` now and then how many of all the units are done, and stops the
// drawing for good once `report` answers false. Null where a drawing takes no watch: it
// is drawn to its end.
class DrawingWatch {
 public:
  using Report = std::function<bool(std::int64_t done, std::int64_t total)>;
  // Points drawn between two reports: a few milliseconds of the slowest drawings.
  static constexpr std::int64_t kPointsBetweenReports = 256;

  explicit DrawingWatch(Report report) : report_(std::move(report)) {}
  // Adds units still to be done to the total.
  void Expect(std::int64_t units) { total_ += units; }
  // The units a point drawn from now on is worth (1 at first).
  void SetUnitsPerPoint(std::int64_t units) { units_per_point_ = units; }
  // Counts points drawn; false once the drawing is to stop.
  bool Advance(std::int64_t points);
  bool Stopped() const { return stopped_; }

 private:
  Report report_;
  std::int64_t total_ = 0;
  std::int64_t done_ = 0;
  std::int64_t units_per_point_ = 1;
  std::int64_t unreported_ = 0;
  bool stopped_ = false;
};

// Whether the watch, if any, has stopped the drawing.
inline bool StoppedBy(const DrawingWatch* watch) { return watch != nullptr && watch->Stopped(); }

// Shrinks the drawing to its inked extent, looking only at strips of twice the widest
// pen along each edge: at most that much is removed per side.
void TrimToInk(THPGLGraphic& graphic, DrawingWatch* watch = nullptr);

// After TrimToInk: a white 1-bit bitmap of the drawing's size with every polyline drawn
// with its pen (geometric, flat ends, mitred joins). Null when it cannot be made.
HBITMAP RenderWithPens(THPGLGraphic& graphic, DrawingWatch* watch = nullptr);

// A white 1-bit bitmap one pixel wider and higher than the drawing, every polyline drawn
// one pixel wide in black. Null when it cannot be made.
HBITMAP RenderThin(const THPGLGraphic& graphic, DrawingWatch* watch = nullptr);

// Style 0: RenderWithPens; otherwise RenderThin. The caller owns the bitmap. Null as
// well when the watch stopped the drawing.
HBITMAP Render(THPGLGraphic& graphic, DrawingWatch* watch = nullptr);

}  // namespace tessaroxa::jobcompiler
