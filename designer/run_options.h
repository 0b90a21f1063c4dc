// The designer's own options ("RunOptions.ini"): read once at start, written once at
// exit. The options are kept as the check marks of their commands.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "designer/settings_store.h"

namespace tessaroxa::designer {

inline constexpr wchar_t kCommonSection[] = L"Common";
inline constexpr wchar_t kGuiSection[] = L"GUIInitialize";
inline constexpr wchar_t kLanguagePackKey[] = L"LanguagePack";
inline constexpr wchar_t kWallpaperKey[] = L"ClientWallPaper";
inline constexpr wchar_t kDrawQualityKey[] = L"DrawQuality";

struct BoolOption {
  std::wstring_view key;  // spelled as the file has it
  std::string_view command;
  bool fallback;
};

// In the order they are written.
inline constexpr std::array<BoolOption, 14> kBoolOptions{{
    {L"DragDropDisplay", "DragMode", true},
    {L"InternalDrag", "InterDrag", true},
    {L"ManageFloatWnd", "SmartFloatWnd", true},
    {L"MulitiCoreSupport", "MultiCore", true},
    {L"SaveWithThumbnail", "FileThumbnail", false},
    {L"MainToolsBar", "ViewToolBar", true},
    {L"MainStatusBar", "ViewStatusBar", true},
    {L"PaperGrids", "ViewGrid", true},
    {L"PaperRulers", "ViewRuler", true},
    {L"PaperViewMode", "ViewPage", false},
    {L"PaperHorzScrollBar", "ViewHorzScrollBar", false},
    {L"PaperVertScrollBar", "ViewVertScrollBar", false},
    {L"FlatClient", "ViewFlat", true},
    // Read and, so that switching it off lasts, written too.
    {L"AutoUnlockMoto", "AutoUnlock", true},
}};

inline constexpr int kDefaultDrawQuality = 4;
inline constexpr int kMaxDrawQuality = 6;

// The quality radio group as the draw quality sets it.
struct QualityChecks {
  bool classic = false, low = false, normal = false, high = false;
};
QualityChecks ChecksForQuality(int quality);
bool IsAntiAliased(int quality);
// The file's value as the model's quality, 0 to 6; the default when it is no number.
int QualityFromText(const std::wstring& text);

struct RunOptions {
  std::wstring languagePack;  // empty: the automatic choice
  std::wstring wallpaper;
  int drawQuality = kDefaultDrawQuality;
  std::array<bool, kBoolOptions.size()> checks{};

  RunOptions();
  bool Check(std::string_view command) const;
  void SetCheck(std::string_view command, bool value);
};

RunOptions LoadRunOptions(const SettingsStore& store);

// What the exit writes: the pack (empty when the automatic choice is checked), the
// quality (0 when classic drawing is checked) and every option; the wallpaper is
// written by its own command only.
struct SavedState {
  bool automaticLanguage = true;
  std::wstring languageFile;
  bool classicChecked = false;
  int drawQuality = kDefaultDrawQuality;
  std::array<bool, kBoolOptions.size()> checks{};
};
void SaveRunOptions(const SavedState& state, SettingsStore& store);

// The first start (no settings file yet) opens the maker's page: [Common] FirstGoWeb
// of the maker's file, else the status bar's home page. Only web and mail addresses
// are handed to the shell (first_run_win.h).
std::wstring FirstRunTarget(const std::wstring& first_go_web, const std::wstring& home_page);

}  // namespace tessaroxa::designer
