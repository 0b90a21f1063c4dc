// The drawing-tool palette's pictures: the 24 tools, the 24 preset templates (small red
// seals) and the switch between the two sets.
#include <cmath>

#include "designer/command_images.h"
#include "tools/picgen/picture.h"
#include "tools/picgen/recipes/pen.h"

namespace tessaroxa::picgen {

namespace {

using namespace pen;

constexpr int kToolSide = designer::kPictureSide;

// Steps 144 degrees (4π/5) per point, which visits the five outer points in star order. k = 5
// lands back on the start point and closes the outline, and no line is drawn at k = 0 because
// there is no previous point yet.
void Star(Cell& c, int cx, int cy, int r, Rgba colour) {
  constexpr double kPi = 3.14159265358979;
  int px = 0, py = 0;
  for (int k = 0; k <= 5; ++k) {
    const double a = -kPi / 2 + k * 4 * kPi / 5;
    const int x = cx + static_cast<int>(std::lround(r * std::cos(a)));
    const int y = cy + static_cast<int>(std::lround(r * std::sin(a)));
    if (k > 0) c.Line(px, py, x, y, colour);
    px = x, py = y;
  }
}

// Tags are 1-based. Any tag outside 1..22 falls to the default magnifier, where only 23 gets the
// plus stroke.
void Tool(Cell& c, int tag) {
  switch (tag) {
    case 1:  // select
      // Row widths grow as i / 2 + i / 3, from 0 at i = 0 to 4 + 2 = 6 at i = 8, which fills the
      // arrow's wedge.
      for (int i = 0; i < 9; ++i) c.Line(4, 2 + i, 4 + i / 2 + i / 3, 2 + i, kInk);
      c.Line(4, 2, 4, 12, kInk);
      c.Line(7, 10, 10, 14, kInk);
      break;
    case 2: c.Frame(2, 3, 12, 10, kInk); break;
    case 3:
      c.Frame(2, 3, 12, 10, kInk);
      // Repainting the four corner pixels with the background colour rounds the rectangle's
      // corners.
      c.Dot(2, 3, kKey), c.Dot(13, 3, kKey), c.Dot(2, 12, kKey), c.Dot(13, 12, kKey);
      break;
    case 4: c.Frame(2, 3, 12, 10, kInk), c.Frame(4, 5, 8, 6, kInk); break;
    case 5: c.Ellipse(1, 3, 14, 10, kInk, false); break;
    case 6:
      c.Line(8, 2, 2, 13, kInk), c.Line(8, 2, 14, 13, kInk), c.Line(2, 13, 14, 13, kInk);
      break;
    case 7:
      c.Line(8, 1, 14, 8, kInk), c.Line(14, 8, 8, 15, kInk);
      c.Line(8, 15, 2, 8, kInk), c.Line(2, 8, 8, 1, kInk);
      break;
    case 8: c.Ellipse(1, 1, 14, 14, kInk, false), c.Ellipse(4, 4, 8, 8, kInk, false); break;
    case 9: c.Ellipse(1, 3, 14, 10, kInk, false), c.Ellipse(4, 5, 8, 6, kInk, false); break;
    case 10:
      c.Ellipse(2, 2, 12, 12, kInk, false);
      // For i = 0..7, the x offset (i % 3) - 1 cycles through -1, 0 and 1, and i / 4 * 13 puts the
      // first four dots on row 1 and the rest on row 14.
      for (int i = 0; i < 8; ++i) c.Dot(8 + (i % 3) - 1, 1 + i / 4 * 13, kInk);
      c.Line(1, 8, 14, 8, kInk), c.Line(8, 1, 8, 14, kInk);
      break;
    case 11: Star(c, 8, 8, 7, kInk); break;
    case 12:
      c.Ellipse(1, 1, 14, 14, kInk, false);
      // Covering the lower half with kKey leaves only the upper arc of the circle.
      c.Fill(0, 8, 16, 8, kKey);
      break;
    case 13:
      c.Line(1, 13, 5, 4, kInk), c.Line(5, 4, 10, 11, kInk), c.Line(10, 11, 14, 2, kInk);
      break;
    case 14:
      // Each ellipse has one half erased with kKey, the first its lower half and the second its
      // upper half, so the two arcs join into an S-like curve.
      c.Ellipse(1, 2, 8, 12, kInk, false), c.Fill(1, 8, 8, 7, kKey);
      c.Ellipse(7, 2, 8, 12, kInk, false), c.Fill(7, 1, 8, 7, kKey);
      break;
    case 15:
      c.Ellipse(1, 3, 14, 12, kInk, false), c.Fill(0, 9, 16, 7, kKey);
      c.Fill(0, 2, 3, 3, kBlue), c.Fill(13, 2, 3, 3, kBlue);
      break;
    case 16:
      c.Frame(1, 2, 14, 12, kInk), c.Fill(2, 8, 12, 5, kGreen);
      c.Ellipse(3, 3, 4, 4, kYellow, true);
      break;
    case 17:
      c.Ellipse(1, 5, 14, 14, kGrey, false);
      c.Text(5, 0, "A", kInk);
      break;
    case 18: c.Text(0, 4, "AB", kInk), c.Line(0, 13, 15, 13, kGrey); break;
    case 19:
      c.Line(0, 14, 6, 8, kGrey), c.Line(6, 8, 15, 12, kGrey);
      c.Text(2, 1, "A", kInk);
      break;
    case 20: c.Text(5, 1, "A", kInk), c.Line(8, 10, 8, 15, kGrey); break;
    case 21: c.Text(1, 4, "A", kInk), c.Text(9, 4, "A", kRed); break;
    case 22:
      c.Fill(1, 2, 14, 12, kInk);
      for (int x = 2; x < 14; x += 3) c.Dot(x, 3, kPaper), c.Dot(x, 12, kPaper);
      c.Fill(3, 5, 10, 6, kGrey);
      break;
    default: {  // 23 zoom in, 24 zoom out
      c.Ellipse(1, 1, 10, 10, kInk, false);
      c.Line(9, 9, 14, 14, kInk);
      c.Line(4, 6, 8, 6, kBlue);
      if (tag == 23) c.Line(6, 4, 6, 8, kBlue);
    }
  }
}

// A preset seal: one of four outlines, with one of six inner marks.
void Template(Cell& c, int index) {
  // index % 4 picks the outline and index / 4 the inner mark. For example, index 13 gives outline
  // 1 (the 16 x 12 ellipse) and mark 3 (a small star over a line).
  const Rgba seal = kRed;
  switch (index % 4) {
    case 0: c.Ellipse(0, 0, 16, 16, seal, false); break;
    case 1: c.Ellipse(0, 2, 16, 12, seal, false); break;
    case 2: c.Frame(1, 1, 14, 14, seal); break;
    default: c.Frame(0, 3, 16, 10, seal);
  }
  switch (index / 4) {
    case 0: Star(c, 8, 8, 4, seal); break;
    case 1: c.Line(4, 6, 11, 6, seal), c.Line(4, 9, 11, 9, seal); break;
    case 2: c.Frame(3, 4, 10, 8, seal); break;
    case 3: Star(c, 8, 6, 3, seal), c.Line(4, 11, 11, 11, seal); break;
    case 4:
      for (int y = 5; y < 12; y += 2) c.Line(5, y, 10, y, seal);
      break;
    // With the 24 templates, index / 4 reaches 5, which lands here.
    default: c.Line(8, 4, 8, 11, seal), c.Line(5, 8, 11, 8, seal);
  }
}

// Returns a strip `cells` cells wide, each `width` pixels across and kToolSide high, filled with
// kKey so undrawn pixels keep the background colour.
Canvas Strip(int cells, int width) {
  Canvas canvas(width * cells, kToolSide);
  canvas.FillRect(0, 0, canvas.width(), kToolSide, kKey);
  return canvas;
}

}  // namespace

Picture MakeDesignerTools() {
  Canvas canvas = Strip(designer::kToolCount, kToolSide);
  for (int i = 0; i < designer::kToolCount; ++i) {
    Cell cell(canvas, i * kToolSide);
    // Passes i + 1 because Tool numbers its cases from 1.
    Tool(cell, i + 1);
  }
  return Picture{std::move(canvas), {}, false};
}

Picture MakeDesignerTemplates() {
  Canvas canvas = Strip(designer::kTemplateCount, kToolSide);
  for (int i = 0; i < designer::kTemplateCount; ++i) {
    Cell cell(canvas, i * kToolSide);
    Template(cell, i);
  }
  return Picture{std::move(canvas), {}, false};
}

// The palette's switch: a tool, an arrow both ways, a template.
Picture MakeDesignerTemplateSwitch() {
  // Builds a single cell kSwitchPictureWidth wide: a tool on the left, then two opposite arrows
  // overlapping between x = 17 and 26.
  Canvas canvas = Strip(1, designer::kSwitchPictureWidth);
  Cell cell(canvas, 0);
  Tool(cell, 2);
  cell.Arrow(17, 8, 26, 8, kBlue);
  cell.Arrow(26, 8, 17, 8, kBlue);
  // A second Cell offset by kSwitchPictureWidth - kToolSide places the template flush against the
  // right edge.
  Cell right(canvas, designer::kSwitchPictureWidth - kToolSide);
  Template(right, 0);
  return Picture{std::move(canvas), {}, false};
}

}  // namespace tessaroxa::picgen
