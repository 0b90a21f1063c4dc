// One-pixel solid lines drawn with the thin pen where the platform's rasteriser gives it
// the pixels of the one-pixel geometric pen. Wine's gathers a geometric line's pixels
// into a region one by one and merges every segment of a call into it, so a call costs
// what its crossings cost; the thin pen sets the same pixels straight into the bitmap,
// at a cost that follows them. Both draw a segment's pixels from its first point on; only
// the geometric pen sets the last point of a slanted segment as well, which inside a
// polyline is the next segment's first anyway.
#pragma once

#include <windows.h>

#include <vector>

namespace tessaroxa::jobcompiler {

// Whether the thin pen, drawing runs finished by FinishLikeOnePixelPen, sets the pixels
// the one-pixel geometric pen (flat ends, mitred joins) sets for the whole polyline in
// one call. Asked of the rasteriser once a process: lines of every slope up to 1 in 12,
// turning polylines and lines cut by the bitmap's edges, drawn both ways.
bool ThinPenDrawsOnePixelLines();

// Adds to a run that ends its polyline the point one pixel beside its last, when its last
// segment is slanted: the thin pen then sets the last point too, as the geometric pen does.
void FinishLikeOnePixelPen(std::vector<POINT>& run);

}  // namespace tessaroxa::jobcompiler
