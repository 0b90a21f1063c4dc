// Cost of the smooth curve: solving the control points and sampling a guide path.
// Run: build/native/bin/geometry_benchmark
#include <benchmark/benchmark.h>

#include <cmath>

#include "geometry/bspline.h"
#include "geometry/tests/dense_solve.h"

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

}  // namespace
}  // namespace tessaroxa::geometry

BENCHMARK_MAIN();
