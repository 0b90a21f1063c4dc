// The painting library's pictures, reached by the export name its importers bind to
// (the C++ name clashes with the platform's LoadBitmapW).
#pragma once

#include <windows.h>

namespace tessaroxa::controls {

// One of the painting library's pictures by resource name; the caller deletes it.
// Zero when the library or the picture is missing.
HBITMAP LoadPaintvaneBitmap(const wchar_t* name);

}  // namespace tessaroxa::controls
