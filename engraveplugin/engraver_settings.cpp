/*
 * Loads and saves the engraver settings through one table of INI keys. Each entry names its
 * section, key, member pointer and allowed range. On reading, a visitor parses the text by the
 * member's type and clamps it to that range. A missing or unreadable value falls back to a
 * default-constructed settings record. Writing walks the same table and formats each member. The
 * rest derives values from the record, such as the current style's step and speed, the origin code
 * and the device origin.
 */
#include "engraveplugin/engraver_settings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

#include "common/numeric.h"
#include "framework/ini_values.h"

namespace tessaroxa::engraveplugin {
namespace {

using TS = TEngraverSettings;
using Field = std::variant<std::int32_t TS::*, double TS::*, bool TS::*>;

// Infinite limits let std::clamp leave a float unchanged; for integers they are narrowed to the
// int32 range before use.
constexpr double kNoLimit = std::numeric_limits<double>::infinity();

// One key of the file: where it lives, which field holds it and the range a read value
// is held to (integers and floats; Booleans have none).
struct Key {
  const wchar_t* Section;
  const wchar_t* Name;
  Field Member;
  // Unbounded by default, so a key given only a minimum, such as MaxWorkSpeed, is open above.
  double Min = -kNoLimit;
  double Max = kNoLimit;
};

// The keys in file order.
const Key kKeys[] = {
    {kHardSection, L"MainboardModel", &TS::MainboardModel, 0, 6},
    {kHardSection, L"CornerSpeedRatio", &TS::CornerSpeedRatio, 0, 100000},
    {kHardSection, L"SystemDPI", &TS::SystemDPI, 10, 72000},
    {kHardSection, L"MaxWorkSpeed", &TS::MaxWorkSpeed, 0},
    {kHardSection, L"OrgPosition", &TS::OrgPosition, 0, 3},
    {kHardSection, L"PageOrginX", &TS::PageOrginX},
    {kHardSection, L"PageOrginY", &TS::PageOrginY},
    {kHardSection, L"PageSizeX", &TS::PageSizeX, 0},
    {kHardSection, L"PageSizeY", &TS::PageSizeY, 0},
    {kHardSection, L"VertLaserHead", &TS::VertLaserHead},
    {kHardSection, L"AntiDisturb", &TS::AntiDisturb},
    {kHardSection, L"TaskPriority", &TS::TaskPriority, 0, 5},
    {kHardSection, L"BacklashAmend", &TS::BacklashAmend, -100, 100},
    {kHardSection, L"XRailLength", &TS::XRailLength, 0},
    {kHardSection, L"YRailLength", &TS::YRailLength, 0},
    {kDeviceSection, L"EngraveToFile", &TS::EngraveToFile},
    {kDeviceSection, L"Rotate", &TS::Rotate, 0, 3},
    {kDeviceSection, L"Mirror", &TS::Mirror},
    {kDeviceSection, L"Style", &TS::Style, 0, 2},
    {kDeviceSection, L"Grave", &TS::Grave},
    {kDeviceSection, L"CuttingNearest", &TS::CuttingNearest},
    {kDeviceSection, L"CuttingOrder", &TS::CuttingOrder, 0, 5},
    {kDeviceSection, L"Speed", &TS::Speed, 0},
    {kDeviceSection, L"CutSpeed", &TS::CutSpeed, 0},
    {kDeviceSection, L"OutLine", &TS::OutLine, 0},
    {kDeviceSection, L"CuttingJoinGap", &TS::CuttingJoinGap, 0},
    {kDeviceSection, L"LocateFrame", &TS::LocateFrame, 0, 7},
    {kDeviceSection, L"LocateMode", &TS::LocateMode, 0, 8},
    {kDeviceSection, L"LogicOrgX", &TS::LogicOrgX},
    {kDeviceSection, L"LogicOrgY", &TS::LogicOrgY},
    {kDeviceSection, L"HandLocate", &TS::HandLocate},
    {kDeviceSection, L"CompilerMode", &TS::CompilerMode},
    {kDeviceSection, L"Steps", &TS::Steps, 1, 100},
    {kDeviceSection, L"CuttingSteps", &TS::CuttingSteps, 1, 100},
    {kDeviceSection, L"EngraveCount", &TS::EngraveCount, 1, 65535},
    {kDeviceSection, L"LaserPower", &TS::LaserPower, 0, 100},
    {kDeviceSection, L"OutBoundsLine", &TS::OutBoundsLine},
    {kDeviceSection, L"Increment", &TS::Increment, 0},
    {kDeviceSection, L"Unidirectional", &TS::Unidirectional},
    {kDeviceSection, L"SwapAxis", &TS::SwapAxis},
    {kDeviceSection, L"RotaryWork", &TS::RotaryWork},
    {kDeviceSection, L"SmartSkipBlank", &TS::SmartSkipBlank},
    {kRotarySection, L"RotaryType", &TS::RotaryType, 0, 1},
    {kRotarySection, L"RotaryRatio", &TS::RotaryRatio, 0},
    {kRotarySection, L"RotaryPPR", &TS::RotaryPPR, 200},
    {kRotarySection, L"RotaryDIA", &TS::RotaryDIA, 0},
    {kRotarySection, L"RotaryRound", &TS::RotaryRound},
};

// A missing key (nullopt) and unparsable text both leave the field at its default, not at its
// previous value.
void ReadKey(const Key& key, const std::optional<std::wstring>& text, TS& settings,
             const TS& defaults) {
  struct Reader {
    const Key& key;
    const std::optional<std::wstring>& text;
    TS& settings;
    const TS& defaults;
    void operator()(std::int32_t TS::*member) const {
      std::optional<std::int64_t> value = text ? framework::ParseIniInteger(*text) : std::nullopt;
      if (!value) {
        settings.*member = defaults.*member;
        return;
      }
      // Limits are cut to int32 range before casting to int64, so a 64-bit read can't wrap:
      // EngraveCount 70000 becomes 65535, and 0 becomes 1.
      const double min = std::max(key.Min, double{std::numeric_limits<std::int32_t>::min()});
      const double max = std::min(key.Max, double{std::numeric_limits<std::int32_t>::max()});
      settings.*member = static_cast<std::int32_t>(
          std::clamp(*value, static_cast<std::int64_t>(min), static_cast<std::int64_t>(max)));
    }
    void operator()(double TS::*member) const {
      std::optional<double> value = text ? framework::ParseIniFloat(*text) : std::nullopt;
      // Infinity or NaN from the parser counts as unreadable and takes the default.
      settings.*member =
          value && std::isfinite(*value) ? std::clamp(*value, key.Min, key.Max) : defaults.*member;
    }
    void operator()(bool TS::*member) const {
      std::optional<bool> value = text ? framework::ParseIniBool(*text) : std::nullopt;
      settings.*member = value.value_or(defaults.*member);
    }
  };
  // The variant holds the member pointer's type, which chooses the integer, float or Boolean
  // parse.
  std::visit(Reader{key, text, settings, defaults}, key.Member);
}

std::wstring KeyText(const Key& key, const TS& settings) {
  struct Writer {
    const TS& settings;
    std::wstring operator()(std::int32_t TS::*member) const {
      return framework::FormatIniInteger(settings.*member);
    }
    std::wstring operator()(double TS::*member) const {
      return framework::FormatIniFloat(settings.*member);
    }
    std::wstring operator()(bool TS::*member) const {
      return framework::FormatIniBool(settings.*member);
    }
  };
  return std::visit(Writer{settings}, key.Member);
}

}  // namespace

void LoadEngraverSettings(const SettingsSource& file, TEngraverSettings& settings) {
  // A default-constructed record supplies the fallback value for every key.
  const TS defaults;
  // Every key in the table is read in table order, so the OEM names, which are not in the table,
  // are untouched.
  for (const Key& key : kKeys) ReadKey(key, file.Read(key.Section, key.Name), settings, defaults);
}

void LoadManufacturer(const SettingsSource& file, TEngraverSettings& settings) {
  // A missing or empty value keeps the name already in settings.
  if (auto text = file.Read(kOemSection, L"Manufacturer"); text && !text->empty()) {
    settings.Manufacturer = *text;
  }
  if (auto text = file.Read(kOemSection, L"DeviceModel"); text && !text->empty()) {
    settings.DeviceModel = *text;
  }
}

SettingsEntries SectionEntries(const TEngraverSettings& settings, const std::wstring& section) {
  SettingsEntries entries;
  for (const Key& key : kKeys) {
    // Matches the section by content, not by pointer; entries keep the table's order.
    if (section == key.Section) entries.emplace_back(key.Name, KeyText(key, settings));
  }
  return entries;
}

SettingsEntries JobOptionEntries(const TEngraverSettings& settings) {
  SettingsEntries entries = SectionEntries(settings, kDeviceSection);
  // The device section minus SmartSkipBlank is what a job option set stores.
  std::erase_if(entries, [](const auto& entry) { return entry.first == L"SmartSkipBlank"; });
  return entries;
}

// Millimetres per device dot; a loaded SystemDPI is at least 10.
double DotSizeMm(const TEngraverSettings& settings) { return kMmPerInch / settings.SystemDPI; }

namespace {

// The style's fields, for reading and for the boxes that edit them.
template <class Settings>
auto& StepOfStyle(Settings& settings) {
  // For the loaded styles 0-2, these two tests agree: 0 picks the raster fields, and 1 and 2 pick
  // the cutting fields.
  return settings.Style <= 0 ? settings.Steps : settings.CuttingSteps;
}
template <class Settings>
auto& SpeedOfStyle(Settings& settings) {
  return settings.Style == 0 ? settings.Speed : settings.CutSpeed;
}

}  // namespace

std::int32_t CurrentStep(const TEngraverSettings& settings) { return StepOfStyle(settings); }
// Returns a reference so callers such as the settings model can write the style's own field.
std::int32_t& CurrentStep(TEngraverSettings& settings) { return StepOfStyle(settings); }

const double& CurrentSpeed(const TEngraverSettings& settings) { return SpeedOfStyle(settings); }
double& CurrentSpeed(TEngraverSettings& settings) { return SpeedOfStyle(settings); }

std::int32_t OriginModeCode(const TEngraverSettings& settings) {
  // OrgPosition 2 with a vertical head gives 5.
  return settings.OrgPosition * 2 + (settings.VertLaserHead ? 1 : 0);
}

jobcompiler::TFPoint DeviceOrigin(const TEngraverSettings& settings) {
  const double x = settings.LogicOrgX + settings.PageOrginX;
  const double y = settings.LogicOrgY + settings.PageOrginY;
  if (settings.VertLaserHead) return {x, y};
  return {y, x};
}

std::int32_t WorkDpi(const TEngraverSettings& settings) {
  // The step is held to at least 1, so SystemDPI 1000 with step 3 gives 333.33, rounded to 333.
  const std::int32_t step = std::max(CurrentStep(settings), 1);
  return static_cast<std::int32_t>(Round(static_cast<double>(settings.SystemDPI) / step));
}

}  // namespace tessaroxa::engraveplugin
