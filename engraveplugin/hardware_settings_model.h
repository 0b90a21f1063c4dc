// The hardware settings dialog without its window: what its boxes hold, what each
// change sends to the job compiler, what is written and what is given back to the
// compiler when the dialog closes. While the dialog is open the compiler runs in
// adjust-test mode, so the pattern and run-in jobs started from it run at step 1, laser
// on black, unrotated and raster, from where the head stands.
#pragma once

#include <cstdint>

#include "engraveplugin/engraver_settings.h"
#include "jobcompiler/system_params.h"

namespace tessaroxa::engraveplugin {

// The change handler's keys, one per box or button.
enum THardSettingTag : int {
  htMainboardModel = 0,
  htSystemDpi = 1,
  htMaxWorkSpeed = 2,
  htPageOrigin = 3,
  htTaskPriority = 4,
  htBacklash = 5,
  htPattern = 6,
  htRunIn = 7,
  htRunInSpeed = 8,
  htRunInYRail = 9,
  htStop = 10,
  htApply = 11,
  htCornerSpeedRatio = 12,
  htAntiDisturb = 13,
};

inline constexpr int kMainboardModelCount = 7;
inline constexpr double kMinSystemDpi = 10, kMaxSystemDpi = 72000;
inline constexpr double kMinWorkSpeed = 1, kMaxWorkSpeed = 10000;
inline constexpr double kMaxCornerSpeedRatio = 100;
inline constexpr double kMinBacklash = -100, kMaxBacklash = 100;
inline constexpr double kMaxRunInCount = 5000;
// The run-in speed box never goes below this, so a run-in always has a speed to run at.
inline constexpr double kMinRunInSpeed = 1;

// What the dialog's boxes hold, as the boxes hold it.
struct HardSettingValues {
  std::int32_t MainboardModel = 5;
  double CornerSpeedRatio = 0;  // percent; 0 or less is automatic
  double SystemDPI = 1000;
  double MaxWorkSpeed = 500;
  std::int32_t OrgPosition = 0;
  double PageOrginX = 1, PageOrginY = 1;
  double PageSizeX = 400, PageSizeY = 400;
  bool VertLaserHead = false;
  std::int32_t TaskPriority = 2;
  bool AntiDisturb = false;
  double BacklashAmend = 0;
  double XRailLength = 200, YRailLength = 200;
  double RunInCount = 1000;
  double RunInSpeed = 100;
  double RunInSpeedMax = 10000;
  bool RunInYRail = false;
};

// A run-in speed `margin` below the highest speed; on machines no faster than the
// margin, half the highest speed. Always within the run-in box's range.
double RunInSpeedBelow(double highest, double margin, double box_max);

// The compiler's settings the dialog changes live, as they stood when it was opened or
// last saved: closing gives them back.
struct RememberedHardSettings {
  std::int32_t MainboardModel = 5;
  std::int32_t CornerSpeedRatio = 0;  // thousandths of a percent
  std::int32_t BacklashAmend = 0;
  std::int32_t TaskPriority = 2;
  bool AntiDisturb = false;
};

class HardwareSettingsModel {
 public:
  HardwareSettingsModel(TEngraverSettings& record, jobcompiler::ControlSurface& compiler)
      : record_(record), compiler_(compiler) {}

  // Puts the compiler into adjust-test conditions.
  void EnterAdjustTest();
  // Fills the values from the file (not from the record), remembers what closing gives
  // back, and sends the page origin, the model, the corner ratio, the run-in speed and
  // the run-in axis.
  void Load(const SettingsSource& file);
  // The change of the box or button with this tag, the values already read from the
  // boxes. The pattern and the save need the platform: see the dialog.
  void Change(int tag);
  // spMoveToOrigin with the page origin (exchanged unless the head is vertical); only
  // once loaded.
  void SendPageOrigin();

  // The HardSetting keys as the dialog writes them, in order.
  SettingsEntries Entries() const;
  // After a successful write: the remembered values and the record follow the values.
  void Stored();
  // Leaves adjust-test mode and gives the compiler back the record's job settings and
  // the remembered hardware settings.
  void LeaveAdjustTest();

  HardSettingValues& Values() { return values_; }
  const HardSettingValues& Values() const { return values_; }
  const RememberedHardSettings& Remembered() const { return remembered_; }
  bool Loaded() const { return loaded_; }
  bool Applied() const { return applied_; }

  bool CornerSpeedRatioEnabled() const { return values_.MainboardModel > 2; }
  const wchar_t* CornerSpeedRatioUnit() const;

 private:
  std::int32_t RatioThousandths() const;
  void SendRunInSpeed();
  void SendRunInAxis();
  void RunIn();
  void LimitRunInSpeed(double max);

  TEngraverSettings& record_;
  jobcompiler::ControlSurface& compiler_;
  HardSettingValues values_;
  RememberedHardSettings remembered_;
  bool loaded_ = false;
  bool applied_ = false;
};

}  // namespace tessaroxa::engraveplugin
