#include "geometry/rule_figure_win.h"

#include "geometry/point_span_win.h"

namespace tessaroxa::geometry {

namespace {

// Points each layout reads: 2 for the frame and the single lines, 4 for two runs, 8 for
// the gapped pair and the joined pair.
int RulePointCount(int layout) {
  switch (layout) {
    case 2:
    case 3:
      return 4;
    case 4:
    case 5:
      return 8;
    default:
      return 2;
  }
}

}  // namespace

bool DrawRuleFigure(HDC dc, ConstPointSpan device, int layout, RulePart part) {
  if (static_cast<int>(device.size()) < RulePointCount(layout)) return false;
  const POINT* p = AsWinPoints(device.data());
  const auto line = [&](int from) { Polyline(dc, p + from, 2); };
  if (part == RulePart::kUprights) {
    if (layout == 5) {
      line(4);
      line(6);
    }
    return true;
  }
  switch (layout) {
    case 0:
    case 7: {
      const HGDIOBJ old = SelectObject(dc, GetStockObject(NULL_BRUSH));
      Rectangle(dc, p[0].x, p[0].y, p[1].x, p[1].y);
      SelectObject(dc, old);
      break;
    }
    case 1:
    case 6:
      line(0);
      break;
    case 4:
      for (int from : {0, 2, 4, 6}) line(from);
      break;
    default:  // 2, 3 and the lines of 5
      line(0);
      line(2);
      if (layout == 5 && part == RulePart::kAll) {
        line(4);
        line(6);
      }
      break;
  }
  return true;
}

}  // namespace tessaroxa::geometry
