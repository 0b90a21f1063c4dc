// The cutting compiler on a 100 x 100 mm seal picture at 1000 dpi: tracing the outlines,
// ordering and writing them, against a plain scan that counts the black pixels of the
// same buffer. Style 2 runs twice: on the filled seal, where it walks every black pixel
// and writes a token for nearly each, and on a drawing of lines (the seal's outlines),
// the input that style is meant for. Each case reports its time per megapixel and
// "x_scan", its time over the scan's, measured in the same run just before it. Times are
// the thread's processor time; read the ratios as medians of repetitions
// (--benchmark_repetitions=5).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "jobcompiler/cutting_compiler.h"
#include "jobcompiler/cutting_order.h"
#include "jobcompiler/outline_trace.h"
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

}  // namespace
}  // namespace tessaroxa::jobcompiler::bench

BENCHMARK_MAIN();
