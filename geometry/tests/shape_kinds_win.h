// The shape kinds 0-9 with sizes and options that show each one's own parameters, and the
// style words that pick an edge count and an option, shared by the shape drawing tests.
#pragma once

#include <windows.h>

#include "geometry/tests/shape_element_win.h"

namespace tessaroxa::geometry {

inline DWORD Count(int k) { return static_cast<DWORD>(k) << 16; }
inline DWORD Option(int v) { return static_cast<DWORD>(v) << 4; }

struct KindCase {
  int kind;
  ShapeSize size;
  DWORD option;
};

inline const KindCase kKinds[] = {
    {0, {}, 0},
    {1, {}, 0},
    {2, {20, 12, 1, 0.4, 0.6, 3, 0}, 0},
    {3, {20, 12, 1, 0.4, 0.6, 2, 0}, 0},
    {4, {}, Option(1)},
    {5, {}, 0},
    {6, {20, 12, 1, 0.4, 0.6, 6, 0}, 0},
    {7, {24, 12, 1, 0.4, 0.6, 4, 6}, 0},
    {8, {}, 0},
    {9, {20, 12, 1, 0.4, 0.6, 30, 300}, Option(1)},
};

}  // namespace tessaroxa::geometry
