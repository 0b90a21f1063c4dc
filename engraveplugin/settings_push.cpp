/*
 * Copies the loaded engraver settings into the job compiler's parameters and can send the head to
 * the origin. PluginSettings keeps the settings with a loaded flag, so the file is read and pushed
 * once unless a reload is requested. The manufacturer file is read after the push, so its values
 * change the record but reach the compiler only through a later push.
 */
#include "engraveplugin/settings_push.h"

#include "jobcompiler/system_params.h"

namespace tessaroxa::engraveplugin {

using namespace jobcompiler;

namespace {
std::intptr_t Flag(bool value) { return value ? 1 : 0; }
}  // namespace

void PushSettings(const TEngraverSettings& s, jobcompiler::ControlSurface& compiler) {
  compiler.Set(spMainboardModel, s.MainboardModel);
  compiler.Set(spCornerSpeedRatio, s.CornerSpeedRatio);
  compiler.Set(spSystemDPI, s.SystemDPI);
  compiler.Set(spAntiDisturb, Flag(s.AntiDisturb));
  // Anti-disturb mode runs the compile and send threads at the lowest priority.
  compiler.Set(spTaskPriority, s.AntiDisturb ? 0 : s.TaskPriority);
  compiler.Set(spBacklashAmend, s.BacklashAmend);
  compiler.Set(spOriginMode, OriginModeCode(s));
  compiler.Set(spRotate, s.Rotate);
  compiler.Set(spMirror, Flag(s.Mirror));
  compiler.Set(spStyle, s.Style);
  compiler.Set(spGrave, Flag(s.Grave));
  compiler.Set(spCuttingNearest, Flag(s.CuttingNearest));
  compiler.Set(spCuttingOrder, s.CuttingOrder);
  // Speed and join gap are passed as addresses into the settings record, while the other
  // parameters are passed as values.
  compiler.SetAddress(spSpeed, &CurrentSpeed(s));
  compiler.SetAddress(spCuttingJoinGap, &s.CuttingJoinGap);
  compiler.Set(spLocateMode, s.LocateMode);
  compiler.Set(spCompilerMode, Flag(s.CompilerMode));
  compiler.Set(spSteps, CurrentStep(s));
  compiler.Set(spEngraveCount, s.EngraveCount);
  compiler.Set(spHandLocate, Flag(s.HandLocate));
  compiler.Set(spUnidirectional, Flag(s.Unidirectional));
  compiler.Set(spSwapAxis, Flag(s.SwapAxis));
  compiler.Set(spOutBoundsLine, Flag(s.OutBoundsLine));
  compiler.Set(spSmartSkipBlank, Flag(s.SmartSkipBlank));
}

void ApplyOrigin(const TEngraverSettings& settings, jobcompiler::ControlSurface& compiler) {
  const TFPoint origin = DeviceOrigin(settings);
  // The answer to gqOrigin is read as a TFPoint, and a null answer counts as a different origin.
  const auto* current = reinterpret_cast<const TFPoint*>(compiler.Get(gqOrigin));
  if (current == nullptr || current->X != origin.X || current->Y != origin.Y) {
    // The coordinates go as two doubles, X then Y, in a local array whose address is passed.
    const double mm[2] = {origin.X, origin.Y};
    compiler.SetAddress(spMoveToOrigin, mm);
  } else {
    compiler.Set(spReturnToOrigin, 0);
  }
}

void PluginSettings::Initialize(bool apply_origin, bool reload, const Files& files,
                                jobcompiler::ControlSurface& compiler) {
  // A reload clears the flag, so the branch below reads the file and pushes it again.
  if (reload) loaded_ = false;
  if (!loaded_) {
    loaded_ = true;
    LoadEngraverSettings(files.Settings, settings_);
    PushSettings(settings_, compiler);
    if (files.Manufacturer != nullptr) LoadManufacturer(*files.Manufacturer, settings_);
  }
  if (apply_origin) ApplyOrigin(settings_, compiler);
}

}  // namespace tessaroxa::engraveplugin
