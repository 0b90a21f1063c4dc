/*
 * Keeps the HardSetting values the dialog edits, sends each change to the compiler at once as a
 * live test, and remembers what was last stored so the compiler can be restored on leaving. The
 * expected call order is EnterAdjustTest, then Load, then any number of Change calls with an
 * optional Stored, and finally LeaveAdjustTest. Entries formats the values for the settings file.
 * Stored copies the page and speed fields into the shared record, and LeaveAdjustTest rebuilds the
 * compiler's job state from that record and the remembered values.
 */
#include "engraveplugin/hardware_settings_model.h"

#include <algorithm>

#include "common/numeric.h"
#include "framework/ini_values.h"
#include "jobcompiler/system_params.h"

namespace tessaroxa::engraveplugin {
namespace {

using namespace jobcompiler;

constexpr double kRunInMargin = 100;       // below the highest speed, on opening
constexpr double kFastRunInMargin = 20;    // below it when the X rail is chosen again
constexpr double kYRailSpeedDivisor = 4;   // the Y rail carries the heavier gantry
constexpr double kRatioThousandths = 1000;

// Spin boxes give doubles; integer keys and compiler parameters take them rounded.
std::int32_t Int(double box_value) { return static_cast<std::int32_t>(Round(box_value)); }

}  // namespace

// For example, highest 500 with margin 100 gives 400; highest 80 with margin 100 gives -20, so 40
// is used instead. The max keeps clamp's lower bound from exceeding its upper bound.
double RunInSpeedBelow(double highest, double margin, double box_max) {
  double speed = highest - margin;
  if (speed <= 0) speed = highest / 2;
  return std::clamp(speed, kMinRunInSpeed, std::max(box_max, kMinRunInSpeed));
}

void HardwareSettingsModel::EnterAdjustTest() {
  // Each parameter set here is set back by LeaveAdjustTest.
  compiler_.Set(spSteps, 1);
  compiler_.Set(spGrave, 1);
  compiler_.Set(spRotate, 0);
  compiler_.Set(spAdjustTest, 1);
  compiler_.Set(spHandLocate, 0);
  compiler_.Set(spStyle, 0);
}

void HardwareSettingsModel::Load(const SettingsSource& file) {
  TEngraverSettings read;
  LoadEngraverSettings(file, read);  // held to the keys' ranges
  HardSettingValues& v = values_;
  v.MainboardModel = read.MainboardModel;
  // The file holds thousandths and the box a fraction: 125 is read as 0.125.
  v.CornerSpeedRatio = read.CornerSpeedRatio / kRatioThousandths;
  v.SystemDPI = read.SystemDPI;
  // Held to the speed box's range, which also bounds the run-in speed derived from it.
  v.MaxWorkSpeed = std::clamp(read.MaxWorkSpeed, kMinWorkSpeed, kMaxWorkSpeed);
  v.OrgPosition = read.OrgPosition;
  v.PageOrginX = read.PageOrginX;
  v.PageOrginY = read.PageOrginY;
  v.PageSizeX = read.PageSizeX;
  v.PageSizeY = read.PageSizeY;
  v.VertLaserHead = read.VertLaserHead;
  v.TaskPriority = read.TaskPriority;
  v.AntiDisturb = read.AntiDisturb;
  v.BacklashAmend = read.BacklashAmend;
  v.XRailLength = read.XRailLength;
  v.YRailLength = read.YRailLength;
  // These are the file's values, so leaving without storing restores what was read.
  remembered_ = {read.MainboardModel, read.CornerSpeedRatio, read.BacklashAmend, read.TaskPriority,
                 read.AntiDisturb};

  v.RunInSpeedMax = v.MaxWorkSpeed;
  // For example, a MaxWorkSpeed of 500 starts the run-in speed at 400, within the box's limits.
  v.RunInSpeed = RunInSpeedBelow(v.MaxWorkSpeed, kRunInMargin, v.RunInSpeedMax);

  // This flag must be set first, because SendPageOrigin sends nothing until a file has been
  // loaded.
  loaded_ = true;
  SendPageOrigin();
  Change(htMainboardModel);
  Change(htCornerSpeedRatio);
  Change(htRunInSpeed);
  SendRunInAxis();
}

void HardwareSettingsModel::SendPageOrigin() {
  if (!loaded_) return;
  const double x = values_.PageOrginX, y = values_.PageOrginY;
  // Without a vertical head the pair is sent as (Y, X); for example, X 1 and Y 2 sends {2, 1}.
  const double origin[2] = {values_.VertLaserHead ? x : y, values_.VertLaserHead ? y : x};
  compiler_.SetAddress(spMoveToOrigin, origin);
}

void HardwareSettingsModel::Change(int tag) {
  HardSettingValues& v = values_;
  switch (tag) {
    case htMainboardModel:
      compiler_.Set(spMainboardModel, v.MainboardModel);
      break;
    case htSystemDpi:
      compiler_.Set(spSystemDPI, Int(v.SystemDPI));
      SendPageOrigin();
      break;
    case htMaxWorkSpeed:
      // On the Y rail, the limit stays at a quarter of the speed that applied when Y was chosen.
      if (!v.RunInYRail) LimitRunInSpeed(v.MaxWorkSpeed);
      break;
    case htPageOrigin:
      SendPageOrigin();
      break;
    case htTaskPriority:
      compiler_.Set(spTaskPriority, v.TaskPriority);
      break;
    case htBacklash:
      compiler_.Set(spBacklashAmend, Int(v.BacklashAmend));
      break;
    case htRunIn:
      RunIn();
      break;
    case htRunInSpeed:
      SendRunInSpeed();
      break;
    case htRunInYRail:
      if (v.RunInYRail) {
        // A speed of 500 limits the Y rail to 125. Choosing X again restores the full limit and
        // sets the speed to 480.
        LimitRunInSpeed(v.MaxWorkSpeed / kYRailSpeedDivisor);
      } else {
        v.RunInSpeedMax = std::max(v.MaxWorkSpeed, kMinRunInSpeed);
        v.RunInSpeed = RunInSpeedBelow(v.MaxWorkSpeed, kFastRunInMargin, v.RunInSpeedMax);
      }
      SendRunInSpeed();
      SendRunInAxis();
      break;
    case htStop:
      compiler_.Set(spStop, 0);
      break;
    case htCornerSpeedRatio:
      compiler_.Set(spCornerSpeedRatio, RatioThousandths());
      break;
    case htAntiDisturb:
      compiler_.Set(spAntiDisturb, v.AntiDisturb ? 1 : 0);
      // While anti-disturb is on, priority 0 is sent in place of the chosen one; LeaveAdjustTest
      // keeps the same rule.
      compiler_.Set(spTaskPriority, v.AntiDisturb ? 0 : v.TaskPriority);
      break;
    default:
      break;
  }
}

void HardwareSettingsModel::RunIn() {
  const double distance = values_.RunInYRail ? values_.YRailLength : values_.XRailLength;
  // The chosen axis's rail length and the repeat count are passed together as doubles.
  const double run_in[2] = {distance, values_.RunInCount};
  compiler_.SetAddress(spRunInTest, run_in);
}

// The compiler is given the address of the model's own field, not a temporary.
void HardwareSettingsModel::SendRunInSpeed() { compiler_.SetAddress(spSpeed, &values_.RunInSpeed); }

void HardwareSettingsModel::SendRunInAxis() {
  compiler_.Set(spSwapAxis, values_.RunInYRail ? 1 : 0);
}

void HardwareSettingsModel::LimitRunInSpeed(double max) {
  values_.RunInSpeedMax = std::max(max, kMinRunInSpeed);
  values_.RunInSpeed = std::clamp(values_.RunInSpeed, kMinRunInSpeed, values_.RunInSpeedMax);
}

std::int32_t HardwareSettingsModel::RatioThousandths() const {
  return Int(values_.CornerSpeedRatio * kRatioThousandths);
}

const wchar_t* HardwareSettingsModel::CornerSpeedRatioUnit() const {
  // Zero or less shows as automatic.
  return values_.CornerSpeedRatio <= 0 ? L"Auto" : L"%";
}

SettingsEntries HardwareSettingsModel::Entries() const {
  using framework::FormatIniBool;
  using framework::FormatIniFloat;
  using framework::FormatIniInteger;
  const HardSettingValues& v = values_;
  // Only file keys are written, in this order; the run-in values are never saved.
  return {
      {L"MainboardModel", FormatIniInteger(v.MainboardModel)},
      {L"CornerSpeedRatio", FormatIniInteger(RatioThousandths())},
      {L"SystemDPI", FormatIniInteger(Int(v.SystemDPI))},
      {L"MaxWorkSpeed", FormatIniFloat(v.MaxWorkSpeed)},
      {L"OrgPosition", FormatIniInteger(v.OrgPosition)},
      {L"PageOrginX", FormatIniFloat(v.PageOrginX)},
      {L"PageOrginY", FormatIniFloat(v.PageOrginY)},
      {L"PageSizeX", FormatIniFloat(v.PageSizeX)},
      {L"PageSizeY", FormatIniFloat(v.PageSizeY)},
      {L"VertLaserHead", FormatIniBool(v.VertLaserHead)},
      {L"TaskPriority", FormatIniInteger(v.TaskPriority)},
      {L"AntiDisturb", FormatIniBool(v.AntiDisturb)},
      {L"BacklashAmend", FormatIniInteger(Int(v.BacklashAmend))},
      {L"XRailLength", FormatIniFloat(v.XRailLength)},
      {L"YRailLength", FormatIniFloat(v.YRailLength)},
  };
}

void HardwareSettingsModel::Stored() {
  const HardSettingValues& v = values_;
  // Updating these means LeaveAdjustTest keeps what was just saved instead of the file's older
  // values.
  remembered_ = {v.MainboardModel, RatioThousandths(), Int(v.BacklashAmend), v.TaskPriority,
                 v.AntiDisturb};
  record_.SystemDPI = Int(v.SystemDPI);  // the dot size follows it
  record_.MaxWorkSpeed = v.MaxWorkSpeed;
  record_.OrgPosition = v.OrgPosition;
  record_.PageOrginX = v.PageOrginX;
  record_.PageOrginY = v.PageOrginY;
  record_.PageSizeX = v.PageSizeX;
  record_.PageSizeY = v.PageSizeY;
  record_.VertLaserHead = v.VertLaserHead;
  applied_ = true;
}

void HardwareSettingsModel::LeaveAdjustTest() {
  const TEngraverSettings& r = record_;
  compiler_.Set(spAdjustTest, 0);
  compiler_.Set(spSteps, CurrentStep(r));
  compiler_.Set(spGrave, r.Grave ? 1 : 0);
  compiler_.Set(spRotate, r.Rotate);
  compiler_.Set(spSwapAxis, r.SwapAxis ? 1 : 0);
  // The speed's address is that of the record field the current style selects.
  compiler_.SetAddress(spSpeed, &CurrentSpeed(r));
  compiler_.Set(spHandLocate, r.HandLocate ? 1 : 0);
  compiler_.Set(spStyle, r.Style);
  const RememberedHardSettings& m = remembered_;
  compiler_.Set(spMainboardModel, m.MainboardModel);
  compiler_.Set(spCornerSpeedRatio, m.CornerSpeedRatio);
  // SystemDPI is taken from the record, which Stored updates, rather than from the remembered
  // values.
  compiler_.Set(spSystemDPI, r.SystemDPI);
  compiler_.Set(spBacklashAmend, m.BacklashAmend);
  compiler_.Set(spAntiDisturb, m.AntiDisturb ? 1 : 0);
  compiler_.Set(spTaskPriority, m.AntiDisturb ? 0 : m.TaskPriority);
}

}  // namespace tessaroxa::engraveplugin
