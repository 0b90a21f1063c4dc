/*
 * Chooses a language pack file by trying names in a fixed order and stopping at the first one the
 * chooser reports complete, then maps the result to loading it, ending at start, or keeping the
 * current texts. All disk and settings access goes through PackChooser, so the order can run
 * without a platform.
 */
#include "designer/language_choice.h"

namespace tessaroxa::designer {

std::wstring_view PackForLocale(unsigned locale) {
  switch (locale) {
    case 1028:  // Taiwan
    case 3076:  // Hong Kong
    case 5124:  // Macau (0x1404)
      return L"CHINESE_TRADITIONAL.INI";
    case 2052:  // mainland China
    case 4100:  // Singapore writes simplified characters
      return L"CHINESE_SIMPLIFIED.INI";
    case 1041:
      return L"JAPANESE.INI";
    case 1042:
    case 2066:
      return L"KOREAN.INI";
    default:
      return L"ENGLISH.INI";
  }
}

ResolvedPack ResolveLanguageFile(const std::wstring& candidate, const PackChooser& chooser) {
  ResolvedPack result;
  // Records every name it tries, so a search that finds nothing leaves the last standard pack, the
  // folder plus KOREAN.INI, in result.file. An empty name is never passed to IsComplete.
  auto complete = [&](const std::wstring& file) {
    result.file = file;
    result.complete = !file.empty() && chooser.IsComplete(file);
    return result.complete;
  };
  if (complete(candidate)) return result;
  // The saved setting is tried only for a non-empty candidate. The start candidate "%" is
  // non-empty, so at start a failed "%" falls through to the setting, while an empty candidate
  // goes straight to the locale's pack.
  if (!candidate.empty() && complete(chooser.SavedPackSetting())) return result;
  const std::wstring folder = chooser.LanguagesFolder();
  if (complete(folder + std::wstring(PackForLocale(chooser.DefaultLocale())))) return result;
  for (std::wstring_view pack : kStandardPacks)
    if (complete(folder + std::wstring(pack))) return result;
  return result;
}

PackOutcome OutcomeOf(const ResolvedPack& pack, bool starting) {
  if (pack.complete) return PackOutcome::kLoad;
  return starting ? PackOutcome::kFatalAtStart : PackOutcome::kKeepCurrentTexts;
}

}  // namespace tessaroxa::designer
