/*
 * Turns the settings file's texts into run options and back. Each boolean option sits at its index
 * in kBoolOptions and is looked up by command name. The draw quality is clamped to 0 to 6 both on
 * reading and on writing.
 */
#include "designer/run_options.h"

#include <algorithm>

#include "framework/ini_values.h"

namespace tessaroxa::designer {
namespace {

size_t IndexOf(std::string_view command) {
  for (size_t i = 0; i < kBoolOptions.size(); ++i)
    if (kBoolOptions[i].command == command) return i;
  // An unknown command yields the table's size, which Check reads as false and SetCheck ignores.
  return kBoolOptions.size();
}

}  // namespace

QualityChecks ChecksForQuality(int quality) {
  QualityChecks checks;
  checks.classic = !IsAntiAliased(quality);
  checks.low = quality == 3;
  checks.normal = quality == 4;
  // Quality 0 to 2 is classic, 3 is low, 4 is normal, and 5 and 6 are high, so exactly one is
  // checked for 0 to 6.
  checks.high = quality > 4;
  return checks;
}

bool IsAntiAliased(int quality) { return quality > 2; }

int QualityFromText(const std::wstring& text) {
  const auto value = framework::ParseIniInteger(text);
  // Text that is no number gives 4. A number is clamped, so "-3" gives 0 and "9" gives 6.
  if (!value) return kDefaultDrawQuality;
  // The model's quality is an oversampling factor 0 to 6: below 0 means none.
  return static_cast<int>(std::clamp<int64_t>(*value, 0, kMaxDrawQuality));
}

RunOptions::RunOptions() {
  for (size_t i = 0; i < kBoolOptions.size(); ++i) checks[i] = kBoolOptions[i].fallback;
}

bool RunOptions::Check(std::string_view command) const {
  const size_t i = IndexOf(command);
  return i < checks.size() && checks[i];
}

void RunOptions::SetCheck(std::string_view command, bool value) {
  if (const size_t i = IndexOf(command); i < checks.size()) checks[i] = value;
}

RunOptions LoadRunOptions(const SettingsStore& store) {
  RunOptions options;
  options.languagePack = store.Read(kCommonSection, kLanguagePackKey).value_or(L"");
  options.wallpaper = store.Read(kCommonSection, kWallpaperKey).value_or(L"");
  if (const auto quality = store.Read(kGuiSection, kDrawQualityKey))
    options.drawQuality = QualityFromText(*quality);
  for (size_t i = 0; i < kBoolOptions.size(); ++i) {
    const auto text = store.Read(kGuiSection, std::wstring(kBoolOptions[i].key));
    // A missing key keeps the constructor's fallback, and so does a value that is no boolean.
    if (text) options.checks[i] = framework::ParseIniBool(*text).value_or(kBoolOptions[i].fallback);
  }
  return options;
}

void SaveRunOptions(const SavedState& state, SettingsStore& store) {
  store.Write(kCommonSection, kLanguagePackKey,
              state.automaticLanguage ? L"" : state.languageFile);
  // Classic drawing overrides the stored quality, so reading the file back checks classic again.
  const int quality =
      state.classicChecked ? 0 : std::clamp(state.drawQuality, 0, kMaxDrawQuality);
  store.Write(kGuiSection, kDrawQualityKey, framework::FormatIniInteger(quality));
  for (size_t i = 0; i < kBoolOptions.size(); ++i)
    store.Write(kGuiSection, std::wstring(kBoolOptions[i].key),
                framework::FormatIniBool(state.checks[i]));
}

std::wstring FirstRunTarget(const std::wstring& first_go_web, const std::wstring& home_page) {
  return first_go_web.empty() ? home_page : first_go_web;
}

}  // namespace tessaroxa::designer
