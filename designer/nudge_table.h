// The keys that nudge the selection of a document page, and by how much. Kept apart
// from the window so the table is checked without one.
#pragma once

#include <optional>

namespace tessaroxa::designer {

// Virtual-key codes of the nudge keys (the platform's values).
inline constexpr unsigned kKeyLeft = 0x25;
inline constexpr unsigned kKeyUp = 0x26;
inline constexpr unsigned kKeyRight = 0x27;
inline constexpr unsigned kKeyDown = 0x28;
inline constexpr unsigned kKeyPad2 = 0x62;
inline constexpr unsigned kKeyPad4 = 0x64;
inline constexpr unsigned kKeyPad6 = 0x66;
inline constexpr unsigned kKeyPad8 = 0x68;

// Millimetres per press: arrows for coarse moves, the numeric pad for fine ones; Ctrl
// makes either fifty times finer.
inline constexpr double kArrowStepMm = 5.0;
inline constexpr double kPadStepMm = 1.0;
inline constexpr double kCtrlDivisor = 50.0;

struct Nudge {
  double dx = 0;
  double dy = 0;
  friend bool operator==(const Nudge&, const Nudge&) = default;
};

bool IsNudgeKey(unsigned key);
// The move of one press in millimetres (y grows downward); nothing for other keys.
std::optional<Nudge> NudgeFor(unsigned key, bool ctrl);

}  // namespace tessaroxa::designer
