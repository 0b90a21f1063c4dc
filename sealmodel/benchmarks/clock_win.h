// The clock of the timing programs under Wine.
#pragma once

#include <windows.h>

namespace tessaroxa::sealmodel {

// Seconds on the performance counter.
inline double Seconds() {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

}  // namespace tessaroxa::sealmodel
