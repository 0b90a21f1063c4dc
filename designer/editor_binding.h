// How a property-window control reads and writes the property it shows: which getter
// and setter, under which attribute code, with which scale and whether inverted. The
// seal or element is reached through a small interface, so the arithmetic (tenths of a
// degree, 1/1000 mm, rounding halves to even) is checked without a window.
#pragma once

#include <cstdint>

namespace tessaroxa::designer {

// The getters and setters of a seal or element that the window uses. Setters ignore an
// unchanged value.
class EditorTarget {
 public:
  virtual ~EditorTarget() = default;
  virtual double GetDouble(int code) const = 0;
  virtual void SetDouble(int code, double value) = 0;
  virtual int GetInteger(int code) const = 0;
  virtual void SetInteger(int code, int value) = 0;
  virtual bool GetBoolean(int code) const = 0;
  virtual void SetBoolean(int code, bool value) = 0;
  virtual int GetDWord(int code) const = 0;
  virtual void SetDWord(int code, int value) = 0;
  // The selected character's offset under code 90-95.
  virtual int GetTextDelta(int code) const = 0;
  virtual void SetTextDelta(int code, int value) = 0;
  // Path point `index` in 1/1000 mm; false when there is none.
  virtual bool GetPathPoint(int index, std::int32_t& x, std::int32_t& y) const = 0;
  virtual void SetPathPoint(int index, std::int32_t x, std::int32_t y) = 0;
};

enum class BindKind : std::uint8_t {
  kNone,
  kDouble,      // GetDouble/SetDouble(code), millimetres
  kInteger,     // GetInteger/SetInteger(code)
  kBoolean,     // GetBoolean/SetBoolean(code)
  kDWord,       // GetDWord/SetDWord(code), a style field
  kCharOffset,  // GetTextDelta/SetTextDelta(code), 1/1000 mm (angles in tenths)
  kPathX,       // the selected path point's x, shown in mm
  kPathY,
};

struct Binding {
  BindKind kind = BindKind::kNone;
  int code = 0;
  // Stored = shown x scale, rounded; shown = stored / scale. 1 for plain values.
  int scale = 1;
  bool inverted = false;  // check boxes: checked while the flag is off
};

// The value a spin edit or combo shows.
double ShownValue(const Binding& binding, const EditorTarget& target, int pathIndex = -1);
// Writes what the control shows: integers and scaled values rounded, halves to even.
void StoreValue(const Binding& binding, EditorTarget& target, double shown, int pathIndex = -1);
// Check boxes.
bool ShownCheck(const Binding& binding, const EditorTarget& target);
void StoreCheck(const Binding& binding, EditorTarget& target, bool checked);

}  // namespace tessaroxa::designer
