// The plug-in's settings record: one field per key of the settings file, with the
// defaults a missing key or an unreadable text gives and the ranges a read value is held
// to, and the values derived from the fields. The file itself is reached through a
// SettingsSource, so loading is the same here and under the platform's profile API.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "jobcompiler/points.h"

namespace tessaroxa::engraveplugin {

inline constexpr wchar_t kHardSection[] = L"HardSetting";
inline constexpr wchar_t kDeviceSection[] = L"DeviceOptions";
inline constexpr wchar_t kRotarySection[] = L"RotaryFixture";
inline constexpr wchar_t kSavedSetSection[] = L"SaveParams";
inline constexpr wchar_t kOemSection[] = L"OEMInformation";

inline constexpr wchar_t kDefaultManufacturer[] = L"Tessaroxa laser engraving";
inline constexpr wchar_t kDefaultDeviceModel[] = L"7F3A52-LASER-(P/R/S/T/V/W/Y)SERIES";

struct TEngraverSettings {
  // HardSetting
  std::int32_t MainboardModel = 5;
  std::int32_t CornerSpeedRatio = 0;
  std::int32_t SystemDPI = 1000;
  double MaxWorkSpeed = 500.0;
  std::int32_t OrgPosition = 0;
  double PageOrginX = 1.0;
  double PageOrginY = 1.0;
  double PageSizeX = 400.0;
  double PageSizeY = 400.0;
  bool VertLaserHead = false;
  bool AntiDisturb = false;
  std::int32_t TaskPriority = 2;
  std::int32_t BacklashAmend = 0;
  double XRailLength = 200.0;
  double YRailLength = 200.0;
  // DeviceOptions
  bool EngraveToFile = false;
  // A turn code, not a count of turns: 1 and 2 are the two quarter turns, 3 the half turn.
  std::int32_t Rotate = 0;
  bool Mirror = false;
  std::int32_t Style = 0;
  bool Grave = true;
  bool CuttingNearest = false;
  std::int32_t CuttingOrder = 4;
  double Speed = 320.0;
  double CutSpeed = 20.32;
  double OutLine = 0.0;
  double CuttingJoinGap = 0.0;
  std::int32_t LocateFrame = 1;
  std::int32_t LocateMode = 0;
  double LogicOrgX = 0.0;
  double LogicOrgY = 0.0;
  bool HandLocate = true;
  bool CompilerMode = true;
  std::int32_t Steps = 2;
  std::int32_t CuttingSteps = 1;
  std::int32_t EngraveCount = 1;
  std::int32_t LaserPower = 75;
  bool OutBoundsLine = true;
  double Increment = 0.0;
  bool Unidirectional = false;
  bool SwapAxis = false;
  bool RotaryWork = false;
  bool SmartSkipBlank = true;
  // RotaryFixture
  std::int32_t RotaryType = 0;
  double RotaryRatio = 0.5;
  std::int32_t RotaryPPR = 1600;
  double RotaryDIA = 50.0;
  bool RotaryRound = false;
  // The reseller's texts, read only.
  std::wstring Manufacturer = kDefaultManufacturer;
  std::wstring DeviceModel = kDefaultDeviceModel;
};

// Where the texts of a settings file come from; nothing for a missing key.
class SettingsSource {
 public:
  virtual ~SettingsSource() = default;
  virtual std::optional<std::wstring> Read(const std::wstring& section,
                                           const std::wstring& key) const = 0;
};

// Reads every key of the three setting sections into the record. A missing key or a
// text that does not convert gives the default; a number outside the key's range is held
// to the range, and a float that is not finite gives the default, so no later division
// meets a zero resolution, step or pulse count.
void LoadEngraverSettings(const SettingsSource& file, TEngraverSettings& settings);

// The reseller's two texts, each keeping its current text when the key is missing.
void LoadManufacturer(const SettingsSource& file, TEngraverSettings& settings);

// The keys and texts of one section in file order (Booleans "1"/"0", numbers with ".").
using SettingsEntries = std::vector<std::pair<std::wstring, std::wstring>>;
SettingsEntries SectionEntries(const TEngraverSettings& settings, const std::wstring& section);
// What the job options' save writes: the DeviceOptions keys without SmartSkipBlank,
// which is read but never written.
SettingsEntries JobOptionEntries(const TEngraverSettings& settings);

// Derived values, computed from the fields whenever they are asked for.
double DotSizeMm(const TEngraverSettings& settings);
// The style's pixel step and speed; on a record that may change, the fields themselves,
// which the dialog's boxes edit. The speed's address is what the compiler is handed.
std::int32_t CurrentStep(const TEngraverSettings& settings);
std::int32_t& CurrentStep(TEngraverSettings& settings);
const double& CurrentSpeed(const TEngraverSettings& settings);
double& CurrentSpeed(TEngraverSettings& settings);
std::int32_t OriginModeCode(const TEngraverSettings& settings);
jobcompiler::TFPoint DeviceOrigin(const TEngraverSettings& settings);
// The resolution a job picture is rendered at: SystemDPI / step, halves to even.
std::int32_t WorkDpi(const TEngraverSettings& settings);

}  // namespace tessaroxa::engraveplugin
