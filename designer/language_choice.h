// Which language pack the designer uses: the candidate, the saved setting, the pack of
// the system locale, then the five standard packs, the first complete one winning.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tessaroxa::designer {

inline constexpr std::array<std::wstring_view, 5> kStandardPacks{
    L"ENGLISH.INI", L"CHINESE_SIMPLIFIED.INI", L"CHINESE_TRADITIONAL.INI", L"JAPANESE.INI",
    L"KOREAN.INI"};

// The candidate at start: it names no pack, so the setting is consulted.
inline constexpr std::wstring_view kStartCandidate = L"%";

// The standard pack's file name for a locale identifier.
std::wstring_view PackForLocale(unsigned locale);

class PackChooser {
 public:
  virtual ~PackChooser() = default;
  virtual bool IsComplete(const std::wstring& file) const = 0;
  // [Common] LanguagePack of the settings file, empty when missing.
  virtual std::wstring SavedPackSetting() const = 0;
  virtual unsigned DefaultLocale() const = 0;
  // The program's "Languages\" folder, with its trailing backslash.
  virtual std::wstring LanguagesFolder() const = 0;
};

struct ResolvedPack {
  std::wstring file;  // the last file tried when none is complete
  bool complete = false;
};

ResolvedPack ResolveLanguageFile(const std::wstring& candidate, const PackChooser& chooser);

// What to do with a resolved pack. At start a pack that is not complete ends the
// program with the fixed message; at a switch the current texts stay and the user
// is warned, so open documents are never lost.
enum class PackOutcome { kLoad, kFatalAtStart, kKeepCurrentTexts };
PackOutcome OutcomeOf(const ResolvedPack& pack, bool starting);

// The two texts that are the same in every language.
inline constexpr std::wstring_view kInvalidPackMessage =
    L"The application GUI language package is invalid!";
inline constexpr std::wstring_view kInvalidPackCaption = L"Tessaroxa";
inline constexpr std::wstring_view kDefLangCaption = L"Auto select default language";

}  // namespace tessaroxa::designer
