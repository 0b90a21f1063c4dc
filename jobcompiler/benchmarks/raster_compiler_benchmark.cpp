// The raster compiler on a 200 x 200 mm seal picture at 1000 dpi, against a plain scan
// that counts the black pixels of the same buffer. Each compile reports its input rate
// and "x_scan", its time over the scan's, measured in the same run just before it. Times
// are the thread's processor time, so that other work on the machine moves the figures
// less; the machine's load still shows in the ratios, which are best read as medians of
// repetitions (--benchmark_repetitions=5).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <ctime>
#include <cstring>
#include <string>
#include <vector>

#include "jobcompiler/raster_compiler.h"
#include "seal_picture.h"

namespace tessaroxa::jobcompiler::bench {
namespace {

// Processor time of the calling thread, in seconds.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

const JobPicture& SealPicture() {
  static const JobPicture picture = MakeSealPicture(200.0, 1000);
  return picture;
}

std::int64_t CountBlackPixels(const JobPicture& picture) {
  const std::size_t stride = RowStride(picture.Width);
  const std::size_t full_words = static_cast<std::size_t>(picture.Width) / 64;
  std::int64_t black = 0;
  for (std::int32_t y = 0; y < picture.Height; ++y) {
    const std::uint8_t* row = picture.Bits.data() + static_cast<std::size_t>(y) * stride;
    std::size_t x = 0;
    for (std::size_t k = 0; k < full_words; ++k, x += 64) {
      std::uint64_t word;
      std::memcpy(&word, row + k * 8, 8);
      black += std::popcount(~word);
    }
    for (; x < static_cast<std::size_t>(picture.Width); ++x) {
      black += (row[x / 8] >> (7 - x % 8) & 1) == 0;
    }
  }
  return black;
}

// The median of a few scans, taken just before the case that is compared with it.
double SecondsPerScan() {
  std::vector<double> runs;
  for (int i = 0; i < 15; ++i) {
    const double start = ThreadSeconds();
    benchmark::DoNotOptimize(CountBlackPixels(SealPicture()));
    runs.push_back(ThreadSeconds() - start);
  }
  std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
  return runs[runs.size() / 2];
}

void BM_ScanBlackPixels(benchmark::State& state) {
  const JobPicture& picture = SealPicture();
  for (auto _ : state) benchmark::DoNotOptimize(CountBlackPixels(picture));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(picture.Bits.size()));
  state.counters["black_pixels"] = static_cast<double>(CountBlackPixels(picture));
}

class NoReports : public StatusSink {
 public:
  bool PostStatus(TEngraverStatusKind, std::intptr_t) override { return true; }
};

// Arguments: pixel step, quarter turns, mirror.
void BM_CompileRaster(benchmark::State& state) {
  const JobPicture& picture = SealPicture();
  const double scan_seconds = SecondsPerScan();
  TJobSettings job;
  job.Steps = static_cast<std::int32_t>(state.range(0));
  job.Rotate = static_cast<std::int32_t>(state.range(1));
  job.Mirror = state.range(2) != 0;
  job.Grave = true;
  const RasterDevice device;
  NoReports sink;
  std::atomic<bool> cancel{false};
  std::string text;
  double compile_seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    JobPicture copy = picture;
    TJobSettings snapshot = job;
    CompileProgress progress(sink, cancel);
    text.clear();
    state.ResumeTiming();
    const double start = ThreadSeconds();
    const RasterCompileResult result =
        CompileRasterBitmap(std::move(copy), snapshot, device, progress, sink, text);
    compile_seconds += ThreadSeconds() - start;
    if (result != RasterCompileResult::kCompiled) state.SkipWithError("compile failed");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(picture.Bits.size()));
  state.counters["text_bytes"] = static_cast<double>(text.size());
  state.counters["x_scan"] =
      compile_seconds / static_cast<double>(state.iterations()) / scan_seconds;
}

BENCHMARK(BM_ScanBlackPixels)->Unit(benchmark::kMillisecond);
// Every orientation at every pixel step: the preparation of the turned or mirrored
// picture is part of the compile.
BENCHMARK(BM_CompileRaster)
    ->ArgNames({"step", "turns", "mirror"})
    ->ArgsProduct({{1, 2, 3, 4}, {0, 1, 2, 3}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessaroxa::jobcompiler::bench

BENCHMARK_MAIN();
