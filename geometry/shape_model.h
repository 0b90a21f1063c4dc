// The model points of every shape kind, computed from the geometry doubles and the
// style word under the rebuild protocol: a builder works only while sfRebuild is set,
// then clears it, sets sfDeviceStale and writes the model half of the buffer. The
// device half and the outline region follow in the drawing step.
//
// Scratches and patterned edges are written into the same buffer by their own
// builders; the builders here write the outlines of the kind and its reference point.
#pragma once

#include <array>
#include <cstdint>

#include "geometry/element_geometry.h"
#include "geometry/element_style.h"
#include "geometry/points.h"

namespace tessaroxa::geometry {

// A model point: millimetres to twips, round(v x 1440 / 25.4) each, halves to even.
TPoint TwipsPoint(double x, double y);

// The frame every builder starts from: the element centre and size in millimetres.
struct ShapeFrame {
  double cx = 0.0;
  double cy = 0.0;
  double w = 0.0;
  double h = 0.0;
  double lw = 0.0;
};

// The frame of a kind: ekPointedEllipse moves the centre right by half its point length
// and narrows the width by that length, so that the point lies on the box's left edge.
ShapeFrame FrameOf(const ElementGeometry& g, int kind);

// Leg of the corner cut of an octagon inset by `t` from a box whose corners are cut by
// `c`: max(cos 45 x (c sqrt 2 - 2 t tan 22.5), 0), and 0 for cuts below 0.1 mm.
double ChamferLeg(double t, double c);

// The triangle of an ekTriangle inset by t: the two base corners, then the apex, as the
// orientation (style field 3) places them.
std::array<TPointF, 3> TriangleAt(const ShapeFrame& f, int orientation, double t);

// Half the angle at the apex of an ekPointedEllipse of point length `length` and
// opening `opening` (the same at every inset).
double PointedHalfAngle(const ShapeFrame& f, double length, double opening);

// Where the point's edges, moved inward by t, meet the inset ellipse: xe and the half
// height e of those two points, and the apex xa. Without a point (length or opening
// below 0.1 mm) all three lie at the ellipse's left end.
struct PointedEnds {
  double xe, e, xa;
};
PointedEnds PointedEllipseEnds(const ShapeFrame& f, double t, double length, double opening);

// Number of points of one outline of kinds 0-7 (0 for the other kinds).
int OutlinePointCount(int kind);

// One outline of kinds 0-7 at inset t from `first` (OutlinePointCount points; the
// caller has checked they fit): the form the kind's model uses for its border outlines.
void WriteOutlineAt(PointSpan points, std::int64_t first, const ElementGeometry& g, int kind,
                    int option, double t);

// Builds the model points of shape kinds 0-9 and 11 when sfRebuild is set. False,
// leaving buffer and style as they are, when nothing is to be rebuilt, when the kind is
// not one of these or when the buffer is shorter than the kind's layout.
bool BuildShapeModel(PointSpan points, const ElementGeometry& g, ElementStyle& style, int kind);

// ekImage keeps its scratches while the picture box changes by at most this much.
inline constexpr int kImageScratchSlack = 2;

// ekImage: writes the picture box (the element box) at 2n-2, 2n-1 when sfRebuild is set.
// True when the picture scratches are to be generated again: the box grew or shrank by
// more than kImageScratchSlack twips in width or height, or style bit 0x40 asked for it
// (the bit is then cleared).
bool BuildImageBox(PointSpan points, const ElementGeometry& g, ElementStyle& style,
                   bool& regenerate_scratches);

// ekPath: when it has points and sfRebuild or sfDeviceStale is pending, clears both and
// turns the path points (1/1000 mm at K .. 2K-1, placed from G[5], G[6]) into device
// points at 0 .. K-1: round((v / 1000 + offset) x resolution / 25.4). True when the
// device points changed, so that the caller drops the outline region.
bool UpdatePathDevicePoints(PointSpan points, const ElementGeometry& g, ElementStyle& style);

}  // namespace tessaroxa::geometry
