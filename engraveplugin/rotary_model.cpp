/*
 * Applies the rotary attachment's rules. Values are read from the settings record and clamped, the
 * value's meaning follows the kind, the circumference follows the diameter, and the resolution in
 * dpi follows from both. Stored and Entries turn the edited values back into a record and into
 * settings-file keys, and only the value key of the active kind is written.
 */
#include "engraveplugin/rotary_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <iterator>
#include <numbers>

#include "common/numeric.h"
#include "framework/ini_values.h"

namespace tessaroxa::engraveplugin {
namespace {

RotaryValueBox BoxOf(std::int32_t kind, const TEngraverSettings& record) {
  // A ratio is fractional, has no unit and uses text key 5; a pulse count is an integer labelled
  // PPR and uses key 4. Each is clamped into its range from the record.
  if (kind == rkRatio) {
    return {false, kMinRotaryRatio, L"", 5,
            std::clamp(record.RotaryRatio, kMinRotaryRatio, kMaxRotaryValue)};
  }
  return {true, kMinRotaryPPR, L"PPR", 4,
          std::clamp(static_cast<double>(record.RotaryPPR), kMinRotaryPPR, kMaxRotaryValue)};
}

}  // namespace

std::wstring GeneralFloatText(double value) {
  wchar_t text[40];
  // %.15G gives up to 15 significant digits and drops trailing zeros.
  std::swprintf(text, std::size(text), L"%.15G", value);
  return text;
}

void RotaryModel::Load() {
  // Any type other than the ratio kind counts as pulses per revolution.
  values_.Kind = record_.RotaryType == rkRatio ? rkRatio : rkPulsesPerRevolution;
  values_.Value = BoxOf(values_.Kind, record_).Value;
  values_.Diameter = std::clamp(record_.RotaryDIA, kMinRotaryDiameter, kMaxRotaryDiameter);
  values_.Round = record_.RotaryRound;
  DiameterChanged();
}

RotaryValueBox RotaryModel::SwitchKind(std::int32_t kind) {
  values_.Kind = kind == rkRatio ? rkRatio : rkPulsesPerRevolution;
  const RotaryValueBox box = BoxOf(values_.Kind, record_);
  values_.Value = box.Value;
  return box;
}

void RotaryModel::DiameterChanged() {
  // The circumference is πd, capped at kMaxCircumference; a 50 mm diameter gives about 157.08.
  values_.Circumference = std::min(values_.Diameter * std::numbers::pi, kMaxCircumference);
}

double RotaryModel::Resolution() const {
  // The step is at least 1, so the divisions below never divide by zero.
  const double step = std::max(CurrentStep(record_), 1);
  // For a ratio, SystemDPI 1000 with ratio 0.5 and step 1 gives 500 dpi. For pulses, the result is
  // pulses per inch of circumference: 3200 PPR on a 50 mm diameter at step 1 gives 3200 × 25.4 /
  // 157.08 ≈ 517.4 dpi.
  if (values_.Kind == rkRatio) return record_.SystemDPI * values_.Value / step;
  return values_.Value * kMmPerInch / (values_.Diameter * std::numbers::pi * step);
}

std::wstring RotaryModel::ResolutionText() const {
  return GeneralFloatText(Resolution()) + L"[dpi]";
}

TEngraverSettings RotaryModel::Stored() const {
  TEngraverSettings stored = record_;
  stored.RotaryType = values_.Kind;
  if (values_.Kind == rkRatio) {
    stored.RotaryRatio = values_.Value;
  } else {
    // The pulse count is truncated when stored, so 3200.9 becomes 3200.
    stored.RotaryPPR = static_cast<std::int32_t>(Trunc(values_.Value));
  }
  stored.RotaryDIA = values_.Diameter;
  stored.RotaryRound = values_.Round;
  return stored;
}

SettingsEntries RotaryModel::Entries() const {
  using framework::FormatIniFloat;
  using framework::FormatIniInteger;
  const TEngraverSettings stored = Stored();
  SettingsEntries entries = {{L"RotaryType", FormatIniInteger(stored.RotaryType)}};
  if (stored.RotaryType == rkRatio) {
    entries.emplace_back(L"RotaryRatio", FormatIniFloat(stored.RotaryRatio));
  } else {
    entries.emplace_back(L"RotaryPPR", FormatIniInteger(stored.RotaryPPR));
  }
  entries.emplace_back(L"RotaryDIA", FormatIniFloat(stored.RotaryDIA));
  entries.emplace_back(L"RotaryRound", framework::FormatIniBool(stored.RotaryRound));
  return entries;
}

}  // namespace tessaroxa::engraveplugin
