// LZW TIFF decoding and encoding of a 4000 x 3000 24-bit picture, against libtiff's
// tiffcp doing the same work on the same picture in the same run. Run by hand:
//   build/native/bin/imaging_benchmark
// The counter ratio_to_tiffcp is this library's best time over tiffcp's best time
// (goal: <= 1.5); best times keep the ratio steady on a busy machine.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "imaging/tiff_reader.h"
#include "imaging/tiff_writer.h"

namespace tessaroxa::imaging {
namespace {

namespace fs = std::filesystem;

constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;

// Smooth shading with a little noise: compresses like a scanned seal or photo, not
// like a flat test card.
const Pixmap& ShadedPhoto() {
  static const Pixmap picture = [] {
    Pixmap p;
    AllocatePixmap(p, kPhotoWidth, kPhotoHeight, 24);
    std::mt19937 random(1);
    for (int y = 0; y < kPhotoHeight; ++y) {
      std::uint8_t* row = p.Row(y);
      for (int x = 0; x < kPhotoWidth; ++x) {
        const int noise = static_cast<int>(random() % 4);
        row[3 * x] = static_cast<std::uint8_t>((x / 16 + noise) & 0xFF);
        row[3 * x + 1] = static_cast<std::uint8_t>((y / 12 + noise) & 0xFF);
        row[3 * x + 2] = static_cast<std::uint8_t>(((x + y) / 28) & 0xFF);
      }
    }
    return p;
  }();
  return picture;
}

struct Files {
  fs::path folder;
  fs::path lzw;
  fs::path raw;
};

const Files& TestFiles() {
  static const Files files = [] {
    char pattern[] = "/tmp/pixvane_benchmark_XXXXXX";
    Files f;
    f.folder = mkdtemp(pattern);
    f.lzw = f.folder / "picture_lzw.tif";
    f.raw = f.folder / "picture_raw.tif";
    for (auto [path, compress] : {std::pair{f.lzw, true}, {f.raw, false}}) {
      std::vector<std::uint8_t> bytes;
      WriteTiff(ShadedPhoto(), 300, compress, bytes);
      std::ofstream(path, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
    }
    return f;
  }();
  return files;
}

// Seconds tiffcp takes for the command, the best of five runs (0 when it fails).
double TiffcpSeconds(const std::string& arguments) {
  if (std::system("command -v tiffcp >/dev/null 2>&1") != 0) return 0;
  double best = 1e9;
  for (int i = 0; i < 5; ++i) {
    const auto start = std::chrono::steady_clock::now();
    if (std::system(("tiffcp " + arguments + " >/dev/null 2>&1").c_str()) != 0) return 0;
    best = std::min(
        best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

void ReportRatio(benchmark::State& state, double ours_best, double reference) {
  if (reference <= 0 || state.iterations() == 0) return;
  state.counters["ratio_to_tiffcp"] = ours_best / reference;
}

void BM_EncodeLzwTiff(benchmark::State& state) {
  const Files& f = TestFiles();
  // tiffcp reads the uncompressed file and writes LZW: the encoding work.
  const double reference =
      TiffcpSeconds("-c lzw '" + f.raw.string() + "' '" + (f.folder / "out.tif").string() + "'");
  double best = 1e9;
  std::vector<std::uint8_t> bytes;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    WriteTiff(ShadedPhoto(), 300, true, bytes);
    benchmark::DoNotOptimize(bytes.data());
    best = std::min(
        best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  ReportRatio(state, best, reference);
  state.SetBytesProcessed(state.iterations() * std::int64_t{kPhotoWidth} * kPhotoHeight * 3);
}
BENCHMARK(BM_EncodeLzwTiff)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_DecodeLzwTiff(benchmark::State& state) {
  const Files& f = TestFiles();
  std::ifstream in(f.lzw, std::ios::binary);
  const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), {});
  // tiffcp reads the LZW file and writes it uncompressed: the decoding work.
  const double reference =
      TiffcpSeconds("-c none '" + f.lzw.string() + "' '" + (f.folder / "out.tif").string() + "'");
  double best = 1e9;
  Pixmap picture;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    ReadTiff(file, picture);
    benchmark::DoNotOptimize(picture.pixels.data());
    best = std::min(
        best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  ReportRatio(state, best, reference);
  state.SetBytesProcessed(state.iterations() * std::int64_t{kPhotoWidth} * kPhotoHeight * 3);
}
BENCHMARK(BM_DecodeLzwTiff)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
}  // namespace tessaroxa::imaging

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(tessaroxa::imaging::TestFiles().folder);
  return 0;
}
