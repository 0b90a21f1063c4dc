#include "common/text_case.h"

#include <gtest/gtest.h>

#include <string_view>

namespace tessaroxa {
namespace {

struct TextCaseCase {
  std::u16string_view a, b;
  bool same;
};

TEST(TextCaseTest, FoldsSmallLettersOfCommonScripts) {
  const TextCaseCase cases[] = {
      {u"C:\\Seals\\A.DYZ", u"c:\\seals\\a.dyz", true},
      {u"\u00C9T\u00C9", u"\u00E9t\u00E9", true},                        // Latin-1
      {u"\u0141\u00F3d\u017A", u"\u0142\u00D3D\u0179", true},            // Latin Extended-A
      {u"\u0414\u0401", u"\u0434\u0451", true},                          // Cyrillic
      {u"\u03A3\u039F\u03A6\u0386", u"\u03C3\u03BF\u03C6\u03AC", true},  // Greek
      {u"\uFF21", u"\uFF41", true},                                      // fullwidth A
      {u"\u00D7", u"\u00F7", false},                                     // signs, not letters
      {u"abc", u"abcd", false},
      {u"[", u"{", false},
      {u"\u5370\u7AE0", u"\u5370\u7AE0", true},
  };
  for (const TextCaseCase& c : cases) {
    EXPECT_EQ(SameText(c.a, c.b), c.same)
        << static_cast<unsigned>(c.a[0]) << " against " << static_cast<unsigned>(c.b[0]);
  }
}

// The letters on which folding to small letters and folding to capitals disagree:
// the platform upper-cases, so a file the file system takes for the same name is the
// same name here, and two names it keeps apart stay apart.
TEST(TextCaseTest, FoldsToCapitalsWhereTheTwoFoldingsDisagree) {
  const TextCaseCase cases[] = {
      {u"\u0131", u"i", true},        // dotless i: capital I
      {u"\u0131", u"I", true},        // and I
      {u"\u017F", u"s", true},        // long s: capital S
      {u"\u03C2", u"\u03C3", true},   // final sigma and sigma: capital sigma
      {u"\u00B5", u"\u03BC", true},   // micro sign and mu: capital mu
      {u"\u00FF", u"\u0178", true},   // y with diaeresis
      {u"\u0130", u"i", false},       // capital I with dot is a capital of its own
      {u"\u0130", u"I", false},       // nor to I
      {u"\u212A", u"k", false},       // Kelvin sign
      {u"\u212A", u"K", false},       // nor to K
      {u"\u2126", u"\u03C9", false},  // Ohm sign
      {u"\u212B", u"\u00E5", false},  // Angstrom sign
      {u"\u1E9E", u"\u00DF", false},  // capital sharp s
      {u"\u00DF", u"SS", false},      // one unit never folds to two
  };
  for (const TextCaseCase& c : cases) {
    EXPECT_EQ(SameText(c.a, c.b), c.same)
        << static_cast<unsigned>(c.a[0]) << " against " << static_cast<unsigned>(c.b[0]);
  }
}

TEST(TextCaseTest, WideTextsFoldAlike) {
  EXPECT_TRUE(SameText(std::wstring_view(L"Seal.YZL"), std::wstring_view(L"seal.yzl")));
  EXPECT_TRUE(SameText(std::wstring_view(L"\u0131NI"), std::wstring_view(L"ini")));
  EXPECT_FALSE(SameText(std::wstring_view(L"\u212A"), std::wstring_view(L"k")));
}

}  // namespace
}  // namespace tessaroxa
