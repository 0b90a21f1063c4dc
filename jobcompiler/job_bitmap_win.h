// The job picture from a host's bitmap handle: its pixels copied into a 1-bit picture
// with the bottom row first, so that the caller keeps (and may delete) its bitmap.
#pragma once

#include <windows.h>

#include <optional>

#include "jobcompiler/job_picture.h"

namespace tessaroxa::jobcompiler {

// A 1-bit device-independent bitmap gives its bits as they are (rows stored top first
// are turned the right way up); any other bitmap is drawn onto a black-and-white one
// first, light colours becoming white and dark ones black. Nothing for a handle that is
// not a bitmap, a bitmap without size or one beyond the job picture limit.
std::optional<JobPicture> ReadJobBitmap(HBITMAP bitmap);

}  // namespace tessaroxa::jobcompiler
