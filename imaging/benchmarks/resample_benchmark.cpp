// Shrinking a 6000 x 4000 24-bit picture to a third with each kernel, single-threaded,
// against ImageMagick's convert doing the same resize on the same picture in the
// same run (MAGICK_THREAD_LIMIT=1). Run by hand: build/native/bin/imaging_benchmark
// --benchmark_filter=Resample. Counters, best time over best time (goal: <= 1.0):
//   ratio_to_convert      against the whole convert run (read the PPM, resize);
//   ratio_to_resize_only  against that run less convert reading the PPM alone (a
//                         difference of two runs: noisy on a busy machine).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "imaging/resampler.h"

namespace tessaroxa::imaging {
namespace {

namespace fs = std::filesystem;

constexpr int kSealWidth = 6000;
constexpr int kSealHeight = 4000;
constexpr int kNewWidth = kSealWidth / 3;
constexpr int kNewHeight = kSealHeight / 3;

// Flat areas with shaded edges and a little noise, like an oversampled seal.
const Pixmap& OversampledSeal() {
  static const Pixmap picture = [] {
    Pixmap p;
    AllocatePixmap(p, kSealWidth, kSealHeight, 24, 255);
    std::mt19937 random(2);
    for (int y = 0; y < kSealHeight; ++y) {
      std::uint8_t* row = p.Row(y);
      for (int x = 0; x < kSealWidth; ++x) {
        if ((x / 300 + y / 200) % 2 != 0) continue;
        const int noise = static_cast<int>(random() % 8);
        row[3 * x] = static_cast<std::uint8_t>((x / 24 + noise) & 0xFF);
        row[3 * x + 1] = static_cast<std::uint8_t>((y / 16 + noise) & 0xFF);
        row[3 * x + 2] = static_cast<std::uint8_t>(((x + y) / 40) & 0xFF);
      }
    }
    return p;
  }();
  return picture;
}

// The benchmark's own folder, removed when the program ends.
struct TempFolder {
  fs::path path;
  ~TempFolder() { fs::remove_all(path); }
};

const fs::path& PictureFile() {
  static const TempFolder folder = [] {
    char pattern[] = "/tmp/pixvane_resample_XXXXXX";
    return TempFolder{mkdtemp(pattern)};
  }();
  static const fs::path path = [] {
    const fs::path file = folder.path / "picture.ppm";
    std::ofstream out(file, std::ios::binary);
    out << "P6\n" << kSealWidth << ' ' << kSealHeight << "\n255\n";
    const Pixmap& p = OversampledSeal();
    std::string row(3 * kSealWidth, '\0');
    for (int y = 0; y < kSealHeight; ++y) {
      for (int x = 0; x < kSealWidth; ++x) {
        row[3 * x] = static_cast<char>(p.Row(y)[3 * x + 2]);
        row[3 * x + 1] = static_cast<char>(p.Row(y)[3 * x + 1]);
        row[3 * x + 2] = static_cast<char>(p.Row(y)[3 * x]);
      }
      out.write(row.data(), static_cast<std::streamsize>(row.size()));
    }
    return file;
  }();
  return path;
}

// Seconds convert takes for the arguments, the best of three runs (0 when it fails).
double ConvertSeconds(const std::string& arguments) {
  if (std::system("command -v convert >/dev/null 2>&1") != 0) return 0;
  const std::string command = "MAGICK_THREAD_LIMIT=1 convert '" + PictureFile().string() + "' " +
                              arguments + " null: >/dev/null 2>&1";
  double best = 1e9;
  for (int i = 0; i < 3; ++i) {
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) return 0;
    best = std::min(
        best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

// ImageMagick's names for the same kernels: its quadratic is the bell, its spline
// the cubic B-spline, its Lanczos three lobes wide.
const char* MagickFilter(TResampleFilter filter) {
  static const char* const kNames[kFilterCount] = {"Box",    "Triangle", "Hermite", "Quadratic",
                                                   "Spline", "Lanczos",  "Mitchell"};
  return kNames[filter];
}

void BM_Resample(benchmark::State& state) {
  const auto filter = static_cast<TResampleFilter>(state.range(0));
  state.SetLabel(MagickFilter(filter));
  static const double plain = ConvertSeconds("");
  const double reference =
      ConvertSeconds(std::string("-filter ") + MagickFilter(filter) + " -resize " +
                     std::to_string(kNewWidth) + "x" + std::to_string(kNewHeight) + "!");
  double best = 1e9;
  Pixmap result;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    Resample(OversampledSeal(), filter, kNewWidth, kNewHeight, nullptr, result);
    benchmark::DoNotOptimize(result.pixels.data());
    best = std::min(
        best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  if (reference > 0) {
    state.counters["ratio_to_convert"] = best / reference;
    if (reference > plain) state.counters["ratio_to_resize_only"] = best / (reference - plain);
  }
}
BENCHMARK(BM_Resample)
    ->DenseRange(0, kFilterCount - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
}  // namespace tessaroxa::imaging
