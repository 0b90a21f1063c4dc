// The plug-in's process-wide state: the settings with their loaded flag, the job
// compiler they are pushed to, and the host window the first engrave dialog was given.
#pragma once

#include <windows.h>

#include "engraveplugin/settings_push.h"
#include "jobcompiler/system_params.h"

namespace tessaroxa::engraveplugin {

PluginSettings& Plugin();
jobcompiler::ControlSurface& Compiler();

// Loads (once, or again with reload) and pushes the settings file.
void InitializeSettings(bool apply_origin, bool reload);

// Set by the engrave dialog when it is created: the job options are saved from then on,
// and the host receives WM_RENDER_FOR_ENGRAVE.
void SetEngraveHostWindow(HWND host);
HWND EngraveHostWindow();

// Writes the job options (when an engrave dialog has been opened); false on a failed
// write.
bool SaveJobOptions();

}  // namespace tessaroxa::engraveplugin
