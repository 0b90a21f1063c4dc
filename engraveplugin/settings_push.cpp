#include "engraveplugin/settings_push.h"

#include "jobcompiler/system_params.h"

namespace tessaroxa::engraveplugin {

namespace {
std::intptr_t Flag(bool value) { return value ? 1 : 0; }
}  // namespace

void PushSettings(const TEngraverSettings& s, CompilerParams& compiler) {
  compiler.Set(jobcompiler::spMainboardModel, s.MainboardModel);
  compiler.Set(jobcompiler::spCornerSpeedRatio, s.CornerSpeedRatio);
  compiler.Set(jobcompiler::spSystemDPI, s.SystemDPI);
  compiler.Set(jobcompiler::spAntiDisturb, Flag(s.AntiDisturb));
  // Anti-disturb mode runs the compile and send threads at the lowest priority.
  compiler.Set(jobcompiler::spTaskPriority, s.AntiDisturb ? 0 : s.TaskPriority);
  compiler.Set(jobcompiler::spBacklashAmend, s.BacklashAmend);
  compiler.Set(jobcompiler::spOriginMode, OriginModeCode(s));
  compiler.Set(jobcompiler::spRotate, s.Rotate);
  compiler.Set(jobcompiler::spMirror, Flag(s.Mirror));
  compiler.Set(jobcompiler::spStyle, s.Style);
  compiler.Set(jobcompiler::spGrave, Flag(s.Grave));
  compiler.Set(jobcompiler::spCuttingNearest, Flag(s.CuttingNearest));
  compiler.Set(jobcompiler::spCuttingOrder, s.CuttingOrder);
  compiler.SetAddress(jobcompiler::spSpeed, &CurrentSpeed(s));
  compiler.SetAddress(jobcompiler::spCuttingJoinGap, &s.CuttingJoinGap);
  compiler.Set(jobcompiler::spLocateMode, s.LocateMode);
  compiler.Set(jobcompiler::spCompilerMode, Flag(s.CompilerMode));
  compiler.Set(jobcompiler::spSteps, CurrentStep(s));
  compiler.Set(jobcompiler::spEngraveCount, s.EngraveCount);
  compiler.Set(jobcompiler::spHandLocate, Flag(s.HandLocate));
  compiler.Set(jobcompiler::spUnidirectional, Flag(s.Unidirectional));
  compiler.Set(jobcompiler::spSwapAxis, Flag(s.SwapAxis));
  compiler.Set(jobcompiler::spOutBoundsLine, Flag(s.OutBoundsLine));
  compiler.Set(jobcompiler::spSmartSkipBlank, Flag(s.SmartSkipBlank));
}

void ApplyOrigin(const TEngraverSettings& settings, CompilerParams& compiler) {
  const jobcompiler::TFPoint origin = DeviceOrigin(settings);
  const auto* current =
      reinterpret_cast<const jobcompiler::TFPoint*>(compiler.Get(jobcompiler::gqOrigin));
  if (current == nullptr || current->X != origin.X || current->Y != origin.Y) {
    const double mm[2] = {origin.X, origin.Y};
    compiler.SetAddress(jobcompiler::spMoveToOrigin, mm);
  } else {
    compiler.Set(jobcompiler::spReturnToOrigin, 0);
  }
}

void PluginSettings::Initialize(bool apply_origin, bool reload, const Files& files,
                                CompilerParams& compiler) {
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
