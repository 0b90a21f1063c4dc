// The packs, the settings file and the recent list through the profile API, on real
// files: what the designer reads at start is what the generator wrote.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "common/module_names_win.h"
#include "common/tests/temp_folder_win.h"
#include "designer/profile_files_win.h"
#include "designer/recent_files.h"
#include "designer/run_options.h"
#include "tools/langtool/pack_source.h"

namespace tessaroxa::designer {
namespace {

using test_support::TempFolder;

// An unopenable file yields an empty string, because the stream iterators then read nothing.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads the raw UTF-16 content, byte order mark included, and returns an empty string when the
// file cannot be opened; an odd trailing byte is dropped by the division.
std::wstring FileBytesW(const std::wstring& path) {
  HANDLE file =
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return L"";
  std::wstring text(GetFileSize(file, nullptr) / sizeof(wchar_t), L'\0');
  DWORD read = 0;
  ReadFile(file, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &read, nullptr);
  CloseHandle(file);
  return text;
}

// Widens each byte by value, so it only carries ASCII text correctly.
std::wstring Wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

std::wstring ShippedPack(const wchar_t* name) {
  return ProgramFolder() + L"Languages\\" + name;
}

class ProfilePackTest : public testing::TestWithParam<const char*> {};

// Every key parsed from the pack's source text must read back with the same value from the shipped
// pack.
TEST_P(ProfilePackTest, HoldsEveryKeyAsTheSourceSays) {
  const std::string name = GetParam();
  langtool::PackText source;
  std::string error;
  ASSERT_TRUE(langtool::ParsePackSource(
      FileBytes(std::string(TESSAROXA_PACK_SOURCE_DIR) + "/" + name + ".ini"), source, error))
      << error;
  const IniPackSource pack(ShippedPack(Wide(name + ".INI").c_str()));
  EXPECT_TRUE(IsPackComplete(pack));
  size_t keys = 0;
  for (const auto& section : source.sections)
    for (const auto& entry : section.entries) {
      const std::wstring expected(entry.value.begin(), entry.value.end());
      EXPECT_EQ(pack.Read(Wide(section.name), Wide(entry.key)), expected)
          << section.name << " " << entry.key;
      ++keys;
    }
  // The key count keeps an empty or misparsed source from passing the loop without checking
  // anything.
  EXPECT_GT(keys, 700u);
  framework::TIniFile ini(ShippedPack(Wide(name + ".INI").c_str()));
  EXPECT_FALSE(ini.ValueExists(L"MESSAGE_BOX", L"-1"));
}

INSTANTIATE_TEST_SUITE_P(Packs, ProfilePackTest, testing::Values("ENGLISH", "CHINESE_SIMPLIFIED"));

// Builds a UTF-16 little-endian file image: the byte order mark FF FE, then each character's low
// byte before its high byte.
std::string Utf16(const std::wstring& text) {
  std::string bytes = "\xFF\xFE";
  for (wchar_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

// Four kinds of unusable pack: no bytes, binary noise, no completion section, and a completion
// flag of 0.
TEST(InstalledPacksTest, BrokenPacksAreSkippedByTheResolver) {
  TempFolder folder(L"tessaroxa_designer_packs");
  folder.Folder(L"Languages");
  const std::wstring languages = folder.path() + L"Languages\\";
  const struct {
    const wchar_t* name;
    std::string bytes;
  } broken[] = {
      {L"EMPTY.INI", ""},
      {L"BINARY.INI", std::string("\x00\x01\xFF\xFE\x7F[\x00=\x80\x90", 10)},
      {L"NOFLAG.INI", Utf16(L"[LANGUAGE_NAME]\r\nLANG_NAME=No flag\r\n")},
      {L"ZERO.INI", Utf16(L"[LANG_COMPLETE]\r\nCOMPLETED=0\r\n")},
  };
  for (const auto& b : broken) folder.File(L"Languages\\" + std::wstring(b.name), b.bytes);
  // The packs object is built before ENGLISH.INI is copied in, yet the second loop still resolves
  // to it.
  const InstalledPacks packs(folder.path());
  for (const auto& b : broken) {
    // Nothing complete yet: the last standard pack tried, not complete.
    EXPECT_FALSE(ResolveLanguageFile(languages + b.name, packs).complete) << b.name;
  }
  ASSERT_TRUE(
      CopyFileW(ShippedPack(L"ENGLISH.INI").c_str(), (languages + L"ENGLISH.INI").c_str(), FALSE));
  // Once a complete standard pack exists, every broken pack resolves to ENGLISH.INI instead.
  for (const auto& b : broken) {
    const ResolvedPack pack = ResolveLanguageFile(languages + b.name, packs);
    EXPECT_TRUE(pack.complete) << b.name;
    EXPECT_EQ(pack.file, languages + L"ENGLISH.INI") << b.name;
  }
}

TEST(InstalledPacksTest, ACompletePackCutShortLoadsWithEmptyTexts) {
  TempFolder folder(L"tessaroxa_designer_cut");
  const std::string whole = FileBytes(std::string(TESSAROXA_PACK_DIR) + "/ENGLISH.INI");
  ASSERT_EQ(whole.substr(0, 2), "\xFF\xFE");
  ASSERT_GT(whole.size(), 1000u);
  // Keeping the cut length even avoids ending the file halfway through a UTF-16 unit.
  folder.File(L"CUT.INI", whole.substr(0, (whole.size() / 3) & ~size_t{1}));
  // A pack holding nothing but the completion flag still counts as complete.
  folder.File(L"BARE.INI", Utf16(L"[LANG_COMPLETE]\r\nCOMPLETED=1\r\n"));
  const InstalledPacks packs(folder.path());
  for (const wchar_t* name : {L"CUT.INI", L"BARE.INI"}) {
    ASSERT_TRUE(packs.IsComplete(folder.path() + name)) << name;
    const TextTables texts = LoadTextTables(IniPackSource(folder.path() + name));
    // The tables keep their full sizes, 158 and 20 entries, however much of the pack is present;
    // missing entries read as empty.
    EXPECT_EQ(texts.Table(TextTable::kEditorForm).size(), 158u);
    EXPECT_EQ(texts.Table(TextTable::kEngraverStatus).size(), 20u);
    EXPECT_EQ(texts.At(TextTable::kEngraverStatus, 0), L"") << name;
  }
  const TextTables cut = LoadTextTables(IniPackSource(folder.path() + L"CUT.INI"));
  // An entry early in the file survives the cut, so the truncated pack still supplies it.
  EXPECT_EQ(cut.At(TextTable::kSystemGui, 0), L"Picture");
}

// One start and exit: the settings read, the newest recent document opened (it leaves
// the list), then closed again at exit, and everything written back.
void StartAndExit(const std::wstring& settings_file) {
  IniSettingsStore store(settings_file);
  const DiskProbe disk;
  const RunOptions options = LoadRunOptions(store);
  RecentFiles recent;
  const std::wstring opened = recent.Load(store, disk);
  if (!opened.empty()) recent.Remove(opened);
  // Removing then adding the opened document puts it back into the list.
  if (!opened.empty()) recent.Add(opened);
  SavedState state;
  // An empty language pack path is what marks automatic language choice.
  state.automaticLanguage = options.languagePack.empty();
  state.languageFile = options.languagePack;
  // The classic option is saved as checked exactly when the draw quality is not anti-aliased.
  state.classicChecked = !IsAntiAliased(options.drawQuality);
  state.drawQuality = options.drawQuality;
  state.checks = options.checks;
  SaveRunOptions(state, store);
  recent.Save(store, disk,
              opened.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{opened});
}

TEST(SettingsFileTest, OptionsPackAndRecentListSurviveTwoRestarts) {
  TempFolder folder(L"tessaroxa_designer_settings");
  // Non-ASCII names check that paths survive the UTF-16 settings file unchanged.
  const std::vector<std::wstring> documents = {folder.path() + L"印章一.dyz",
                                               folder.path() + L"Ünïcode two.dyz",
                                               folder.path() + L"three.dyz"};
  // Each document is created as a file under the folder, so the disk probe finds it.
  for (const auto& path : documents) folder.File(path.substr(folder.path().size()));
  const std::wstring settings = folder.path() + kRunOptionsFile;
  {
    IniSettingsStore store(settings);
    RecentFiles recent;
    for (const auto& path : documents) recent.Add(path);
    SavedState state;
    state.automaticLanguage = false;
    state.languageFile = folder.path() + L"Languages\\CHINESE_SIMPLIFIED.INI";
    state.drawQuality = 6;
    // Alternating checks make a shifted or swapped entry show up in the final comparison.
    for (size_t i = 0; i < state.checks.size(); ++i) state.checks[i] = i % 2 == 0;
    SaveRunOptions(state, store);
    recent.Save(store, DiskProbe(), {});
  }
  const std::wstring first = FileBytesW(settings);
  ASSERT_FALSE(first.empty());
  // The settings file begins with the UTF-16 byte order mark.
  EXPECT_EQ(first[0], L'\xFEFF');
  StartAndExit(settings);
  StartAndExit(settings);
  // Two full start and exit cycles must leave the file byte for byte as first written.
  EXPECT_EQ(FileBytesW(settings), first);
  IniSettingsStore store(settings);
  // The last document added is entry 1 and the first added is entry 3, so the list keeps newest
  // first.
  EXPECT_EQ(store.Read(kReopenSection, L"1"), documents[2]);
  EXPECT_EQ(store.Read(kReopenSection, L"3"), documents[0]);
  // Switched off before the first exit, and still off: the option is written.
  EXPECT_EQ(store.Read(kGuiSection, L"AutoUnlockMoto"), L"0");
}

}  // namespace
}  // namespace tessaroxa::designer
