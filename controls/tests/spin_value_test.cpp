// The spin edit's numbers: parsing, formatting, clamping, the key filter and the
// change rule with its faults mended (a selection typed over, a focus moved by a key).
#include <gtest/gtest.h>

#include <cmath>

#include "controls/spin_edit_model.h"
#include "controls/spin_value.h"

namespace tessaroxa::controls {
namespace {

TEST(SpinParseTest, ByValueType) {
  const struct {
    const wchar_t* text;
    TValueType type;
    std::optional<double> value;
  } cases[] = {
      {L"12", vtInteger, 12.0},
      {L"-12", vtInteger, -12.0},
      {L"3.7", vtInteger, 3.0},  // a full stop: parsed as a decimal, cut toward zero
      {L"-3.7", vtInteger, -3.0},
      {L"9223372036854775808", vtInteger, std::nullopt},  // beyond 64 bits
      {L"1.5", vtFloat, 1.5},
      {L"-.5", vtFloat, -0.5},
      {L"2e3", vtFloat, 2000.0},
      {L"FF", vtHex, 255.0},
      {L"ff", vtHex, 255.0},
      {L"FFFFFFF6", vtHex, -10.0},  // 32 bits in two's complement
      {L"100000000", vtHex, std::nullopt},
      {L"-5", vtHex, std::nullopt},  // the sign goes before the "$" of a hex number
      {L"-", vtInteger, std::nullopt},
      {L"+", vtFloat, std::nullopt},
      {L"abc", vtInteger, std::nullopt},
      {L"", vtHex, std::nullopt},
      {L"1.5.", vtFloat, std::nullopt},
      {L"1e", vtFloat, std::nullopt},
      {L"1e999", vtFloat, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseSpinText(c.text, c.type, L'.'), c.value) << c.text;
  EXPECT_EQ(ParseSpinText(L"1,5", vtFloat, L','), 1.5);
  EXPECT_EQ(ParseSpinText(L"1.5", vtFloat, L','), std::nullopt);
}

TEST(SpinFormatTest, ByValueType) {
  const struct {
    double value;
    TValueType type;
    int decimals;
    const wchar_t* text;
  } cases[] = {
      {2.5, vtInteger, 3, L"2"},  // halves to even
      {3.5, vtInteger, 3, L"4"},
      {-2.5, vtInteger, 3, L"-2"},
      {1.5, vtFloat, 3, L"1.500"},
      {2.675, vtFloat, 2, L"2.68"},  // from its 15 digits, not its binary residue
      {-0.0001, vtFloat, 3, L"0.000"},
      {9.9996, vtFloat, 3, L"10.000"},
      {0.5, vtFloat, 0, L"1"},
      {123456.789, vtFloat, 1, L"123456.8"},
      {255, vtHex, 3, L"FF"},
      {0, vtHex, 3, L"0"},
      {-10, vtHex, 3, L"FFFFFFF6"},
      {1e12, vtHex, 3, L"7FFFFFFF"},  // a 32-bit value: saturated
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatSpinValue(c.value, c.type, c.decimals, L'.'), c.text) << c.value;
  EXPECT_EQ(FormatSpinValue(1.25, vtFloat, 1, L','), L"1,3");
}

TEST(SpinClampTest, NoRangeWhileTheBoundsAreEqual) {
  EXPECT_EQ(ClampSpinValue(-50, 0, 0), -50);
  EXPECT_EQ(ClampSpinValue(50, 5, 5), 50);
  EXPECT_EQ(ClampSpinValue(-1, 0, 10), 0);
  EXPECT_EQ(ClampSpinValue(11, 0, 10), 10);
  EXPECT_EQ(ClampSpinValue(7, 0, 10), 7);
}

// A written value reads back clamped and rounded, for each value type.
TEST(SpinRoundTripTest, WrittenValuesReadBack) {
  const struct {
    TValueType type;
    double minValue, maxValue, written, read;
  } cases[] = {
      {vtInteger, 0, 0, 2.5, 2},
      {vtInteger, 0, 0, -7.5, -8},
      {vtInteger, -5, 5, 9, 5},
      {vtInteger, 0, 0, 3e12, 3e12},
      {vtFloat, 0, 0, 1.23456, 1.235},
      {vtFloat, 0, 10, -4, 0},
      {vtFloat, 0, 0, -0.0625, -0.063},
      {vtHex, 0, 0, 254.6, 255},
      {vtHex, 0, 0, -10.2, -10},
      {vtHex, -100, -20, 0, -20},
      {vtHex, 0, 0, -2147483648.0, -2147483648.0},
  };
  for (const auto& c : cases) {
    SpinEditModel model;
    model.valueType = c.type;
    model.minValue = c.minValue;
    model.maxValue = c.maxValue;
    const std::wstring text = model.TextFor(c.written);
    EXPECT_DOUBLE_EQ(model.ValueOf(text), c.read) << c.written << " as " << c.type;
  }
}

struct KeyCase {
  const wchar_t* text;
  int selStart, selLength;
  TValueType type;
  wchar_t key;
  bool accepted;
};

TEST(SpinKeyFilterTest, SignsSeparatorsAndHexDigits) {
  const KeyCase cases[] = {
      {L"-12", 0, 0, vtInteger, L'5', false},  // nothing in front of a sign
      {L"-12", 0, 0, vtInteger, L'-', false},
      {L"-12", 0, 3, vtInteger, L'-', true},  // the selection holds the sign
      {L"-12", 1, 0, vtInteger, L'5', true},
      {L"-12", 0, 0, vtInteger, 8, false},  // even backspace, in front of a sign
      {L"12", 0, 0, vtInteger, L'-', true},
      {L"12", 1, 0, vtInteger, L'-', false},
      {L"12", 0, 0, vtInteger, L'+', true},
      {L"1.5", 3, 0, vtFloat, L'.', false},
      {L"1.5", 1, 1, vtFloat, L'.', true},  // the selection holds the point
      {L"15", 1, 0, vtFloat, L'.', true},
      {L"15", 1, 0, vtInteger, L'.', false},
      {L"1", 1, 0, vtHex, L'F', true},
      {L"1", 1, 0, vtHex, L'f', true},
      {L"1", 1, 0, vtHex, L'G', false},
      {L"1", 1, 0, vtInteger, L'F', false},
      {L"1", 1, 0, vtInteger, 8, true},  // control characters pass
      {L"1", 1, 0, vtInteger, 13, true},
      {L"1", 1, 0, vtInteger, 0x00BD, false},
      {L"1", 1, 0, vtInteger, 0x0661, false},  // digits of other scripts are refused
  };
  for (const auto& c : cases) {
    TSpinKeyContext context{c.text, c.selStart, c.selLength, c.type, L'.', true};
    EXPECT_EQ(FilterSpinKey(context, c.key).accepted, c.accepted)
        << c.text << " sel " << c.selStart << "+" << c.selLength << " key " << int(c.key);
  }
}

TEST(SpinKeyFilterTest, DisabledEditorTakesOnlyControlCharactersButBackspace) {
  TSpinKeyContext context{L"12", 2, 0, vtInteger, L'.', false};
  EXPECT_FALSE(FilterSpinKey(context, L'3').accepted);
  EXPECT_FALSE(FilterSpinKey(context, 8).accepted);
  EXPECT_TRUE(FilterSpinKey(context, 13).accepted);
  EXPECT_TRUE(FilterSpinKey(context, 3).accepted);  // Ctrl+C
}

TEST(SpinKeyFilterTest, OnlyAnAllowedKeyOverASelectionReplacesIt) {
  TSpinKeyContext context{L"5", 0, 1, vtInteger, L'.', true};
  EXPECT_TRUE(FilterSpinKey(context, L'7').replacesSelection);
  EXPECT_FALSE(FilterSpinKey(context, 8).replacesSelection);
  context.selLength = 0;
  EXPECT_FALSE(FilterSpinKey(context, L'7').replacesSelection);
  EXPECT_EQ(NormaliseSpinKey(0x3002, L','), L',');
  EXPECT_EQ(NormaliseSpinKey(L'7', L','), L'7');
}

class SpinChangeRuleTest : public testing::Test {
 protected:
  SpinEditModel model;
};

TEST_F(SpinChangeRuleTest, FiresOnlyWhenTheParsedValueChanges) {
  model.valueType = vtFloat;
  EXPECT_TRUE(model.TextChanged(L"5"));
  EXPECT_FALSE(model.TextChanged(L"5.0"));  // same value
  EXPECT_FALSE(model.TextChanged(L"-"));
  EXPECT_FALSE(model.TextChanged(L"abc"));
  EXPECT_EQ(model.ValueOf(L"abc"), 5.0);  // the last good value
  EXPECT_FALSE(model.TextChanged(L""));
  EXPECT_TRUE(model.TextChanged(L"6"));
}

TEST_F(SpinChangeRuleTest, OutOfRangeTextsDoNotFire) {
  model.minValue = 0;
  model.maxValue = 10;
  EXPECT_FALSE(model.TextChanged(L"11"));
  EXPECT_EQ(model.ValueOf(L"11"), 10);  // Value still reads clamped
  EXPECT_FALSE(model.IsValidValue(L"11"));
  EXPECT_TRUE(model.TextChanged(L"10"));
}

TEST_F(SpinChangeRuleTest, TypingOverASelectionFiresOnceWhenTheKeyIsReleased) {
  EXPECT_TRUE(model.TextChanged(L"5"));
  model.KeyDown(false);
  model.KeyReplacesSelection();
  EXPECT_FALSE(model.TextChanged(L"7"));  // held back while the key goes down
  EXPECT_TRUE(model.KeyUp(L"7"));
  EXPECT_EQ(model.LastGood(), 7);
  EXPECT_FALSE(model.KeyUp(L"7"));  // once only
}

TEST_F(SpinChangeRuleTest, AReplacementThatChangedNothingSkipsNoLaterChange) {
  EXPECT_TRUE(model.TextChanged(L"5"));
  model.KeyReplacesSelection();  // 5 typed over a selected 5: no text change follows
  EXPECT_FALSE(model.KeyUp(L"5"));
  EXPECT_TRUE(model.TextChanged(L"6"));
}

TEST_F(SpinChangeRuleTest, APasteOverASelectionFiresWhenDone) {
  EXPECT_TRUE(model.TextChanged(L"5"));
  model.BeforePaste(true);
  EXPECT_FALSE(model.TextChanged(L"12"));
  EXPECT_TRUE(model.AfterPaste(L"12"));
  model.BeforePaste(false);  // no selection: the change is evaluated as it happens
  EXPECT_TRUE(model.TextChanged(L"125"));
  EXPECT_FALSE(model.AfterPaste(L"125"));
}

TEST_F(SpinChangeRuleTest, LeavingEvaluatesAHeldChangeAndEndsTyping) {
  EXPECT_TRUE(model.TextChanged(L"5"));
  model.KeyDown(false);  // Tab goes down here; its key-up lands in another control
  EXPECT_TRUE(model.Typing());
  model.KeyReplacesSelection();
  EXPECT_FALSE(model.TextChanged(L"9"));
  EXPECT_TRUE(model.Exit(L"9"));
  EXPECT_FALSE(model.Typing());
}

TEST_F(SpinChangeRuleTest, UpAndDownKeysAreNoTyping) {
  model.KeyDown(true);
  EXPECT_FALSE(model.Typing());
  model.KeyDown(false);
  EXPECT_TRUE(model.Typing());
  model.KeyUp(L"0");
  EXPECT_FALSE(model.Typing());
}

}  // namespace
}  // namespace tessaroxa::controls
