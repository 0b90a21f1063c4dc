/*
 * Computes each band part's rectangle in window coordinates, hit-tests points against those
 * rectangles, and keeps every part's look in one 16-bit word with two bits per part. Only five
 * parts exist, so just the low ten bits are used. The tracking steps (press, hover, release,
 * leave) change a BandTracking and return the parts whose bits actually changed. The caller
 * repaints only those parts. Hit tests use BandHitRect, while painting uses the slightly different
 * BandPaintRect.
 */
#include "ctlpaint/scroll_band.h"

namespace tessaroxa::ctlpaint {

namespace {

constexpr int kPartCount = 5;

bool IsPart(std::uint8_t part) { return part < kPartCount; }

}  // namespace

// Paint rectangles sit a pixel beyond the hit rectangles on some sides. With w=100, h=80, s=12,
// v=10, left paints {0,69,13,80} but hits {0,70,12,80}. The horizontal middle paints
// {43,70,57,79}. Only the middle button looks at `vertical`; the end buttons are placed by part
// number alone.
Rect BandPaintRect(const BandGeometry& b, std::uint8_t part) {
  const int w = b.width, h = b.height, s = b.button_size, v = b.bevel_width;
  switch (part) {
    case kBandLeft:
      return {0, h - v - 1, s + 1, h};
    case kBandRight:
      return {w - s - 1, h - v - 1, w, h};
    case kBandUp:
      return {0, -1, v + 1, s};
    case kBandDown:
      return {0, h - s, v + 1, h + 1};
    case kBandMiddle:
      if (b.vertical) return {1, h / 2 - s / 2 - 1, v, h / 2 + s / 2 + 1};
      return {w / 2 - s / 2 - 1, h - v, w / 2 + s / 2 + 1, h - 1};
    default:
      return {};
  }
}

Rect BandHitRect(const BandGeometry& b, std::uint8_t part) {
  const int w = b.width, h = b.height, s = b.button_size, v = b.bevel_width;
  switch (part) {
    case kBandLeft:
      return {0, h - v, s, h};
    case kBandRight:
      return {w - s, h - v, w, h};
    case kBandUp:
      return {0, 0, v + 1, s};
    case kBandDown:
      return {0, h - s, v + 1, h};
    case kBandMiddle:
      if (b.vertical) return {0, h / 2 - s / 2, v + 1, h / 2 + s / 2};
      return {w / 2 - s / 2, h - v, w / 2 + s / 2, h};
    default:
      return {};
  }
}

Rect BandStrip(const BandGeometry& b) {
  if (b.vertical) return {0, 0, b.bevel_width + 1, b.height};
  return {0, b.height - b.bevel_width - 1, b.width, b.height};
}

// Works in the window rectangle's coordinates rather than from the origin like BandStrip. The test
// is half-open, and the horizontal area reaches one pixel past window.right.
bool InBandHitArea(const Rect& window, int bevel_width, bool vertical, int x, int y) {
  const Rect area =
      vertical
          ? Rect{window.left, window.top, window.left + bevel_width + 1, window.bottom}
          : Rect{window.left, window.bottom - bevel_width - 1, window.right + 1, window.bottom};
  return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}

// Only the two end buttons of the band's own orientation are tried, so an up or down part is never
// reported on a horizontal band. Ends are tested before the middle, so an end button wins where
// their rectangles overlap.
std::uint8_t BandPartAt(const BandGeometry& b, int x, int y) {
  const std::uint8_t ends[2] = {b.vertical ? kBandUp : kBandLeft,
                                b.vertical ? kBandDown : kBandRight};
  for (std::uint8_t part : {ends[0], ends[1], kBandMiddle}) {
    const Rect r = BandHitRect(b, part);
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return part;
  }
  return kNoBandPart;
}

// Part p owns bits 2p and 2p+1. For example, state 0x0100 gives part 4 the value 1, hot. Parts out
// of range read as normal.
int PartState(std::uint16_t state, std::uint8_t part) {
  if (!IsPart(part)) return kPartNormal;
  return (state >> (2 * part)) & 3;
}

// The new state is masked to two bits so it cannot spill into a neighbour. For example, pressing
// part 2 on a zero word gives 0x20. A part out of range leaves the word untouched and returns
// false.
bool SetPartState(std::uint16_t& state, std::uint8_t part, int part_state) {
  if (!IsPart(part)) return false;
  const int shift = 2 * part;
  const auto updated = static_cast<std::uint16_t>(
      (state & ~(3u << shift)) | ((static_cast<unsigned>(part_state) & 3u) << shift));
  const bool changed = updated != state;
  state = updated;
  return changed;
}

// Scanning starts at part 0, so when several parts are active the lowest index wins. HoverPart and
// LeaveBand reset only that part.
std::uint8_t FirstActivePart(std::uint16_t state) {
  for (std::uint8_t part = 0; part < kPartCount; ++part) {
    if (PartState(state, part) != kPartNormal) return part;
  }
  return kNoBandPart;
}

namespace {

// A part is listed only when its bits really changed. kNoBandPart is dropped silently because
// SetPartState refuses it.
void Change(BandTracking& band, std::uint8_t part, int part_state,
            std::vector<std::uint8_t>& changed) {
  if (SetPartState(band.state, part, part_state)) changed.push_back(part);
}

}  // namespace

// A miss changes nothing, not even `pressed`. Other parts keep their bits, so the new pressed
// state simply replaces the hit part's hot state.
std::vector<std::uint8_t> PressPart(BandTracking& band, std::uint8_t hit) {
  std::vector<std::uint8_t> changed;
  if (!IsPart(hit)) return changed;
  band.pressed = hit;
  Change(band, hit, kPartPressed, changed);
  return changed;
}

// When hit is already the first active part, nothing changes and a press on it stays. Otherwise
// the press is dropped and the old part is reset before hit turns hot, so the list runs old part,
// then new part. Hovering off every part only resets the old one.
std::vector<std::uint8_t> HoverPart(BandTracking& band, std::uint8_t hit) {
  std::vector<std::uint8_t> changed;
  const std::uint8_t current = FirstActivePart(band.state);
  if (hit == current) return changed;
  band.pressed = kNoBandPart;
  Change(band, current, kPartNormal, changed);
  Change(band, hit, kPartHot, changed);
  return changed;
}

// A click needs the press and the release on the same valid part. Example: press left (0) and
// release over right (1): left returns to normal, right turns hot, the changes are {0, 1}, and
// nothing is clicked. Releasing over the pressed part turns it from pressed to hot.
std::vector<std::uint8_t> ReleasePart(BandTracking& band, std::uint8_t hit, std::uint8_t& clicked) {
  std::vector<std::uint8_t> changed;
  const std::uint8_t was_pressed = band.pressed;
  band.pressed = kNoBandPart;
  clicked = IsPart(hit) && hit == was_pressed ? hit : kNoBandPart;
  // Released elsewhere, the pressed button would otherwise keep its pressed look.
  if (was_pressed != hit) Change(band, was_pressed, kPartNormal, changed);
  Change(band, hit, kPartHot, changed);
  return changed;
}

// Only the lowest active part is reset; the list is empty when none was active.
std::vector<std::uint8_t> LeaveBand(BandTracking& band) {
  std::vector<std::uint8_t> changed;
  band.pressed = kNoBandPart;
  Change(band, FirstActivePart(band.state), kPartNormal, changed);
  return changed;
}

}  // namespace tessaroxa::ctlpaint
