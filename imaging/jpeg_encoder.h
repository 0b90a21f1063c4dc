// JPEG writing through libjpeg. Built only where libjpeg is (the Windows builds).
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/pixmap.h"

namespace tessaroxa::imaging {

// A 24-bit picture as a baseline JFIF stream at quality 100 with the slow, exact
// integer transform and optimised Huffman tables. False for any other depth.
bool EncodeJpeg(const Pixmap& picture, std::vector<std::uint8_t>& jpeg);

}  // namespace tessaroxa::imaging
