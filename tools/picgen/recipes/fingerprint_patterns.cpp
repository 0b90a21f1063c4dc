// The forty fingerprint patterns: 1-bit ridge patterns drawn from a phase field.
// Each index picks its own kind (whorl, loop-like spiral or arch), core position,
// ridge spacing and warp, so no two patterns look alike. Pictures 0-19 are
// 320 x 320, pictures 20-39 are 240 x 240.

#include <cmath>
#include <cstdint>
#include <numbers>

#include "tools/picgen/picture.h"

namespace tessaroxa::picgen {
namespace {

// Deterministic values in [0, 1) from an index and a slot, so a rebuild draws the
// same pictures.
double Hashed(int index, int slot) {
  std::uint32_t h = static_cast<std::uint32_t>(index) * 0x9E3779B9u +
                    static_cast<std::uint32_t>(slot) * 0x85EBCA6Bu + 0x27D4EB2Fu;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return static_cast<double>(h) / 4294967296.0;
}

struct RidgeStyle {
  int kind;          // 0 whorl, 1 spiral loop, 2 arch
  double core_x;     // fraction of the width
  double core_y;     // fraction of the height
  double period;     // ridge spacing in pixels
  double squash;     // vertical stretch of the rings
  double warp;       // amplitude of the wavy distortion in pixels
  double warp_freq;  // radians per pixel
  double twist;      // spiral ridges per turn
  double phase;      // start phase of the warp
};

RidgeStyle StyleOf(int index) {
  RidgeStyle s{};
  s.kind = index % 3;
  s.core_x = 0.40 + 0.20 * Hashed(index, 1);
  s.core_y = 0.38 + 0.22 * Hashed(index, 2);
  s.period = 5.5 + 3.0 * Hashed(index, 3);
  s.squash = 0.75 + 0.45 * Hashed(index, 4);
  s.warp = 2.0 + 6.0 * Hashed(index, 5);
  s.warp_freq = 0.02 + 0.04 * Hashed(index, 6);
  s.twist = 1.0 + 2.0 * Hashed(index, 7);
  s.phase = 2.0 * std::numbers::pi * Hashed(index, 8);
  return s;
}

double RidgePhase(const RidgeStyle& s, double dx, double dy, int side) {
  switch (s.kind) {
    case 0:
      return std::sqrt(dx * dx + (dy * s.squash) * (dy * s.squash));
    case 1: {
      const double r = std::sqrt(dx * dx + (dy * s.squash) * (dy * s.squash));
      return r + s.twist * s.period * std::atan2(dy, dx) / (2.0 * std::numbers::pi);
    }
    default: {
      // Arches: horizontal ridges lifted by a bump over the core.
      const double width = 0.18 * side;
      return dy + 0.22 * side * std::exp(-(dx * dx) / (width * width));
    }
  }
}

Picture DrawFingerprint(int index, int side) {
  Canvas canvas(side, side);
  const RidgeStyle s = StyleOf(index);
  const double cx = s.core_x * side;
  const double cy = s.core_y * side;
  const double half_width = 0.44 * side;
  const double half_height = 0.48 * side;
  constexpr Rgba kWhite{255, 255, 255, 255};
  constexpr Rgba kBlack{0, 0, 0, 255};
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // The print is an upright oval; everything outside it stays white.
      const double ox = (x - side / 2.0) / half_width;
      const double oy = (y - side / 2.0) / half_height;
      bool ink = false;
      if (ox * ox + oy * oy <= 1.0) {
        const double wx = x + s.warp * std::sin(y * s.warp_freq + s.phase);
        const double wy = y + s.warp * std::sin(x * s.warp_freq * 0.7 + s.phase * 1.3);
        const double phase = RidgePhase(s, wx - cx, wy - cy, side);
        ink = std::sin(2.0 * std::numbers::pi * phase / s.period) > -0.1;
      }
      canvas.set_pixel(x, y, ink ? kBlack : kWhite);
    }
  }
  return Picture{canvas, HotSpot{}, true};
}

}  // namespace

#define TESSAROXA_FINGERPRINT(n, side) \
  Picture MakeFingerprint##n() { return DrawFingerprint(1##n - 100, side); }
TESSAROXA_FINGERPRINT(00, 320)
TESSAROXA_FINGERPRINT(01, 320)
TESSAROXA_FINGERPRINT(02, 320)
TESSAROXA_FINGERPRINT(03, 320)
TESSAROXA_FINGERPRINT(04, 320)
TESSAROXA_FINGERPRINT(05, 320)
TESSAROXA_FINGERPRINT(06, 320)
TESSAROXA_FINGERPRINT(07, 320)
TESSAROXA_FINGERPRINT(08, 320)
TESSAROXA_FINGERPRINT(09, 320)
TESSAROXA_FINGERPRINT(10, 320)
TESSAROXA_FINGERPRINT(11, 320)
TESSAROXA_FINGERPRINT(12, 320)
TESSAROXA_FINGERPRINT(13, 320)
TESSAROXA_FINGERPRINT(14, 320)
TESSAROXA_FINGERPRINT(15, 320)
TESSAROXA_FINGERPRINT(16, 320)
TESSAROXA_FINGERPRINT(17, 320)
TESSAROXA_FINGERPRINT(18, 320)
TESSAROXA_FINGERPRINT(19, 320)
TESSAROXA_FINGERPRINT(20, 240)
TESSAROXA_FINGERPRINT(21, 240)
TESSAROXA_FINGERPRINT(22, 240)
TESSAROXA_FINGERPRINT(23, 240)
TESSAROXA_FINGERPRINT(24, 240)
TESSAROXA_FINGERPRINT(25, 240)
TESSAROXA_FINGERPRINT(26, 240)
TESSAROXA_FINGERPRINT(27, 240)
TESSAROXA_FINGERPRINT(28, 240)
TESSAROXA_FINGERPRINT(29, 240)
TESSAROXA_FINGERPRINT(30, 240)
TESSAROXA_FINGERPRINT(31, 240)
TESSAROXA_FINGERPRINT(32, 240)
TESSAROXA_FINGERPRINT(33, 240)
TESSAROXA_FINGERPRINT(34, 240)
TESSAROXA_FINGERPRINT(35, 240)
TESSAROXA_FINGERPRINT(36, 240)
TESSAROXA_FINGERPRINT(37, 240)
TESSAROXA_FINGERPRINT(38, 240)
TESSAROXA_FINGERPRINT(39, 240)
#undef TESSAROXA_FINGERPRINT

}  // namespace tessaroxa::picgen
