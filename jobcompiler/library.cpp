#include "jobcompiler/library.h"

namespace tessaroxa::jobcompiler {

// Created on first call and kept until the library unloads.
TLibraryState& GLibrary() {
  static TLibraryState state;
  return state;
}

}  // namespace tessaroxa::jobcompiler
