// Loading the settings once per process, pushing them to the job compiler in the order
// it expects, and sending the head to the origin.
#pragma once

#include "engraveplugin/engraver_settings.h"
#include "jobcompiler/system_params.h"

namespace tessaroxa::engraveplugin {

// Every setting the compiler keeps, in the fixed order of the load; the laser power, the
// rotary scale and the origin are not among them.
void PushSettings(const TEngraverSettings& settings, jobcompiler::ControlSurface& compiler);

// spMoveToOrigin with the device origin when it differs from the compiler's origin
// (exact comparison; no answer counts as different), else spReturnToOrigin.
void ApplyOrigin(const TEngraverSettings& settings, jobcompiler::ControlSurface& compiler);

// The process-wide settings with their loaded flag.
class PluginSettings {
 public:
  // The settings file and, when it exists, the reseller file (null otherwise).
  struct Files {
    const SettingsSource& Settings;
    const SettingsSource* Manufacturer = nullptr;
  };

  // Loads and pushes on the first call and whenever reload is set; with apply_origin
  // the head then goes to the origin, whether or not the file was read now.
  void Initialize(bool apply_origin, bool reload, const Files& files,
                  jobcompiler::ControlSurface& compiler);

  bool Loaded() const { return loaded_; }
  TEngraverSettings& Settings() { return settings_; }
  const TEngraverSettings& Settings() const { return settings_; }

 private:
  bool loaded_ = false;
  TEngraverSettings settings_;
};

}  // namespace tessaroxa::engraveplugin
