/*
 * Converts between a property's stored value and the number a control shows, picking the target's
 * getter or setter by the binding's kind and scaling by the binding's scale. ShownValue and
 * StoreValue serve spin edits and combos. ShownCheck and StoreCheck serve check boxes, and only
 * boolean bindings take part there. A path coordinate is read and written through the whole point,
 * so the other axis keeps its value.
 */
#include "designer/editor_binding.h"

#include <limits>

#include "common/numeric.h"

namespace tessaroxa::designer {

namespace {

// A rounded value that still fits the 32-bit field it goes to.
int RoundToInt(double value) {
  // Clamps instead of narrowing: a shown 3e9 with scale 1 stores INT_MAX rather than a wrapped
  // negative number.
  const std::int64_t r = Round(value);
  if (r > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (r < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(r);
}

}  // namespace

double ShownValue(const Binding& b, const EditorTarget& t, int pathIndex) {
  // A zero scale counts as 1, so the division never divides by zero. kDouble ignores the scale
  // altogether.
  const double scale = b.scale == 0 ? 1.0 : b.scale;
  switch (b.kind) {
    case BindKind::kDouble:
      return t.GetDouble(b.code);
    case BindKind::kInteger:
      return t.GetInteger(b.code) / scale;
    case BindKind::kBoolean:
      // Inversion works as an exclusive-or: a stored false with inverted set shows 1.
      return t.GetBoolean(b.code) != b.inverted ? 1 : 0;
    case BindKind::kDWord:
      return t.GetDWord(b.code) / scale;
    case BindKind::kCharOffset:
      return t.GetTextDelta(b.code) / scale;
    case BindKind::kPathX:
    case BindKind::kPathY: {
      std::int32_t x = 0, y = 0;
      if (!t.GetPathPoint(pathIndex, x, y)) return 0;
      return (b.kind == BindKind::kPathX ? x : y) / scale;
    }
    case BindKind::kNone:
      break;
  }
  return 0;
}

void StoreValue(const Binding& b, EditorTarget& t, double shown, int pathIndex) {
  // Example: shown 12.5 with scale 1000 gives 12500 before rounding.
  const double scaled = shown * (b.scale == 0 ? 1 : b.scale);
  switch (b.kind) {
    case BindKind::kDouble:
      t.SetDouble(b.code, shown);
      break;
    case BindKind::kInteger:
      t.SetInteger(b.code, RoundToInt(scaled));
      break;
    case BindKind::kBoolean:
      t.SetBoolean(b.code, (shown != 0) != b.inverted);
      break;
    case BindKind::kDWord:
      t.SetDWord(b.code, RoundToInt(scaled));
      break;
    case BindKind::kCharOffset:
      t.SetTextDelta(b.code, RoundToInt(scaled));
      break;
    case BindKind::kPathX:
    case BindKind::kPathY: {
      std::int32_t x = 0, y = 0;
      // With no point at pathIndex nothing is written. Reading the point first keeps the untouched
      // coordinate.
      if (!t.GetPathPoint(pathIndex, x, y)) return;
      (b.kind == BindKind::kPathX ? x : y) = RoundToInt(scaled);
      t.SetPathPoint(pathIndex, x, y);
      break;
    }
    case BindKind::kNone:
      break;
  }
}

bool ShownCheck(const Binding& b, const EditorTarget& t) {
  // Any non-boolean binding shows unchecked, and StoreCheck ignores it.
  return b.kind == BindKind::kBoolean && t.GetBoolean(b.code) != b.inverted;
}

void StoreCheck(const Binding& b, EditorTarget& t, bool checked) {
  if (b.kind == BindKind::kBoolean) t.SetBoolean(b.code, checked != b.inverted);
}

}  // namespace tessaroxa::designer
