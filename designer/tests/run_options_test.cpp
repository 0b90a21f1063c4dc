/*
 * Tests reading and writing the run options through a map-backed store. LoadRunOptions turns the
 * GUI and common sections into a RunOptions with a draw quality, a language pack and one check per
 * kBoolOptions entry, each falling back to its entry's default when its key is absent.
 * SaveRunOptions writes a SavedState back into the same sections, and ChecksForQuality and
 * IsAntiAliased derive the quality menu's checks from the loaded number.
 */
#include <gtest/gtest.h>

#include "designer/run_options.h"
#include "designer/tests/fakes.h"

namespace tessaroxa::designer {
namespace {

using test_support::MapStore;

TEST(RunOptionsTest, MissingFileGivesTheDefaults) {
  const RunOptions options = LoadRunOptions(MapStore{});
  EXPECT_EQ(options.drawQuality, 4);
  EXPECT_EQ(options.languagePack, L"");
  // With an empty store each boolean option must equal its table entry's fallback.
  for (const auto& option : kBoolOptions)
    EXPECT_EQ(options.Check(option.command), option.fallback) << option.command;
}

// Values above 6 are held at 6 and negatives at 0, while non-numeric or empty text gives the
// default 4; in these cases 0 and 2 check classic, 3 low, 4 normal and 6 high, and only the
// classic ones are not anti-aliased.
TEST(RunOptionsTest, DrawQualityIsKeptInsideZeroToSix) {
  const struct {
    const wchar_t* text;
    int quality;
    bool classic, low, normal, high;
  } cases[] = {
      {L"9", 6, false, false, false, true}, {L"6", 6, false, false, false, true},
      {L"4", 4, false, false, true, false}, {L"3", 3, false, true, false, false},
      {L"2", 2, true, false, false, false}, {L"-3", 0, true, false, false, false},
      {L"x", 4, false, false, true, false}, {L"", 4, false, false, true, false},
  };
  for (const auto& c : cases) {
    MapStore store;
    store.Write(kGuiSection, kDrawQualityKey, c.text);
    const RunOptions options = LoadRunOptions(store);
    EXPECT_EQ(options.drawQuality, c.quality) << c.text;
    const QualityChecks checks = ChecksForQuality(options.drawQuality);
    EXPECT_EQ(checks.classic, c.classic) << c.text;
    EXPECT_EQ(checks.low, c.low) << c.text;
    EXPECT_EQ(checks.normal, c.normal) << c.text;
    EXPECT_EQ(checks.high, c.high) << c.text;
    EXPECT_EQ(IsAntiAliased(options.drawQuality), !c.classic) << c.text;
  }
}

// With classic checked the stored quality is 0, whatever drawQuality the state holds.
TEST(RunOptionsTest, ClassicQualityIsSavedAsZero) {
  MapStore store;
  SavedState state;
  state.classicChecked = true;
  state.drawQuality = 2;
  SaveRunOptions(state, store);
  EXPECT_EQ(store.Read(kGuiSection, kDrawQualityKey), L"0");
}

// The two keys are read independently: InternalDrag 0 clears InterDrag while DragDropDisplay 1
// still sets DragMode.
TEST(RunOptionsTest, InternalDragOffWithDragDisplayOn) {
  MapStore store;
  store.Write(kGuiSection, L"InternalDrag", L"0");
  store.Write(kGuiSection, L"DragDropDisplay", L"1");
  const RunOptions options = LoadRunOptions(store);
  EXPECT_FALSE(options.Check("InterDrag"));
  EXPECT_TRUE(options.Check("DragMode"));
}

TEST(RunOptionsTest, EveryOptionSurvivesASaveAndLoad) {
  SavedState state;
  state.automaticLanguage = false;
  state.languageFile = L"C:\\程序\\Languages\\CHINESE_SIMPLIFIED.INI";
  state.drawQuality = 5;
  // Each check is set opposite to its fallback, so a round trip that silently returned defaults
  // would fail.
  for (size_t i = 0; i < state.checks.size(); ++i) state.checks[i] = !kBoolOptions[i].fallback;
  MapStore store;
  SaveRunOptions(state, store);
  // The motor release is written too, so switching it off lasts.
  EXPECT_EQ(store.Read(kGuiSection, L"AutoUnlockMoto"), L"0");
  EXPECT_EQ(store.Read(kGuiSection, L"MulitiCoreSupport"), L"0");
  const RunOptions options = LoadRunOptions(store);
  EXPECT_EQ(options.languagePack, state.languageFile);
  EXPECT_EQ(options.drawQuality, 5);
  EXPECT_EQ(options.checks, state.checks);
}

// With the state's default language setting the pack key is written empty even though languageFile
// is set, and no wallpaper key is written at all.
TEST(RunOptionsTest, AutomaticLanguageSavesAnEmptyPack) {
  MapStore store;
  SavedState state;
  state.languageFile = L"C:\\P\\Languages\\ENGLISH.INI";
  SaveRunOptions(state, store);
  EXPECT_EQ(store.Read(kCommonSection, kLanguagePackKey), L"");
  EXPECT_FALSE(store.Read(kCommonSection, kWallpaperKey).has_value());
}

// The first argument wins whenever it is not empty; an empty one falls through to the second.
TEST(RunOptionsTest, FirstRunTakesTheMakersPageElseTheHomePage) {
  EXPECT_EQ(FirstRunTarget(L"http://maker.example", L"http://home.example"),
            L"http://maker.example");
  EXPECT_EQ(FirstRunTarget(L"", L"http://home.example"), L"http://home.example");
}

}  // namespace
}  // namespace tessaroxa::designer
