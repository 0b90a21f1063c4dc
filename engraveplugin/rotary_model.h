// The rotary attachment dialog without its window: the kind switch, the circumference,
// the resolution along the work piece's surface and what OK stores. Nothing goes to the
// job compiler: the rotary scale is worked out whenever a job starts.
#pragma once

#include <cstdint>
#include <string>

#include "engraveplugin/engraver_settings.h"

namespace tessaroxa::engraveplugin {

enum TRotaryKind : std::int32_t { rkPulsesPerRevolution = 0, rkRatio = 1 };

inline constexpr double kMinRotaryPPR = 200, kMinRotaryRatio = 0.01, kMaxRotaryValue = 409600;
inline constexpr double kMinRotaryDiameter = 0.1, kMaxRotaryDiameter = 1000;
inline constexpr double kMaxCircumference = 100000;

// What the dialog's boxes hold, as they hold it.
struct RotaryValues {
  std::int32_t Kind = rkPulsesPerRevolution;
  double Value = 1600;  // pulses per revolution or pulse ratio, by kind
  double Diameter = 50;
  double Circumference = 0;
  bool Round = false;
};

// How the kind's value box looks and what it starts with.
struct RotaryValueBox {
  bool Integer = true;
  double Min = kMinRotaryPPR;
  const wchar_t* Unit = L"PPR";
  int LabelText = 4;  // index into the dialog's texts
  double Value = 0;
};

// The platform's general float text: 15 significant digits, no trailing zeros.
std::wstring GeneralFloatText(double value);

class RotaryModel {
 public:
  explicit RotaryModel(const TEngraverSettings& record) : record_(record) {}

  // The kind, diameter and round flag of the record; the kind's value box.
  void Load();
  // The value box of the chosen kind, holding that kind's stored value.
  RotaryValueBox SwitchKind(std::int32_t kind);
  void DiameterChanged();
  // The resolution along the surface with "[dpi]".
  std::wstring ResolutionText() const;
  double Resolution() const;

  // The record with the dialog's values (only the chosen kind's value among them) and
  // the keys OK writes, in order.
  TEngraverSettings Stored() const;
  SettingsEntries Entries() const;

  RotaryValues& Values() { return values_; }
  const RotaryValues& Values() const { return values_; }

 private:
  const TEngraverSettings& record_;
  RotaryValues values_;
};

}  // namespace tessaroxa::engraveplugin
