// The designer's files through the profile API: its settings file, the language packs
// and the disk, behind the interfaces of its platform-free rules.
#pragma once

#include <string>

#include "designer/language_choice.h"
#include "designer/language_pack.h"
#include "designer/settings_store.h"
#include "framework/ini_file_win.h"

namespace tessaroxa::designer {

inline constexpr wchar_t kRunOptionsFile[] = L"RunOptions.ini";

class IniSettingsStore : public SettingsStore {
 public:
  explicit IniSettingsStore(const std::wstring& path) : ini_(path) {}
  std::optional<std::wstring> Read(const std::wstring& section,
                                   const std::wstring& key) const override;
  void Write(const std::wstring& section, const std::wstring& key,
             const std::wstring& value) override;
  void Delete(const std::wstring& section, const std::wstring& key) override;

 private:
  framework::TIniFile ini_;
};

class IniPackSource : public PackSource {
 public:
  explicit IniPackSource(const std::wstring& path) : ini_(path) {}
  std::wstring Read(const std::wstring& section, const std::wstring& key) const override;

 private:
  framework::TIniFile ini_;
};

class DiskProbe : public FileProbe {
 public:
  bool FileExists(const std::wstring& path) const override;
};

// The packs of a program folder: "Languages\" beside the settings file.
class InstalledPacks : public PackChooser {
 public:
  explicit InstalledPacks(std::wstring programFolder) : folder_(std::move(programFolder)) {}
  bool IsComplete(const std::wstring& file) const override;
  std::wstring SavedPackSetting() const override;
  unsigned DefaultLocale() const override;
  std::wstring LanguagesFolder() const override { return folder_ + L"Languages\\"; }

 private:
  std::wstring folder_;
};

}  // namespace tessaroxa::designer
