/*
 * Checks how shortcuts become text and how a caption's "&" marks its mnemonic. A doubled ampersand
 * shows one "&" and marks nothing, and a trailing lone one is dropped. IsAccel compares the key
 * and the mnemonic without regard to case, also for letters beyond ASCII.
 */
#include "framework/shortcuts.h"

#include <gtest/gtest.h>

namespace tessaroxa::framework {
namespace {

// Read from the expected texts, MakeShortCut's flags are Shift, Ctrl and Alt in that order. A key
// code without a name gives empty text, as scNone does.
TEST(ShortcutsTest, ShortCutTexts) {
  struct Case {
    TShortCut shortCut;
    const wchar_t* text;
  } cases[] = {
      {MakeShortCut('S', true, true, false), L"Ctrl+Shift+S"},
      {MakeShortCut(0x2E, false, false, false), L"Del"},
      {MakeShortCut(0x7B, false, false, true), L"Alt+F12"},
      {MakeShortCut('7', false, true, false), L"Ctrl+7"},
      {scNone, L""},
      {MakeShortCut(0xE5, false, true, false), L""},  // a key without a name
  };
  for (const Case& c : cases) EXPECT_EQ(ShortCutToText(c.shortCut), c.text) << c.text;
}

TEST(ShortcutsTest, MnemonicsSkipDoubledAmpersands) {
  struct Case {
    const wchar_t* caption;
    wchar_t mnemonic;
    const wchar_t* shown;
  } cases[] = {
      {L"&Open", L'O', L"Open"},
      {L"Save && &exit", L'e', L"Save & exit"},
      {L"R&&D", 0, L"R&D"},
      {L"Trailing&", 0, L"Trailing"},
      {L"", 0, L""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MnemonicOf(c.caption), c.mnemonic) << c.caption;
    EXPECT_EQ(StripHotkey(c.caption), c.shown) << c.caption;
  }
  EXPECT_TRUE(IsAccel(L'o', L"&Open"));
  EXPECT_TRUE(IsAccel(L'E', L"Save && &exit"));
  EXPECT_FALSE(IsAccel(L'd', L"R&&D"));
  // Folded as names are, whatever locale the host set: the C library's folding left
  // letters beyond ASCII apart.
  EXPECT_TRUE(IsAccel(L'\u00E9', L"&\u00C9tat"));
  EXPECT_TRUE(IsAccel(L'\u0444', L"&\u0424\u0430\u0439\u043B"));
}

}  // namespace
}  // namespace tessaroxa::framework
