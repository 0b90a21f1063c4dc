#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "imaging/pixmap.h"

namespace tessaroxa::imaging {

// An enhanced metafile as large as the picture in pixels, recorded against the
// screen, holding one drawing of it at (0, 0) (white pixels left undrawn when
// `white_transparent`), with its resolution then corrected to `dpi`.
bool WriteMetafile(const Pixmap& picture, std::int32_t dpi, bool white_transparent,
                   std::vector<std::uint8_t>& file);

}  // namespace tessaroxa::imaging
