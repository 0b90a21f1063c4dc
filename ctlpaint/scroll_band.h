// Platform-free geometry and mouse-tracking state of the scroll box's button band:
// a strip along the left side (vertical band) or the bottom (horizontal band) with
// two end buttons and a middle button, in window coordinates.
#pragma once

#include <cstdint>
#include <vector>

#include "ctlpaint/paint_values.h"

namespace tessaroxa::ctlpaint {

// The band's parts: 0 left, 1 right (horizontal band), 2 up, 3 down (vertical
// band), 4 middle.
constexpr std::uint8_t kBandLeft = 0;
constexpr std::uint8_t kBandRight = 1;
constexpr std::uint8_t kBandUp = 2;
constexpr std::uint8_t kBandDown = 3;
constexpr std::uint8_t kBandMiddle = 4;
constexpr std::uint8_t kNoBandPart = 255;

// The states of a part, two bits each at bit 2 * part of the state word.
constexpr int kPartNormal = 0;
constexpr int kPartHot = 1;
constexpr int kPartPressed = 2;

// The non-client hit code that stands for the band.
constexpr int kHitScrollBand = 32;

// The band exists for bevel kind 3 only, and needs room for its buttons.
inline bool BandActive(int bevel_kind, int bevel_width) {
  return bevel_kind == 3 && bevel_width > 8;
}

struct BandGeometry {
  int width = 0;  // the window's
  int height = 0;
  int button_size = 0;  // S
  int bevel_width = 0;  // V, the band's thickness less 1
  bool vertical = false;
};

// The rectangle a part is painted in, and the one that answers hit tests.
Rect BandPaintRect(const BandGeometry& band, std::uint8_t part);
Rect BandHitRect(const BandGeometry& band, std::uint8_t part);

// The whole strip, V + 1 thick along the left side or the bottom.
Rect BandStrip(const BandGeometry& band);

// The strip as the non-client hit test sees it, in the coordinates of `window`.
bool InBandHitArea(const Rect& window, int bevel_width, bool vertical, int x, int y);

// The part under (x, y) in window coordinates: the end buttons first, then the
// middle; kNoBandPart elsewhere.
std::uint8_t BandPartAt(const BandGeometry& band, int x, int y);

int PartState(std::uint16_t state, std::uint8_t part);
// Replaces one part's two bits; true when the word changed.
bool SetPartState(std::uint16_t& state, std::uint8_t part, int part_state);
// The lowest part whose state is not normal, kNoBandPart when all are.
std::uint8_t FirstActivePart(std::uint16_t state);

// The band's tracking state as the scroll box keeps it. Each step lists the parts
// whose state changed, in order, for the caller to repaint.
struct BandTracking {
  std::uint16_t state = 0;
  std::uint8_t pressed = kNoBandPart;
};

// A press on part `hit`: it becomes the pressed part.
std::vector<std::uint8_t> PressPart(BandTracking& band, std::uint8_t hit);
// Hot tracking: the first active part becomes normal and `hit` hot, unless `hit`
// already is that part; any press is dropped.
std::vector<std::uint8_t> HoverPart(BandTracking& band, std::uint8_t hit);
// A release over `hit`, which becomes hot; a pressed part released elsewhere
// returns to normal. `clicked` is `hit` when it was the pressed part, else none.
std::vector<std::uint8_t> ReleasePart(BandTracking& band, std::uint8_t hit, std::uint8_t& clicked);
// The mouse left the window: the first active part becomes normal.
std::vector<std::uint8_t> LeaveBand(BandTracking& band);

}  // namespace tessaroxa::ctlpaint
