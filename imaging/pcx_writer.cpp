/*
 * Writes a 24-bit pixmap as a PCX file: a 128-byte header, then for each row its red, green and
 * blue planes, each run-length coded on its own, then the 12 marker and a 256-entry palette. Both
 * the header's 16 colours and the trailing 256 come from one working palette held as 6-bit
 * components, so each colour is divided by 4 and scaled back on output.
 */
#include "imaging/pcx_writer.h"

#include <array>

#include "imaging/byte_writer.h"
#include "imaging/pcx_format.h"

namespace tessaroxa::imaging {

namespace {

using namespace pcx;

// The palette as it is kept while writing: three 6-bit components per entry.
using WorkingPalette = std::array<std::array<std::uint8_t, 3>, 256>;

// Entries past the pixmap's palette stay zero, which is all 256 for a picture without one; each
// component is divided by 4, so 200 becomes 50.
WorkingPalette MakeWorkingPalette(const Pixmap& picture) {
  WorkingPalette palette{};
  for (std::size_t i = 0; i < picture.palette.size() && i < palette.size(); ++i) {
    palette[i] = {static_cast<std::uint8_t>(picture.palette[i].r / 4),
                  static_cast<std::uint8_t>(picture.palette[i].g / 4),
                  static_cast<std::uint8_t>(picture.palette[i].b / 4)};
  }
  return palette;
}

void AppendPaletteEntries(const WorkingPalette& palette, std::size_t count, Bytes& out) {
  for (std::size_t i = 0; i < count; ++i) {
    // Scales the 6-bit components back to 0..255: 50 gives 50 * 255 / 63 = 202, and 63 gives 255.
    for (std::uint8_t c : palette[i]) out.push_back(static_cast<std::uint8_t>(c * 255 / 63));
  }
}

void AppendHeader(const Pixmap& picture, std::uint16_t dpi, const WorkingPalette& palette,
                  Bytes& out) {
  out.push_back(kManufacturer);
  out.push_back(5);  // version
  out.push_back(1);  // run-length encoding
  out.push_back(8);  // bits per pixel per plane
  AppendU16Le(out, 0);
  AppendU16Le(out, 0);
  // The window's far corner is inclusive, so a picture 640 pixels wide stores xmax 639.
  AppendU16Le(out, static_cast<std::uint16_t>(picture.width - 1));
  AppendU16Le(out, static_cast<std::uint16_t>(picture.height - 1));
  AppendU16Le(out, dpi);
  AppendU16Le(out, dpi);
  AppendPaletteEntries(palette, 16, out);
  out.push_back(0);  // reserved
  out.push_back(3);  // planes
  AppendU16Le(out, static_cast<std::uint16_t>(picture.width));
  AppendU16Le(out, 1);  // palette information
  // The fields written so far take 70 bytes; zeros pad them to the fixed 128-byte header.
  out.resize(kHeaderBytes, 0);
}

}  // namespace

void AppendPcxRuns(std::span<const std::uint8_t> plane, std::vector<std::uint8_t>& out) {
  std::size_t i = 0;
  while (i < plane.size()) {
    const std::uint8_t value = plane[i];
    std::size_t run = 1;
    while (i + run < plane.size() && run < kMaxRun && plane[i + run] == value) ++run;
    // A single value of 0xC0 or more needs a count of 1, or a reader would take it for a count
    // byte: 0xC8 alone becomes C1 C8, and five zeros become C5 00.
    if (run >= 2 || value >= kRunFlag) out.push_back(static_cast<std::uint8_t>(kRunFlag | run));
    out.push_back(value);
    i += run;
  }
}

bool WritePcx(const Pixmap& picture, std::uint16_t dpi, std::vector<std::uint8_t>& file) {
  file.clear();
  if (picture.bits_per_pixel != 24 || picture.width <= 0 || picture.height <= 0 ||
      picture.width > 0xFFFF || picture.height > 0xFFFF) {
    return false;
  }
  const WorkingPalette palette = MakeWorkingPalette(picture);
  AppendHeader(picture, dpi, palette, file);
  const auto width = static_cast<std::size_t>(picture.width);
  std::vector<std::uint8_t> plane(width);
  for (int y = 0; y < picture.height; ++y) {
    const std::uint8_t* row = picture.Row(y);
    for (int channel = 2; channel >= 0; --channel) {  // red, green, blue planes
      for (std::size_t x = 0; x < width; ++x)
        plane[x] = row[3 * x + static_cast<std::size_t>(channel)];
      AppendPcxRuns(plane, file);
    }
  }
  file.push_back(kPaletteMarker);
  AppendPaletteEntries(palette, 256, file);
  return true;
}

}  // namespace tessaroxa::imaging
