#include "jobcompiler/one_pixel_pen_win.h"

#include <algorithm>

#include "common/gdi_holders_win.h"
#include "jobcompiler/hpgl_canvas_win.h"

namespace tessaroxa::jobcompiler {
namespace {

using Polylines = std::vector<std::vector<POINT>>;

// The thin pen's drawing in calls of one and two segments by turns, so that what a call
// leaves to the next is probed as well as what one call draws.
void DrawThinInRuns(HDC dc, const std::vector<POINT>& polyline) {
  std::vector<POINT> run;
  std::size_t begin = 0;
  for (std::size_t segments = 1; begin + 1 < polyline.size(); segments = 3 - segments) {
    const std::size_t end = std::min(begin + segments, polyline.size() - 1);
    run.assign(polyline.begin() + static_cast<std::ptrdiff_t>(begin),
               polyline.begin() + static_cast<std::ptrdiff_t>(end) + 1);
    if (end + 1 == polyline.size()) FinishLikeOnePixelPen(run);
    Polyline(dc, run.data(), static_cast<int>(run.size()));
    begin = end;
  }
}

// The polylines drawn on a white width x height bitmap with the geometric pen, one call
// each, and with the thin pen in runs: the same pixels.
bool DrawnAlike(const Polylines& polylines, std::int32_t width, std::int32_t height) {
  MonoCanvas geometric(width, height), thin(width, height);
  if (!geometric.Valid() || !thin.Valid()) return false;
  SetMiterLimit(geometric.Dc(), 3.75f, nullptr);
  const LOGBRUSH brush{BS_SOLID, RGB(0, 0, 0), 0};
  const OwnedGdi<HPEN> wide(
      ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_MITER, 1, &brush, 0, nullptr));
  const OwnedGdi<HPEN> narrow(CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
  const DcSelection with_wide(geometric.Dc(), wide.get());
  const DcSelection with_narrow(thin.Dc(), narrow.get());
  if (!with_wide.ok() || !with_narrow.ok()) return false;
  for (const std::vector<POINT>& polyline : polylines) {
    Polyline(geometric.Dc(), polyline.data(), static_cast<int>(polyline.size()));
    DrawThinInRuns(thin.Dc(), polyline);
  }
  GdiFlush();
  const std::size_t stride = RowStride(width);
  for (std::int32_t y = 0; y < height; ++y) {
    if (!std::equal(geometric.Row(y), geometric.Row(y) + stride, thin.Row(y))) return false;
  }
  return true;
}

// Every step (dx, dy) up to 12 pixels either way, each drawn from the middle of a cell of
// its own, alone and followed by a turn to either side.
bool EverySlopeAlike() {
  constexpr LONG kReach = 12, kCell = 6 * kReach + 4, kCells = 2 * kReach + 1;
  Polylines steps, turns;
  for (LONG dy = -kReach; dy <= kReach; ++dy) {
    for (LONG dx = -kReach; dx <= kReach; ++dx) {
      if (dx == 0 && dy == 0) continue;
      const POINT from{(dx + kReach) * kCell + kCell / 2, (dy + kReach) * kCell + kCell / 2};
      const POINT to{from.x + dx, from.y + dy};
      steps.push_back({from, to});
      turns.push_back({from, to, {to.x - dy, to.y + dx}});
      const POINT blunt{to.x + dy / 2 + dx, to.y - dx / 2 + dy};
      turns.push_back({from, to, blunt});
    }
  }
  return DrawnAlike(steps, kCells * kCell, kCells * kCell) &&
         DrawnAlike(turns, kCells * kCell, kCells * kCell);
}

// Lines that enter and leave a small bitmap at its four sides, at shallow and steep
// slopes, some from a few pixels away and some from thousands, each drawn alone.
bool CutLinesAlike() {
  constexpr LONG kSide = 24;
  for (LONG k = 0; k < 8; ++k) {
    const LONG away = 997 * k + 3;
    const POINT lines[][2] = {
        {{-9 - k, -3 - 2 * k}, {kSide + 7 + 3 * k, kSide + 2 + k}},
        {{kSide + 5 + k, -11 - k}, {-4 - 2 * k, kSide + 9 + 3 * k}},
        {{3 + k, -17 - 3 * k}, {kSide - 2 - k, kSide + 13 + k}},
        {{kSide + 15 + 2 * k, 5 + k}, {-13 - k, kSide - 7 - k}},
        {{-away, -away / (k + 2) - 1}, {kSide + away, kSide + away / (k + 3)}},
        {{kSide / 2 - away / (k + 5), kSide + away}, {kSide / 2 + away / (k + 4) + 1, -away}},
    };
    for (const auto& line : lines) {
      if (!DrawnAlike({{line[0], line[1]}}, kSide, kSide)) return false;
    }
  }
  return true;
}

}  // namespace

bool ThinPenDrawsOnePixelLines() {
  static const bool alike = EverySlopeAlike() && CutLinesAlike();
  return alike;
}

void FinishLikeOnePixelPen(std::vector<POINT>& run) {
  if (run.size() < 2) return;
  const POINT last = run.back(), before = run[run.size() - 2];
  // A line of one pixel's length sets its first pixel only.
  if (last.x != before.x && last.y != before.y) run.push_back({last.x + 1, last.y});
}

}  // namespace tessaroxa::jobcompiler
