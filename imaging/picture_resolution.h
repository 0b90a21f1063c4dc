// Resolution fields of the written formats: the BMP file writer with its
// pixels-per-metre fields, the JFIF density patch, and the correction of an enhanced
// metafile header drawn against the screen to another resolution.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "imaging/pixmap.h"

namespace tessaroxa::imaging {

// trunc(dpi x 1000 / 25.4) + 1: 300 dpi gives 11812, 96 dpi 3780.
std::int32_t PixelsPerMetre(std::int32_t dpi);

// A standard bitmap file (file header, 40-byte information header, colour table,
// rows bottom-up) of a 1, 4, 8 or 24-bit picture, with `pixels_per_metre` in both
// resolution fields. False for any other depth or a file over 2 GB.
bool WriteBmp(const Pixmap& picture, std::int32_t pixels_per_metre,
              std::vector<std::uint8_t>& file);

// Sets the density of the first "JFIF\0" within the first 64 bytes to dots per inch
// and the low 16 bits of `dpi` on both axes; false, nothing changed, when there is none.
bool SetJfifDensity(std::span<std::uint8_t> jpeg, std::int32_t dpi);

// The bytes of an enhanced metafile header that the correction reads and rewrites.
inline constexpr std::size_t kMetafileHeaderBytes = 88;

// Rescales the header's frame and reference device size in pixels from the
// reference device's own resolution to `dpi`. False, nothing changed, for a dpi of
// 0 or less, a header that is too short, not an enhanced metafile, or whose sizes
// give no resolution or results outside 32 bits.
bool CorrectMetafileResolution(std::span<std::uint8_t> header, std::int32_t dpi);

}  // namespace tessaroxa::imaging
