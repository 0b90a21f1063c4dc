// The cutting compiler on a 100 x 100 mm seal picture at 1000 dpi: tracing the outlines,
// ordering and writing them, against a plain scan that counts the black pixels of the
// same buffer. Style 2 runs twice: on the filled seal, where it walks every black pixel
// and writes a token for nearly each, and on a drawing of lines (the seal's outlines),
// the input that style is meant for. Each case reports its time per megapixel and
// "x_scan", its time over the scan's, measured in the same run just before it. Times are
// the thread's processor time; read the ratios as medians of repetitions
// (--benchmark_repetitions=5). BM_OrderShortPaths orders 500,000 short paths of a
// plotter drawing by each order: the nearest-first ones should cost seconds, not hours.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "jobcompiler/cutting_compiler.h"
#include "jobcompiler/cutting_order.h"
#include "jobcompiler/outline_trace.h"
#include "jobcompiler/polyline_paths.h"
#include "seal_picture.h"

namespace tessaroxa::jobcompiler::bench {
namespace {

// Processor time of the calling thread, in seconds.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

class NoReports : public StatusSink {
 public:
  bool PostStatus(TEngraverStatusKind, std::intptr_t) override { return true; }
};

const JobPicture& SealPicture() {
  static const JobPicture picture = MakeSealPicture(100.0, 1000);
  return picture;
}

// The seal's outlines, one pixel wide, in a picture of the same size.
const JobPicture& OutlinePicture() {
  static const JobPicture picture = [] {
    JobPicture outlines = SealPicture();
    std::atomic<bool> cancel{false};
    NoReports sink;
    CompileProgress progress(sink, cancel);
    progress.Begin(outlines.Height);
    KeepBoundary(outlines, progress);
    return outlines;
  }();
  return picture;
}

double Megapixels() {
  const JobPicture& picture = SealPicture();
  return static_cast<double>(picture.Width) * picture.Height / 1e6;
}

std::int64_t CountBlackPixels(const JobPicture& picture) {
  std::int64_t black = 0;
  const std::size_t stride = RowStride(picture.Width);
  for (std::int32_t y = 0; y < picture.Height; ++y) {
    const std::uint8_t* row = TopRow(picture, y);
    for (std::size_t k = 0; k + 8 <= stride; k += 8) {
      std::uint64_t word;
      std::memcpy(&word, row + k, 8);
      black += std::popcount(~word);
    }
  }
  return black;
}

// The median of a few scans, taken just before the case that is compared with it.
double SecondsPerScan() {
  std::vector<double> runs;
  for (int i = 0; i < 31; ++i) {
    const double start = ThreadSeconds();
    benchmark::DoNotOptimize(CountBlackPixels(SealPicture()));
    runs.push_back(ThreadSeconds() - start);
  }
  std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
  return runs[runs.size() / 2];
}

// Arguments: style, cutting order, and 1 to trace the outline picture.
void BM_TraceOutlines(benchmark::State& state) {
  const JobPicture& picture = state.range(2) != 0 ? OutlinePicture() : SealPicture();
  const double scan_seconds = SecondsPerScan();
  TJobSettings job;
  job.Style = static_cast<std::int32_t>(state.range(0));
  job.CuttingOrder = static_cast<std::int32_t>(state.range(1));
  job.Steps = 1;
  const SpeedCodeDevice device;
  NoReports sink;
  std::atomic<bool> cancel{false};
  std::string text;
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    JobPicture copy = picture;
    TJobSettings snapshot = job;
    CompileProgress progress(sink, cancel);
    text.clear();
    state.ResumeTiming();
    const double start = ThreadSeconds();
    if (TraceOutlines(std::move(copy), snapshot, device, progress, sink, text) !=
        CuttingCompileResult::kCompiled) {
      state.SkipWithError("compile failed");
    }
    seconds += ThreadSeconds() - start;
  }
  const double per_run = seconds / static_cast<double>(state.iterations());
  state.counters["ms_per_megapixel"] = per_run * 1000 / Megapixels();
  state.counters["x_scan"] = per_run / scan_seconds;
  state.counters["text_bytes"] = static_cast<double>(text.size());
}

BENCHMARK(BM_TraceOutlines)
    ->ArgNames({"style", "order", "lines"})
    ->Args({1, kOrderListed, 0})
    ->Args({2, kOrderListed, 0})
    ->Args({2, kOrderListed, 1})
    ->Args({1, kOrderInsideFirst, 0})
    ->Args({1, kOrderNearestFirst, 0})
    ->Unit(benchmark::kMillisecond);

// Short polylines spread over a drawing, as a plotter file of 500,000 of them gives:
// each a few pixels long, open or closed. The same sizes in a plain scan take the
// ordering to quadratic time; the ratio to the list order shows what ordering adds.
T2DPoints ShortPaths(std::int64_t count) {
  T2DPoints paths;
  paths.reserve(static_cast<std::size_t>(count));
  std::uint32_t seed = 70;
  const auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  const std::int32_t side = 20000;
  for (std::int64_t i = 0; i < count; ++i) {
    const auto x = static_cast<std::int32_t>(next() % side);
    const auto y = static_cast<std::int32_t>(next() % side);
    TPoints path;
    if (i % 4 == 0) {
      path = {{x, y}, {x + 3, y}, {x + 3, y + 3}, {x, y + 3}, {x, y}};
    } else {
      AppendLinePixels({x, y}, {x + static_cast<std::int32_t>(next() % 9), y + 4}, {}, path);
    }
    paths.push_back(std::move(path));
  }
  return paths;
}

// Arguments: number of paths, cutting order, 1 to measure closed paths to their nearest
// point. Reports the time of handing out every path in order.
void BM_OrderShortPaths(benchmark::State& state) {
  const T2DPoints paths = ShortPaths(state.range(0));
  const auto order = static_cast<std::int32_t>(state.range(1));
  const bool nearest_point = state.range(2) != 0;
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    T2DPoints copy = paths;
    state.ResumeTiming();
    const double start = ThreadSeconds();
    PathSequence sequence(std::move(copy), order, nearest_point);
    TPoint c{0, 0};
    std::size_t handed_out = 0;
    while (std::optional<TPoints> path = sequence.Next(c)) {
      c = path->back();
      ++handed_out;
    }
    benchmark::DoNotOptimize(handed_out);
    seconds += ThreadSeconds() - start;
  }
  state.counters["s_per_run"] = seconds / static_cast<double>(state.iterations());
  state.counters["us_per_path"] =
      seconds * 1e6 / static_cast<double>(state.iterations()) / static_cast<double>(paths.size());
}

BENCHMARK(BM_OrderShortPaths)
    ->ArgNames({"paths", "order", "nearest_point"})
    ->Args({500000, kOrderListed, 0})
    ->Args({500000, kOrderNearestFirst, 0})
    ->Args({500000, kOrderInsideFirst, 0})
    ->Args({500000, kOrderInsideFirst, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace tessaroxa::jobcompiler::bench

BENCHMARK_MAIN();
