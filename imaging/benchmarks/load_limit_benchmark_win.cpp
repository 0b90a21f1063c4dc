// Time and peak memory of loading the largest pictures the limit accepts, one kind per
// process so that each peak is its own. Usage:
//   load_limit_benchmark make <folder>    writes the pictures (5000 x 7000, the limit),
//                                         and a tiny one that must be refused at once
//   load_limit_benchmark load <file>      loads one with ImageLoadFromFile and reports
// The reference is the bitmap's own size: the peak is reported as a multiple of it.
#include <windows.h>

#include <psapi.h>

#include <gif_lib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/gdi_holders_win.h"
#include "imaging/jpeg_decoder.h"
#include "imaging/picture_limit.h"
#include "imaging/pixvane.h"
#include "imaging/tests/bomb_pictures.h"
#include "imaging/tests/jpeg_maker.h"
#include "imaging/tests/png_maker.h"

using namespace tessaroxa::imaging;
using Bytes = std::vector<std::uint8_t>;

namespace {

constexpr int kWidth = 5000;
constexpr int kHeight = 7000;
static_assert(std::uint64_t{kWidth} * kHeight == kMaxPicturePixels);

std::uint8_t Noise(std::size_t i) { return static_cast<std::uint8_t>((i * 2654435761u) >> 13); }

void Save(const std::string& path, const Bytes& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  std::printf("wrote %s (%zu bytes)\n", path.c_str(), bytes.size());
}

Bytes RgbaPng() {
  Bytes rows(std::size_t{kWidth} * 4 * kHeight);
  for (std::size_t i = 0; i < rows.size(); ++i)
    rows[i] = static_cast<std::uint8_t>(i % 4 == 3 ? 128 : Noise(i / 64));
  return test_support::MakePng(kWidth, kHeight, 8, 6, rows);
}

// A JPEG of `components` at full resolution; progressive with `scans` scans (the
// library's own progression when 0).
Bytes Jpeg(int components, int scans) {
  return test_support::MakeJpeg({kWidth, kHeight, components, true, scans},
                                [](int y, std::vector<unsigned char>& row) {
                                  for (std::size_t i = 0; i < row.size(); ++i)
                                    row[i] = Noise(i / 32 + static_cast<std::size_t>(y) / 32);
                                });
}

int WriteGif(GifFileType* gif, const GifByteType* data, int count) {
  auto* out = static_cast<Bytes*>(gif->UserData);
  out->insert(out->end(), data, data + count);
  return count;
}

Bytes Gif() {
  Bytes out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, WriteGif, &error);
  std::vector<GifColorType> colours(256);
  for (int i = 0; i < 256; ++i)
    colours[static_cast<std::size_t>(i)] = {static_cast<GifByteType>(i), 0, 0};
  ColorMapObject* map = GifMakeMapObject(256, colours.data());
  EGifPutScreenDesc(gif, kWidth, kHeight, 8, 0, map);
  EGifPutImageDesc(gif, 0, 0, kWidth, kHeight, false, nullptr);
  std::vector<GifPixelType> line(kWidth);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x)
      line[static_cast<std::size_t>(x)] = Noise(std::size_t(x / 16 + y / 16));
    EGifPutLine(gif, line.data(), kWidth);
  }
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return out;
}

// An uncompressed 8-bit colour-mapped TIFF: it ends as 24 bits.
Bytes PaletteTiff() {
  constexpr std::uint16_t kShort = 3, kLong = 4;
  Bytes data(std::size_t{kWidth} * kHeight);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = Noise(i / 8);
  const std::uint32_t map_at =
      test_support::TiffDataOffset(9) + static_cast<std::uint32_t>(data.size());
  for (int i = 0; i < 3 * 256; ++i) AppendU16Le(data, static_cast<std::uint16_t>(i * 85));
  std::vector<test_support::TiffEntry> entries = {
      {256, kLong, 1, kWidth},    {257, kLong, 1, kHeight},
      {258, kShort, 1, 8},        {259, kShort, 1, 1},
      {262, kShort, 1, 3},        {273, kLong, 1, test_support::TiffDataOffset(9)},
      {278, kLong, 1, kHeight},   {279, kLong, 1, kWidth * kHeight},
      {320, kShort, 768, map_at},
  };
  return test_support::MakeTiff(entries, data);
}

Bytes Rle8Bmp() {
  Bytes runs;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; x += 250) runs.insert(runs.end(), {250, Noise(std::size_t(x + y))});
    runs.insert(runs.end(), {0, 0});
  }
  runs.insert(runs.end(), {0, 1});
  return test_support::BmpFile(kWidth, kHeight, 8, 1, 256, runs);
}

double MiB(SIZE_T bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

int Load(const wchar_t* file) {
  PROCESS_MEMORY_COUNTERS before{};
  GetProcessMemoryInfo(GetCurrentProcess(), &before, sizeof before);
  const auto start = std::chrono::steady_clock::now();
  const tessaroxa::OwnedGdi<HBITMAP> bitmap(ImageLoadFromFile(file));
  const DWORD error = GetLastError();
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  PROCESS_MEMORY_COUNTERS after{};
  GetProcessMemoryInfo(GetCurrentProcess(), &after, sizeof after);
  if (!bitmap) {
    std::printf("%ls: refused, error %lu, %.0f ms; peak %.0f MiB above the start\n", file, error,
                ms, MiB(after.PeakWorkingSetSize) - MiB(before.WorkingSetSize));
    return 1;
  }
  DIBSECTION section{};
  GetObjectW(bitmap.get(), sizeof section, &section);
  const double bitmap_mib = MiB(static_cast<SIZE_T>(section.dsBm.bmWidthBytes) *
                                static_cast<SIZE_T>(section.dsBm.bmHeight));
  // The peak working set: every page the load touched at once (the platform's peak
  // of committed bytes is not kept by every implementation).
  const double peak = MiB(after.PeakWorkingSetSize) - MiB(before.WorkingSetSize);
  std::printf(
      "%ls: %ld x %ld at %d bits, bitmap %.0f MiB; %.0f ms; peak %.0f MiB above the start "
      "(%.1f x the bitmap)\n",
      file, section.dsBm.bmWidth, section.dsBm.bmHeight, section.dsBm.bmBitsPixel, bitmap_mib, ms,
      peak, peak / bitmap_mib);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 3 && std::wstring(argv[1]) == L"load") return Load(argv[2]);
  if (argc != 3 || std::wstring(argv[1]) != L"make") {
    std::printf("usage: load_limit_benchmark make <folder> | load <file>\n");
    return 2;
  }
  const std::wstring wide(argv[2]);
  const std::string folder(wide.begin(), wide.end());
  Save(folder + "/limit_rgba.png", RgbaPng());
  Save(folder + "/limit_colour_progressive.jpg", Jpeg(3, 0));
  Save(folder + "/limit_grey_most_scans.jpg", Jpeg(1, kMaxJpegScans));
  Save(folder + "/limit.gif", Gif());
  Save(folder + "/limit_palette.tif", PaletteTiff());
  Save(folder + "/limit_rle8.bmp", Rle8Bmp());
  // Refused: 57 bytes whose text chunk declares a gigabyte.
  Save(folder + "/lying_text.png", test_support::PngWithLyingChunk("tEXt", 0x3FFFFFF0, 16));
  return 0;
}
