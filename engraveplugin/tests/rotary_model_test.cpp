/*
 * Tests for RotaryModel, which copies the rotary fields of a TEngraverSettings record into
 * editable Values on Load and holds out-of-range numbers to the box minimums. It keeps each kind's
 * stored value when the kind is switched. From the current Values it derives a resolution text,
 * the settings entries to write and the record to store. Load must come before any edit of Values,
 * because it refills them from the record. GeneralFloatText, which formats numbers for these
 * texts, is tested last.
 */
#include "engraveplugin/rotary_model.h"

#include <gtest/gtest.h>

#include <string>

#include "engraveplugin/tests/settings_source_fixture.h"

namespace tessaroxa::engraveplugin {
namespace {

using test_support::MemorySettings;

// For a ratio the expected text is SystemDPI × ratio ÷ Steps, e.g. 600 × 2 ÷ 3 = 400. For pulses
// it matches PPR × 25.4 ÷ (π × diameter) ÷ Steps, e.g. 1600 × 25.4 ÷ 157.08 ÷ 2 ≈ 129.36, where
// SystemDPI plays no part.
TEST(RotaryModelTest, TheResolutionAlongTheSurface) {
  struct Case {
    std::int32_t kind;
    double value, diameter;
    std::int32_t dpi, steps;
    const wchar_t* text;
  };
  const Case cases[] = {
      {rkPulsesPerRevolution, 1600, 50, 1000, 2, L"129.361137745093[dpi]"},
      {rkRatio, 0.5, 50, 1000, 1, L"500[dpi]"},
      {rkRatio, 2, 50, 600, 3, L"400[dpi]"},
      {rkPulsesPerRevolution, 200, 1000, 1000, 100, L"0.0161701422181366[dpi]"},
  };
  for (const Case& c : cases) {
    TEngraverSettings record;
    record.SystemDPI = c.dpi;
    record.Steps = c.steps;
    RotaryModel model(record);
    // Load runs first because it overwrites Values from the record; the case's kind, value and
    // diameter are then set as if typed.
    model.Load();
    model.Values().Kind = c.kind;
    model.Values().Value = c.value;
    model.Values().Diameter = c.diameter;
    EXPECT_EQ(model.ResolutionText(), c.text) << c.value;
  }
}

TEST(RotaryModelTest, LoadingShowsTheKindsValueAndTheCircumference) {
  TEngraverSettings record;
  record.RotaryType = rkRatio;
  record.RotaryRatio = 0.25;
  record.RotaryDIA = 20;
  record.RotaryRound = true;
  RotaryModel model(record);
  model.Load();
  EXPECT_EQ(model.Values().Kind, rkRatio);
  EXPECT_EQ(model.Values().Value, 0.25);
  // The circumference is π × the diameter, 20 mm here.
  EXPECT_NEAR(model.Values().Circumference, 62.8318530717959, 1e-12);
  EXPECT_TRUE(model.Values().Round);
  // Values the boxes cannot hold are held to them.
  record.RotaryDIA = 0;
  record.RotaryRatio = 0;
  model.Load();
  EXPECT_EQ(model.Values().Diameter, kMinRotaryDiameter);
  EXPECT_EQ(model.Values().Value, kMinRotaryRatio);
}

// The typed 999 is dropped when the kind changes: each switch shows the value stored for the new
// kind and returns the box description for it (integer or not, minimum, unit, label index).
TEST(RotaryModelTest, SwitchingTheKindShowsTheOtherKindsStoredValue) {
  TEngraverSettings record;
  record.RotaryPPR = 3200;
  record.RotaryRatio = 0.75;
  RotaryModel model(record);
  model.Load();
  model.Values().Value = 999;  // typed, then the kind is switched
  const RotaryValueBox ratio = model.SwitchKind(rkRatio);
  EXPECT_FALSE(ratio.Integer);
  EXPECT_EQ(ratio.Min, kMinRotaryRatio);
  EXPECT_EQ(std::wstring(ratio.Unit), L"");
  EXPECT_EQ(ratio.LabelText, 5);
  EXPECT_EQ(model.Values().Value, 0.75);
  const RotaryValueBox pulses = model.SwitchKind(rkPulsesPerRevolution);
  EXPECT_TRUE(pulses.Integer);
  EXPECT_EQ(pulses.Min, kMinRotaryPPR);
  EXPECT_EQ(std::wstring(pulses.Unit), L"PPR");
  EXPECT_EQ(pulses.LabelText, 4);
  // Switching back to pulses gives the record's 3200, not the typed 999 nor the ratio's 0.75.
  EXPECT_EQ(model.Values().Value, 3200);
}

// Entries come in a fixed order: RotaryType, then only the chosen kind's key, then RotaryDIA and
// RotaryRound. A pulse count of 2000.75 is written as "2000", so the fraction is dropped, not
// rounded.
TEST(RotaryModelTest, OkWritesOnlyTheChosenKindsValueAndItLoadsBack) {
  struct Case {
    std::int32_t kind;
    double value;
    const wchar_t* key;
    const wchar_t* text;
  };
  for (const Case& c : {Case{rkPulsesPerRevolution, 2000.75, L"RotaryPPR", L"2000"},
                        Case{rkRatio, 0.125, L"RotaryRatio", L"0.125"}}) {
    TEngraverSettings record;
    RotaryModel model(record);
    model.Load();
    model.SwitchKind(c.kind);
    model.Values().Value = c.value;
    model.Values().Diameter = 60.5;
    model.Values().Round = true;
    const SettingsEntries expected = {{L"RotaryType", c.kind == rkRatio ? L"1" : L"0"},
                                      {c.key, c.text},
                                      {L"RotaryDIA", L"60.5"},
                                      {L"RotaryRound", L"1"}};
    // Writing these entries into a memory file and loading them back must reproduce Stored() field
    // for field.
    EXPECT_EQ(model.Entries(), expected);
    const TEngraverSettings stored = model.Stored();
    MemorySettings file;
    file.SetSection(kRotarySection, model.Entries());
    TEngraverSettings loaded;
    LoadEngraverSettings(file, loaded);
    EXPECT_EQ(loaded.RotaryType, stored.RotaryType);
    EXPECT_EQ(loaded.RotaryPPR, stored.RotaryPPR);
    EXPECT_EQ(loaded.RotaryRatio, stored.RotaryRatio);
    EXPECT_EQ(loaded.RotaryDIA, stored.RotaryDIA);
    EXPECT_EQ(loaded.RotaryRound, stored.RotaryRound);
    // The other kind's value stays as it was.
    EXPECT_EQ(c.kind == rkRatio ? stored.RotaryPPR : stored.RotaryRatio,
              c.kind == rkRatio ? record.RotaryPPR : record.RotaryRatio);
  }
}

// Texts carry no trailing zeros and at most 15 significant digits, as 1/3 shows.
TEST(RotaryModelTest, GeneralFloatText) {
  EXPECT_EQ(GeneralFloatText(500), L"500");
  EXPECT_EQ(GeneralFloatText(0.1), L"0.1");
  EXPECT_EQ(GeneralFloatText(-2.5), L"-2.5");
  EXPECT_EQ(GeneralFloatText(1.0 / 3), L"0.333333333333333");
}

}  // namespace
}  // namespace tessaroxa::engraveplugin
