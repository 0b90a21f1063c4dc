#pragma once

#include <windows.h>

#include <cstdint>
#include <span>

#include "imaging/picture_limit.h"

namespace tessaroxa::imaging {

// An enhanced or placeable Windows metafile played into a new 1-bit bitmap of
// trunc(inch x size in 0.01 mm / 2540) pixels each way (inch: 1000 for an enhanced
// metafile, the placeable header's units per inch otherwise), stretched over the
// whole bitmap on white. The records are checked before the platform is given them.
// 0, with the reason in `error`, for a plain Windows metafile (which carries no size),
// damaged records, or a bitmap beyond the picture limit.
HBITMAP LoadMetafile(std::span<const std::uint8_t> file, PictureError& error);

}  // namespace tessaroxa::imaging
