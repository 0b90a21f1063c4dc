/*
 * Holds the plug-in's process-wide state as function-local statics, each created on its first
 * call, and the host window recorded by the engrave dialog. Settings come from the settings file
 * and, when present, a manufacturer file, and both are handed together with the compiler to the
 * settings record's Initialize.
 */
#include "engraveplugin/plugin_state_win.h"

#include "common/file_exists_win.h"
#include "engraveplugin/plugin_files_win.h"
#include "jobcompiler/cmdforge.h"

namespace tessaroxa::engraveplugin {
namespace {

HWND g_host_window = nullptr;

}  // namespace

PluginSettings& Plugin() {
  static PluginSettings plugin;
  return plugin;
}

jobcompiler::ControlSurface& Compiler() {
  static jobcompiler::CmdforgeExports compiler;
  return compiler;
}

void InitializeSettings(bool apply_origin, bool reload) {
  const IniSettingsSource file(SettingsFileName());
  const std::wstring oem_name = ManufacturerFileName();
  std::optional<IniSettingsSource> oem;
  // The manufacturer file is passed only when it exists; otherwise the second source is null.
  if (FileExists(oem_name)) oem.emplace(oem_name);
  Plugin().Initialize(apply_origin, reload, {file, oem ? &*oem : nullptr}, Compiler());
}

void SetEngraveHostWindow(HWND host) { g_host_window = host; }
HWND EngraveHostWindow() { return g_host_window; }

bool SaveJobOptions() {
  // Until an engrave dialog has recorded a host window nothing is written, and that counts as
  // success.
  if (g_host_window == nullptr) return true;
  return WriteSettingsSection(kDeviceSection, JobOptionEntries(Plugin().Settings()));
}

}  // namespace tessaroxa::engraveplugin
