// The one library state of Cmdforge, from load to unload. The parameter interface fills
// it; the exports read it.
#pragma once

#include "jobcompiler/library_state.h"

namespace tessaroxa::jobcompiler {

TLibraryState& GLibrary();

}  // namespace tessaroxa::jobcompiler
