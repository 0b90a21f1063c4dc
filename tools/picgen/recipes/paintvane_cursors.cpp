// The cursors of the control painting library: 32 x 32, black shapes with a white
// outline so they show on any background, the rest transparent. Each hot spot sits
// where the cursor acts: an arrow's tip, a cross's centre, a pencil's point, a
// magnifier's lens.

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

#include "tools/picgen/picture.h"

namespace tessaroxa::picgen {

namespace {

// Set drops any pixel outside this square, so shapes may run past the edge.
constexpr int kCursorSide = 32;
constexpr Rgba kCursorInk{0, 0, 0, 255};
constexpr Rgba kHalo{255, 255, 255, 255};

struct Point {
  int x;
  int y;
};

// Draws in two passes: the white halo of every stroke first, then the black ink,
// so that crossing strokes do not cut each other's outline.
class CursorPen {
 public:
  CursorPen() : canvas_(kCursorSide, kCursorSide) {}

  // Only records the segment; nothing reaches the canvas until Finish, which is what lets all
  // halos go down before any ink.
  void Line(Point a, Point b) { lines_.push_back({a, b}); }
  // Joins each point to the next; one point adds nothing, and a closed outline must repeat its
  // first point at the end, as Arrow and Box do.
  void Polyline(std::initializer_list<Point> points) {
    const Point* previous = nullptr;
    for (const Point& point : points) {
      if (previous != nullptr) Line(*previous, point);
      previous = &point;
    }
  }
  // Corners are inclusive, so Box(9, 4, 4, 14) outlines columns 9 to 12 and rows 4 to 17.
  void Box(int x, int y, int w, int h) {
    Polyline({{x, y}, {x + w - 1, y}, {x + w - 1, y + h - 1}, {x, y + h - 1}, {x, y}});
  }
  // Adds unconnected dots; at radius 8 the circumference of about 50 pixels over 64 steps puts
  // neighbours about 0.8 pixel apart.
  void Ring(Point centre, int radius) {
    // Enough steps that neighbouring points touch at these radii.
    constexpr int kSteps = 64;
    for (int i = 0; i < kSteps; ++i) {
      // 6.283185307179586 is 2π, so the 64 steps make one full turn.
      const double angle = 6.283185307179586 * i / kSteps;
      dots_.push_back({centre.x + static_cast<int>(std::lround(radius * std::cos(angle))),
                       centre.y + static_cast<int>(std::lround(radius * std::sin(angle)))});
    }
  }

  // Pass 0 paints the halo of every line and dot, pass 1 the ink of every one, so no halo is laid
  // over ink from an earlier stroke.
  Picture Finish(HotSpot hot_spot) {
    for (int pass = 0; pass < 2; ++pass) {
      const bool halo = pass == 0;
      for (const auto& [a, b] : lines_) Stroke(a, b, halo);
      for (const Point& dot : dots_) Plot(dot, halo);
    }
    return Picture{canvas_, hot_spot};
  }

 private:
  // The 3 x 3 halo square leaves a one-pixel white border on each side of a one-pixel ink line.
  void Plot(Point p, bool halo) {
    if (halo) {
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) Set(p.x + dx, p.y + dy, kHalo);
      }
    } else {
      Set(p.x, p.y, kCursorInk);
    }
  }
  void Set(int x, int y, Rgba colour) {
    if (x < 0 || y < 0 || x >= kCursorSide || y >= kCursorSide) return;
    // A halo pixel never replaces a black one already on the canvas.
    if (colour == kHalo && canvas_.pixel(x, y) == kCursorInk) return;
    canvas_.set_pixel(x, y, colour);
  }
  // Integer line stepping over all directions: each step moves x, y or both by one, plotting every
  // pixel from a to b. From (0, 0) to (2, 1): dx 2, dy -1, error 1; it plots (0, 0), then (1, 1),
  // then (2, 1).
  void Stroke(Point a, Point b, bool halo) {
    const int dx = std::abs(b.x - a.x);
    const int dy = -std::abs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1;
    const int sy = a.y < b.y ? 1 : -1;
    int error = dx + dy;
    for (Point p = a;;) {
      Plot(p, halo);
      // The end test follows the plot, so b is always drawn and a == b draws one pixel.
      if (p.x == b.x && p.y == b.y) break;
      const int twice = 2 * error;
      if (twice >= dy) {
        error += dy;
        p.x += sx;
      }
      if (twice <= dx) {
        error += dx;
        p.y += sy;
      }
    }
  }

  Canvas canvas_;
  std::vector<std::pair<Point, Point>> lines_;
  std::vector<Point> dots_;
};

// The selection arrow with its tip at (1, 1).
void Arrow(CursorPen& pen) {
  // The last point returns to the tip, closing the outline.
  pen.Polyline({{1, 1}, {1, 17}, {5, 13}, {8, 20}, {10, 19}, {7, 12}, {12, 12}, {1, 1}});
}
constexpr HotSpot kArrowTip{1, 1};

// Four arrows out of the centre (15, 15).
void FourWayArrows(CursorPen& pen) {
  pen.Line({15, 3}, {15, 27});
  pen.Line({3, 15}, {27, 15});
  pen.Polyline({{12, 6}, {15, 3}, {18, 6}});
  pen.Polyline({{12, 24}, {15, 27}, {18, 24}});
  pen.Polyline({{6, 12}, {3, 15}, {6, 18}});
  pen.Polyline({{24, 12}, {27, 15}, {24, 18}});
}
// Shared by the cross-hair and both four-way cursors, where their lines meet.
constexpr HotSpot kCentre{15, 15};

// Each arm stops three pixels short of (15, 15), leaving the centre open.
void CrossHair(CursorPen& pen) {
  pen.Line({15, 2}, {15, 12});
  pen.Line({15, 18}, {15, 28});
  pen.Line({2, 15}, {12, 15});
  pen.Line({18, 15}, {28, 15});
}

// A pencil pointing to the bottom left, its point at (2, 29).
void Pencil(CursorPen& pen) {
  pen.Polyline({{2, 29}, {4, 22}, {22, 4}, {27, 9}, {9, 27}, {2, 29}});
  pen.Line({4, 22}, {9, 27});
  pen.Line({19, 7}, {24, 12});
}
constexpr HotSpot kPencilPoint{2, 29};

// A magnifier whose lens is centred on (11, 11).
void Magnifier(CursorPen& pen) {
  // The handle starts at (17, 17), just outside the ring's 45-degree point near (16.7, 16.7); the
  // second line, one column over, doubles its width.
  pen.Ring({11, 11}, 8);
  pen.Line({17, 17}, {27, 27});
  pen.Line({18, 17}, {28, 27});
}
constexpr HotSpot kLensCentre{11, 11};

// An open hand; `grabbing` curls the fingers.
void Hand(CursorPen& pen, bool grabbing) {
  // Box height is 18 - finger_top, so both hands end their fingers on row 17: open fingers span
  // rows 4 to 17, curled ones rows 12 to 17.
  const int finger_top = grabbing ? 12 : 4;
  // Four boxes 4 wide at steps of 4, so each finger's edge sits beside the next one's.
  for (int x : {9, 13, 17, 21}) pen.Box(x, finger_top, 4, 16 - finger_top + 2);
  pen.Polyline({{9, 16}, {5, 12}, {3, 14}, {9, 24}, {10, 28}, {23, 28}, {25, 22}, {25, 16}});
}

}  // namespace

// Every cursor maker builds a fresh pen, draws a base shape plus its own mark, and finishes with
// the base shape's hot spot.
Picture MakeCursorClkSelect() {
  CursorPen pen;
  Arrow(pen);
  pen.Box(16, 20, 10, 8);
  return pen.Finish(kArrowTip);
}

Picture MakeCursorCross() {
  CursorPen pen;
  CrossHair(pen);
  return pen.Finish(kCentre);
}

Picture MakeCursorDelete() {
  CursorPen pen;
  Arrow(pen);
  pen.Line({18, 20}, {26, 28});
  pen.Line({26, 20}, {18, 28});
  return pen.Finish(kArrowTip);
}

Picture MakeCursorDragHandle() {
  CursorPen pen;
  FourWayArrows(pen);
  // The 5 x 5 box spans 13 to 17 on both axes, centred on the hot spot.
  pen.Box(13, 13, 5, 5);
  return pen.Finish(kCentre);
}

Picture MakeCursorDraging() {
  CursorPen pen;
  Arrow(pen);
  pen.Box(14, 18, 14, 11);
  pen.Line({14, 22}, {27, 22});
  return pen.Finish(kArrowTip);
}

Picture MakeCursorDrawing() {
  CursorPen pen;
  Pencil(pen);
  return pen.Finish(kPencilPoint);
}

Picture MakeCursorHandDrawing() {
  CursorPen pen;
  Pencil(pen);
  pen.Polyline({{14, 29}, {18, 25}, {22, 29}, {26, 25}, {30, 29}});
  return pen.Finish(kPencilPoint);
}

Picture MakeCursorHand1() {
  CursorPen pen;
  Hand(pen, false);
  // Column 15 lies inside the second finger (13 to 16), two rows below its top at 4.
  return pen.Finish(HotSpot{15, 6});
}

Picture MakeCursorHand2() {
  CursorPen pen;
  Hand(pen, true);
  // Same finger column, two rows below the curled top at 12.
  return pen.Finish(HotSpot{15, 14});
}

Picture MakeCursorInsert() {
  CursorPen pen;
  CrossHair(pen);
  // A small plus centred on (23, 25), beside the cross-hair rather than on its hot spot.
  pen.Line({23, 21}, {23, 29});
  pen.Line({19, 25}, {27, 25});
  return pen.Finish(kCentre);
}

Picture MakeCursorInsertIcon() {
  CursorPen pen;
  Arrow(pen);
  pen.Box(15, 18, 13, 11);
  pen.Polyline({{16, 27}, {20, 22}, {23, 25}, {27, 21}});
  return pen.Finish(kArrowTip);
}

Picture MakeCursorLocked() {
  CursorPen pen;
  Arrow(pen);
  pen.Box(16, 22, 11, 8);
  pen.Polyline({{18, 22}, {18, 18}, {20, 16}, {23, 16}, {25, 18}, {25, 22}});
  return pen.Finish(kArrowTip);
}

Picture MakeCursorMoveBegin() {
  CursorPen pen;
  FourWayArrows(pen);
  return pen.Finish(kCentre);
}

Picture MakeCursorMoving() {
  CursorPen pen;
  FourWayArrows(pen);
  pen.Box(10, 10, 11, 11);
  return pen.Finish(kCentre);
}

Picture MakeCursorReplaceIcon() {
  CursorPen pen;
  Arrow(pen);
  pen.Polyline({{15, 21}, {27, 21}, {24, 18}});
  pen.Polyline({{27, 27}, {15, 27}, {18, 30}});
  return pen.Finish(kArrowTip);
}

Picture MakeCursorTips() {
  CursorPen pen;
  Arrow(pen);
  // Curve of a question mark; the two-pixel line below is its dot.
  pen.Polyline({{18, 18}, {20, 16}, {24, 16}, {26, 18}, {26, 20}, {22, 23}, {22, 25}});
  pen.Line({22, 28}, {22, 29});
  return pen.Finish(kArrowTip);
}

Picture MakeCursorZoom() {
  CursorPen pen;
  Magnifier(pen);
  return pen.Finish(kLensCentre);
}

Picture MakeCursorZoomIn() {
  CursorPen pen;
  Magnifier(pen);
  // Both lines reach 4 pixels from the lens centre, within the ring's radius of 8.
  pen.Line({7, 11}, {15, 11});
  pen.Line({11, 7}, {11, 15});
  return pen.Finish(kLensCentre);
}

Picture MakeCursorZoomOut() {
  CursorPen pen;
  Magnifier(pen);
  pen.Line({7, 11}, {15, 11});
  return pen.Finish(kLensCentre);
}

}  // namespace tessaroxa::picgen
