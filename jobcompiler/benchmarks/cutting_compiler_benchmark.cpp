// The cutting compiler on a 100 x 100 mm seal picture at 1000 dpi: tracing the outlines,
// ordering and writing them, against a plain scan that counts the black pixels of the
// same buffer. Each case reports its time per megapixel and "x_scan", its time over the
// scan's, measured in the same run.
#include <benchmark/benchmark.h>

#include <atomic>
#include <bit>
#include <chrono>
#include <cstring>
#include <string>

#include "jobcompiler/cutting_compiler.h"
#include "jobcompiler/cutting_order.h"
#include "seal_picture.h"

namespace tessaroxa::jobcompiler::bench {
namespace {

using Clock = std::chrono::steady_clock;

const JobPicture& SealPicture() {
  static const JobPicture picture = MakeSealPicture(100.0, 1000);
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

double SecondsPerScan() {
  static const double seconds = [] {
    const auto start = Clock::now();
    for (int i = 0; i < 50; ++i) benchmark::DoNotOptimize(CountBlackPixels(SealPicture()));
    return std::chrono::duration<double>(Clock::now() - start).count() / 50;
  }();
  return seconds;
}

class NoReports : public StatusSink {
 public:
  bool PostStatus(TEngraverStatusKind, std::intptr_t) override { return true; }
};

// Arguments: style, cutting order.
void BM_TraceOutlines(benchmark::State& state) {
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
    JobPicture copy = SealPicture();
    TJobSettings snapshot = job;
    CompileProgress progress(sink, cancel);
    text.clear();
    state.ResumeTiming();
    const auto start = Clock::now();
    if (TraceOutlines(std::move(copy), snapshot, device, progress, sink, text) !=
        CuttingCompileResult::kCompiled) {
      state.SkipWithError("compile failed");
    }
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
  }
  const double per_run = seconds / static_cast<double>(state.iterations());
  state.counters["ms_per_megapixel"] = per_run * 1000 / Megapixels();
  state.counters["x_scan"] = per_run / scan_seconds;
  state.counters["text_bytes"] = static_cast<double>(text.size());
}

BENCHMARK(BM_TraceOutlines)
    ->ArgNames({"style", "order"})
    ->Args({1, kOrderListed})
    ->Args({2, kOrderListed})
    ->Args({1, kOrderInsideFirst})
    ->Args({1, kOrderNearestFirst})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessaroxa::jobcompiler::bench

BENCHMARK_MAIN();
