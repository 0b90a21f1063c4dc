// Exports of the hover and editing feedback.
#include "common/export_guard.h"
#include "geometry/element_geometry.h"
#include "geometry/feedback_win.h"
#include "geometry/point_span_win.h"
#include "geometry/shapecore.h"

namespace geo = tessaroxa::geometry;

// Hover change of one element; a null Style does nothing. The style word is copied in,
// ActivateElement picks the feedback and may change bits in the copy, and the copy is stored back
// before DrawFeedback draws with it. So the caller's word already holds the new state.
extern "C" void WINAPI GraphicActivate(HDC dc, const double* geometry, int geometry_high,
                                       POINT* points, int points_high, int active, HRGN rgn,
                                       DWORD* style, int kind, bool paint) {
  tessaroxa::Guarded([&] {
    if (style == nullptr) return;
    geo::ElementStyle word = *style;
    const geo::PointSpan buffer = geo::PointsOf(points, points_high);
    const geo::Feedback feedback = geo::ActivateElement(buffer, active, word, kind, paint);
    *style = word;
    geo::DrawFeedback(dc, feedback, geo::GeometryOf(geometry, geometry_high), buffer, word, rgn,
                      kind);
  });
}

extern "C" void WINAPI DrawStatus(HDC dc, const double* geometry, int geometry_high,
                                  const POINT* points, int points_high, DWORD style, HRGN rgn,
                                  int kind) {
  tessaroxa::Guarded([&] {
    // Redraws the current state without changing it. StatusFeedback picks the feedback from the
    // style and kind alone.
    geo::DrawFeedback(dc, geo::StatusFeedback(style, kind),
                      geo::GeometryOf(geometry, geometry_high), geo::PointsOf(points, points_high),
                      style, rgn, kind);
  });
}
