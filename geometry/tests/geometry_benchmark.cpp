// Cost of the smooth curve: solving the control points and sampling a guide path.
// Run: build/native/bin/geometry_benchmark
#include <benchmark/benchmark.h>

#include <cmath>

#include "geometry/bspline.h"
#include "geometry/point_layout.h"
#include "geometry/tests/dense_solve.h"
#include "geometry/text_walk.h"

namespace tessaroxa::geometry {
namespace {

TPoints Wave(int count) {
  TPoints points;
  for (int i = 0; i < count; ++i) {
    points.push_back({40 * i, static_cast<std::int32_t>(300 * std::sin(i * 0.7))});
  }
  return points;
}

// The banded solve of the spline.
void BM_SolveBanded(benchmark::State& state) {
  const TPoints points = Wave(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TBSpline spline(points);
    spline.Calculate();
    benchmark::DoNotOptimize(spline.Control().data());
  }
}
BENCHMARK(BM_SolveBanded)->Arg(16)->Arg(64)->Arg(256);

// Reference: elimination over the full matrix, which gives the same control points.
void BM_SolveDense(benchmark::State& state) {
  const TPoints points = Wave(static_cast<int>(state.range(0)));
  TBSpline raw(points);
  raw.interpolate = false;
  raw.Calculate();
  for (auto _ : state) {
    const TPointsF solved = DenseSolve(raw.Control(), raw.ControlCount());
    benchmark::DoNotOptimize(solved.data());
  }
}
BENCHMARK(BM_SolveDense)->Arg(16)->Arg(64)->Arg(256);

// A whole guide path as drawn: solve and sample at precision 16.
void BM_SamplesOfGuidePath(benchmark::State& state) {
  const TPoints points = Wave(static_cast<int>(state.range(0)));
  std::size_t samples = 0;
  for (auto _ : state) {
    TBSpline spline(points);
    samples = spline.Samples(16).size();
    benchmark::DoNotOptimize(samples);
  }
  state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(BM_SamplesOfGuidePath)->Arg(16)->Arg(64);

// Reference: copying the same number of points as the samples of the 64-point path.
void BM_CopySampleCount(benchmark::State& state) {
  TBSpline spline(Wave(64));
  const TPoints samples = spline.Samples(16);
  for (auto _ : state) {
    TPoints copy = samples;
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_CopySampleCount);

// Placing a 200-glyph text, fitted, along a 64-point curved guide.
void BM_WalkTextOnGuide(benchmark::State& state) {
  TBSpline spline(Wave(64));
  std::vector<TPointF> polyline;
  for (const TPoint& p : spline.Samples(16)) polyline.push_back({double(p.x), double(p.y)});
  std::vector<WalkGlyph> glyphs(200, WalkGlyph{12, false, {}, 0});
  for (std::size_t i = 5; i < glyphs.size(); i += 6) glyphs[i].gap = true;
  WalkOptions options;
  options.fitted = true;
  for (auto _ : state) {
    const std::vector<PlacedGlyph> placed = WalkPath(polyline, glyphs, options);
    benchmark::DoNotOptimize(placed.data());
  }
}
BENCHMARK(BM_WalkTextOnGuide);

// Reference: copying the point buffer of the same 200-character text.
void BM_CopyTextBuffer(benchmark::State& state) {
  const TPoints buffer(static_cast<std::size_t>(TextDataSize(200, 64, 0)), TPoint{1, 2});
  for (auto _ : state) {
    TPoints copy = buffer;
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_CopyTextBuffer);

}  // namespace
}  // namespace tessaroxa::geometry

BENCHMARK_MAIN();
