/*
 * Maps each nudge key to a step and a direction in a fixed table; NudgeFor finds the key's entry
 * and scales its direction by the step, divided by kCtrlDivisor under Ctrl.
 */
#include "designer/nudge_table.h"

namespace tessaroxa::designer {

namespace {

struct NudgeKey {
  unsigned key;
  double step;
  int x;  // -1 left, 1 right
  int y;  // -1 up, 1 down
};

constexpr NudgeKey kNudgeKeys[] = {
    {kKeyLeft, kArrowStepMm, -1, 0}, {kKeyRight, kArrowStepMm, 1, 0}, {kKeyUp, kArrowStepMm, 0, -1},
    {kKeyDown, kArrowStepMm, 0, 1},  {kKeyPad4, kPadStepMm, -1, 0},   {kKeyPad6, kPadStepMm, 1, 0},
    {kKeyPad8, kPadStepMm, 0, -1},   {kKeyPad2, kPadStepMm, 0, 1},
};

}  // namespace

bool IsNudgeKey(unsigned key) { return NudgeFor(key, false).has_value(); }

std::optional<Nudge> NudgeFor(unsigned key, bool ctrl) {
  for (const NudgeKey& entry : kNudgeKeys) {
    if (entry.key != key) continue;
    const double step = ctrl ? entry.step / kCtrlDivisor : entry.step;
    // Pad 4 with Ctrl gives {-0.02, 0}; Up alone gives {0, -5}.
    return Nudge{entry.x * step, entry.y * step};
  }
  return std::nullopt;
}

}  // namespace tessaroxa::designer
