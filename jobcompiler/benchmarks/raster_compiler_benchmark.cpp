// The raster compiler on a 200 x 200 mm seal picture at 1000 dpi, against a plain scan
// that counts the black pixels of the same buffer. Each compile reports its input rate
// and "x_scan", its time over the scan's, measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "jobcompiler/picture_transform.h"
#include "jobcompiler/raster_compiler.h"
#include "seal_picture.h"

namespace tessaroxa::jobcompiler::bench {
namespace {

using Clock = std::chrono::steady_clock;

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

double SecondsPerScan() {
  static const double seconds = [] {
    std::vector<double> runs;
    for (int i = 0; i < 31; ++i) {
      const auto start = Clock::now();
      benchmark::DoNotOptimize(CountBlackPixels(SealPicture()));
      runs.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
    return runs[runs.size() / 2];
  }();
  return seconds;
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
    const auto start = Clock::now();
    const RasterCompileResult result =
        CompileRasterBitmap(std::move(copy), snapshot, device, progress, sink, text);
    compile_seconds += std::chrono::duration<double>(Clock::now() - start).count();
    if (result != RasterCompileResult::kCompiled) state.SkipWithError("compile failed");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(picture.Bits.size()));
  state.counters["text_bytes"] = static_cast<double>(text.size());
  state.counters["x_scan"] =
      compile_seconds / static_cast<double>(state.iterations()) / scan_seconds;
}

// The preparation alone. Arguments: quarter turns, mirror.
void BM_PreparePicture(benchmark::State& state) {
  const JobPicture& picture = SealPicture();
  NoReports sink;
  std::atomic<bool> cancel{false};
  for (auto _ : state) {
    state.PauseTiming();
    JobPicture copy = picture;
    CompileProgress progress(sink, cancel);
    state.ResumeTiming();
    if (state.range(1) != 0) MirrorPicture(copy, progress);
    RotatePicture(copy, static_cast<std::int32_t>(state.range(0)), progress);
    benchmark::DoNotOptimize(copy.Bits.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(picture.Bits.size()));
}

BENCHMARK(BM_ScanBlackPixels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompileRaster)
    ->ArgNames({"step", "turns", "mirror"})
    ->Args({1, 0, 0})
    ->Args({2, 0, 0})
    ->Args({1, 1, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreparePicture)
    ->ArgNames({"turns", "mirror"})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({3, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessaroxa::jobcompiler::bench

BENCHMARK_MAIN();
