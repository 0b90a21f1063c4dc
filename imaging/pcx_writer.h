#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "imaging/pixmap.h"

namespace tessaroxa::imaging {

// Run-length codes one plane of one scan line: runs of 2 to 63 equal bytes, and
// single bytes of 0xC0 or more, become a count byte and the value; other single
// bytes are written as they are.
void AppendPcxRuns(std::span<const std::uint8_t> plane, std::vector<std::uint8_t>& out);

// A 24-bit picture as a PCX file of three 8-bit planes (red, green, blue), followed
// by the 256-colour palette (all zeros for a picture without one). False for a
// picture that is not 24 bits or does not fit the 16-bit header fields.
bool WritePcx(const Pixmap& picture, std::uint16_t dpi, std::vector<std::uint8_t>& file);

}  // namespace tessaroxa::imaging
