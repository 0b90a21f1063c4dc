/*
 * Checks the language layer: which pack file a locale maps to, how ResolveLanguageFile walks its
 * chain of candidates until one reports complete, what a pack's completion flag must hold, how
 * captions become hints, and the sizes of the loaded text tables. MapPack answers reads from an
 * in-memory map. FakeChooser logs every file it is asked about, so the tests can check both the
 * winner and the number of tries.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "controls/text_routines.h"
#include "designer/language_choice.h"
#include "designer/language_pack.h"
#include "sealmodel/clipboard_stream.h"
#include "sealmodel/picture_failure.h"

namespace tessaroxa::designer {
namespace {

class MapPack : public PackSource {
 public:
  std::map<std::pair<std::wstring, std::wstring>, std::wstring> values;
  // A key not in the map reads as an empty string, which is how these tests model a key missing
  // from a pack.
  std::wstring Read(const std::wstring& section, const std::wstring& key) const override {
    auto it = values.find({section, key});
    return it == values.end() ? L"" : it->second;
  }
};

// Unknown locales, including 0 and 1404, fall back to the English pack.
TEST(LocalePackTest, EachLocaleGetsItsStandardPack) {
  const struct {
    unsigned locale;
    const wchar_t* pack;
  } cases[] = {
      {1028, L"CHINESE_TRADITIONAL.INI"},
      {3076, L"CHINESE_TRADITIONAL.INI"},
      {0x1404, L"CHINESE_TRADITIONAL.INI"},  // Macau
      {4100, L"CHINESE_SIMPLIFIED.INI"},     // Singapore
      {2052, L"CHINESE_SIMPLIFIED.INI"},
      {1041, L"JAPANESE.INI"},
      {1042, L"KOREAN.INI"},
      {2066, L"KOREAN.INI"},
      {1033, L"ENGLISH.INI"},
      {1404, L"ENGLISH.INI"},  // no such locale
      {0, L"ENGLISH.INI"},
  };
  for (const auto& c : cases) EXPECT_EQ(PackForLocale(c.locale), c.pack) << c.locale;
}

// IsComplete is const yet must log each file, so tried is mutable. The languages folder equals
// kDir, so the expected paths line up.
class FakeChooser : public PackChooser {
 public:
  std::set<std::wstring> complete;
  std::wstring setting;
  unsigned locale = 1033;
  mutable std::vector<std::wstring> tried;
  bool IsComplete(const std::wstring& file) const override {
    tried.push_back(file);
    return complete.count(file) > 0;
  }
  std::wstring SavedPackSetting() const override { return setting; }
  unsigned DefaultLocale() const override { return locale; }
  std::wstring LanguagesFolder() const override { return L"C:\\P\\Languages\\"; }
};

const std::wstring kDir = L"C:\\P\\Languages\\";

// A candidate other than "%" is tried first. "%" defers to the saved setting, and an empty
// candidate skips the setting. For example, "deleted setting: locale" finds GONE.INI incomplete,
// then tries locale 2066, whose KOREAN.INI is complete and wins.
TEST(ResolveLanguageFileTest, FirstCompleteOfTheChainWins) {
  const struct {
    const char* name;
    std::wstring candidate;
    std::wstring setting;
    unsigned locale;
    std::set<std::wstring> complete;
    std::wstring expected;
  } cases[] = {
      {"candidate",
       L"C:\\x\\MY.INI",
       L"",
       1033,
       {L"C:\\x\\MY.INI", kDir + L"ENGLISH.INI"},
       L"C:\\x\\MY.INI"},
      {"setting at start",
       L"%",
       kDir + L"MY.INI",
       1033,
       {kDir + L"MY.INI", kDir + L"ENGLISH.INI"},
       kDir + L"MY.INI"},
      {"deleted setting: locale",
       L"%",
       kDir + L"GONE.INI",
       2066,
       {kDir + L"KOREAN.INI", kDir + L"ENGLISH.INI"},
       kDir + L"KOREAN.INI"},
      {"locale pack missing: first standard",
       L"%",
       L"",
       1041,
       {kDir + L"CHINESE_SIMPLIFIED.INI", kDir + L"KOREAN.INI"},
       kDir + L"CHINESE_SIMPLIFIED.INI"},
      {"empty candidate skips the setting",
       L"",
       kDir + L"MY.INI",
       1033,
       {kDir + L"MY.INI", kDir + L"ENGLISH.INI"},
       kDir + L"ENGLISH.INI"},
  };
  for (const auto& c : cases) {
    FakeChooser chooser;
    chooser.setting = c.setting;
    chooser.locale = c.locale;
    chooser.complete = c.complete;
    const ResolvedPack pack = ResolveLanguageFile(c.candidate, chooser);
    EXPECT_EQ(pack.file, c.expected) << c.name;
    EXPECT_TRUE(pack.complete) << c.name;
  }
}

// The default locale 1033 makes the locale step try ENGLISH.INI. With nothing complete, the result
// keeps the path of the last standard pack but is flagged incomplete.
TEST(ResolveLanguageFileTest, NoneCompleteEndsAtTheLastStandardPack) {
  FakeChooser chooser;
  chooser.setting = kDir + L"BROKEN.INI";
  const ResolvedPack pack = ResolveLanguageFile(L"%", chooser);
  EXPECT_FALSE(pack.complete);
  EXPECT_EQ(pack.file, kDir + L"KOREAN.INI");
  // candidate, setting, locale, then the five standard packs
  EXPECT_EQ(chooser.tried.size(), 8u);
  EXPECT_EQ(OutcomeOf(pack, true), PackOutcome::kFatalAtStart);
  // A switch at run time keeps the texts instead of ending the program.
  EXPECT_EQ(OutcomeOf(pack, false), PackOutcome::kKeepCurrentTexts);
  // A complete pack gives kLoad for a switch at run time.
  EXPECT_EQ(OutcomeOf({L"x", true}, false), PackOutcome::kLoad);
}

// The flag sits under section LANG_COMPLETE, key COMPLETED. Only "1" and "true" count; zero,
// empty, missing and garbled values all leave the pack unusable.
TEST(PackCompleteTest, OnlyATrueFlagMakesAPackUsable) {
  const struct {
    const wchar_t* flag;  // nullptr: key missing
    bool complete;
  } cases[] = {{L"1", true}, {L"true", true},  {L"0", false},
               {L"", false}, {nullptr, false}, {L"\xFFFD\x0001", false}};
  for (const auto& c : cases) {
    MapPack pack;
    if (c.flag) pack.values[{L"LANG_COMPLETE", L"COMPLETED"}] = c.flag;
    EXPECT_EQ(IsPackComplete(pack), c.complete) << (c.flag ? c.flag : L"(missing)");
  }
}

// "&&" yields a literal ampersand and a lone "&" is dropped. A parenthesis is cut only when text
// precedes it: "(x)" alone stays whole, while "Zoom..in(x)" loses it.
TEST(HintFormTest, CutsAtTheMnemonicOrTheDots) {
  const struct {
    const wchar_t* caption;
    const wchar_t* hint;
  } cases[] = {
      {L"&Open...", L"Open"},
      {L"Save(&S)", L"Save"},
      {L"..", L".."},
      {L"(x)", L"(x)"},
      {L"&Print", L"Print"},
      {L"A&&B", L"A&B"},
      {L"打开(&O)...", L"打开"},
      {L"Zoom..in(x)", L"Zoom..in"},
      {L"", L""},
      {L"&.", L"."},
  };
  for (const auto& c : cases) EXPECT_EQ(controls::CleanCaption(c.caption), c.hint) << c.caption;
}

// The 26 entries fold into 20. Entries 19 to 25 join into entry 19, separated by "|" or "\r\r" as
// the expected string shows. Entry 18 and those before it are untouched.
TEST(EngraverStatusJoinTest, JoinsTheDialogTextsAndCutsTo20) {
  std::vector<std::wstring> table(26);
  for (size_t i = 0; i < table.size(); ++i) table[i] = L"e" + std::to_wstring(i);
  JoinEngraverStatus(table);
  ASSERT_EQ(table.size(), 20u);
  EXPECT_EQ(table[19], L"e19|e20\r\re21\r\re22|e23|e24\r\re25");
  EXPECT_EQ(table[18], L"e18");
}

// Keys 18 and 19 are missing, so entry 18 is empty. Entry 19 is the join of the empty folded
// entries, leaving only their separators.
TEST(EngraverStatusJoinTest, APackWithFewerKeysStillGives20Entries) {
  MapPack pack;
  for (int i = 0; i < 18; ++i)
    pack.values[{L"ENGRAVER_STATUS", std::to_wstring(i)}] = L"s" + std::to_wstring(i);
  const TextTables texts = LoadTextTables(pack);
  const auto& status = texts.Table(TextTable::kEngraverStatus);
  ASSERT_EQ(status.size(), 20u);
  EXPECT_EQ(status[17], L"s17");
  EXPECT_EQ(status[18], L"");
  EXPECT_EQ(status[19], L"|\r\r\r\r||\r\r");
}

// Key 29 lies beyond the 29-entry message table and is never read. Key 0 of the main form is
// absent from the map, so it stays empty.
TEST(TextTablesTest, EveryTableHasItsSchemaSizeAndMissingKeysAreEmpty) {
  MapPack pack;
  pack.values[{L"MESSAGE_BOX", L"28"}] = L"last";
  pack.values[{L"MESSAGE_BOX", L"29"}] = L"beyond";
  pack.values[{L"MAIN_FORM", L"187"}] = L"Draw4ZBMZ hint";
  const TextTables texts = LoadTextTables(pack);
  EXPECT_EQ(texts.Table(TextTable::kSystemGui).size(), 21u);
  EXPECT_EQ(texts.Table(TextTable::kMessageBox).size(), 29u);
  EXPECT_EQ(texts.Table(TextTable::kMainForm).size(), 188u);
  EXPECT_EQ(texts.Table(TextTable::kPrintForm).size(), 22u);
  EXPECT_EQ(texts.Table(TextTable::kEditorForm).size(), 158u);
  EXPECT_EQ(texts.Table(TextTable::kSysTemplates).size(), 26u);
  EXPECT_EQ(texts.At(TextTable::kMessageBox, Entry(TextTable::kMessageBox, 28)), L"last");
  EXPECT_EQ(texts.At(TextTable::kMessageBox, 29), L"");  // outside: empty, never read
  EXPECT_EQ(texts.At(TextTable::kMainForm, 187), L"Draw4ZBMZ hint");
  EXPECT_EQ(texts.At(TextTable::kMainForm, 0), L"");
}

// Entry and IsSchemaKey are evaluated at compile time. Section names match regardless of case, and
// PASSWORD_WND accepts 19 but not 0.
static_assert(Entry(TextTable::kMainForm, 100) == 100);
static_assert(!IsSchemaKey("MAIN_FORM", 107) && !IsSchemaKey("MESSAGE_BOX", -1) &&
              IsSchemaKey("PASSWORD_WND", 19) && !IsSchemaKey("PASSWORD_WND", 0) &&
              IsSchemaKey("main_form", 134));
// The seal model names a refused picture's reason by these entries.
static_assert(IsSchemaKey("MESSAGE_BOX", sealmodel::kPictureTooLargeText) &&
              IsSchemaKey("MESSAGE_BOX", sealmodel::kPictureDamagedText) &&
              IsSchemaKey("MESSAGE_BOX", sealmodel::kPictureMemoryText) &&
              IsSchemaKey("MESSAGE_BOX", sealmodel::kDamagedClipboardText));

// A pack not marked complete gets a leading "!" and six trailing dots in its menu caption.
// ExpandLineBreaks turns each "|" into as many "\r" as its count, two here. FirstPart stops at the
// first "|".
TEST(PackTextsTest, CaptionsAndBoxTexts) {
  EXPECT_EQ(PackActionCaption(L"Deutsch", true), L"Deutsch");
  EXPECT_EQ(PackActionCaption(L"Deutsch", false), L"!Deutsch......");
  EXPECT_EQ(controls::ExpandLineBreaks(L"a|b||c", 2), L"a\r\rb\r\r\r\rc");
  EXPECT_EQ(FirstPart(L"Pause|Resume%Start"), L"Pause");
  EXPECT_EQ(FirstPart(L"Pause"), L"Pause");
}

}  // namespace
}  // namespace tessaroxa::designer
