// The textbook solve of the spline's control points, the reference of the banded one in
// its tests and benchmark.
#pragma once

#include <cmath>
#include <vector>

#include "geometry/points.h"

namespace tessaroxa::geometry {

// The textbook solve the spline's banded one must match bit for bit: Gaussian elimination
// without pivoting over the full matrix, then back substitution.
inline TPointsF DenseSolve(const TPointsF& filled, int n) {
  std::vector<std::vector<double>> m(n + 1, std::vector<double>(n + 1, 0.0));
  std::vector<bool> unit(n + 1, false);
  unit[1] = unit[n] = true;
  auto same = [&](int a, int b) {
    return std::fabs(filled[a].x - filled[b].x) <= 1e-5 &&
           std::fabs(filled[a].y - filled[b].y) <= 1e-5;
  };
  for (int j = 3; j <= n - 2;) {
    if (same(j - 1, j) && same(j, j + 1)) {
      unit[j - 1] = unit[j] = unit[j + 1] = true;
      j += 2;
    } else {
      ++j;
    }
  }
  for (int i = 1; i <= n; ++i) {
    if (unit[i]) {
      m[i][i] = 1.0;
    } else {
      m[i][i - 1] = 1.0 / 6.0;
      m[i][i] = 2.0 / 3.0;
      m[i][i + 1] = 1.0 / 6.0;
    }
  }
  TPointsF p = filled;
  for (int k = 1; k < n; ++k) {
    for (int i = k + 1; i <= n; ++i) {
      const double f = m[i][k] / m[k][k];
      for (int j = k; j <= n; ++j) m[i][j] -= f * m[k][j];
      p[i].x -= f * p[k].x;
      p[i].y -= f * p[k].y;
    }
  }
  TPointsF c = filled;
  for (int i = n; i >= 1; --i) {
    double sx = p[i].x, sy = p[i].y;
    for (int j = i + 1; j <= n; ++j) {
      sx -= m[i][j] * c[j].x;
      sy -= m[i][j] * c[j].y;
    }
    c[i] = {sx / m[i][i], sy / m[i][i]};
  }
  return c;
}

}  // namespace tessaroxa::geometry
