/*
 * Loading fills every field of the engraver record from a settings source, holding each value to
 * its range and falling back to defaults. These tests check that, along with the derived values,
 * the written sections, the job option list and the manufacturer texts. Sources are in-memory
 * MemorySettings, so each case sets only the keys it needs, and a round trip goes through
 * SectionEntries and back through LoadEngraverSettings.
 */
#include "engraveplugin/engraver_settings.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engraveplugin/tests/settings_source_fixture.h"

namespace tessaroxa::engraveplugin {
namespace {

using test_support::MemorySettings;

// An empty source still overwrites the whole record. Every field takes its default, here 1000 dpi
// replacing 300, and WorkDpi comes out as 500, half of that.
TEST(EngraverSettingsTest, MissingFileGivesTheDefaults) {
  TEngraverSettings settings;
  settings.SystemDPI = 300;  // whatever was there is replaced
  LoadEngraverSettings(MemorySettings(), settings);
  EXPECT_EQ(settings.SystemDPI, 1000);
  EXPECT_EQ(settings.MainboardModel, 5);
  EXPECT_EQ(settings.CutSpeed, 20.32);
  EXPECT_TRUE(settings.Grave);
  EXPECT_TRUE(settings.SmartSkipBlank);
  EXPECT_EQ(settings.RotaryPPR, 1600);
  EXPECT_EQ(WorkDpi(settings), 500);
  EXPECT_EQ(settings.DeviceModel, L"7F3A52-LASER-(P/R/S/T/V/W/Y)SERIES");
}

// Each read value: held to its range, a text that does not convert or a float that is
// not finite gives the default, a comma separator is accepted.
TEST(EngraverSettingsTest, ReadValuesAreCheckedAndHeldToTheirRange) {
  // The field reader is a plain function pointer. The generic lambdas below capture nothing, so
  // each one converts to it.
  struct Case {
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* text;
    double (*field)(const TEngraverSettings&);
    double expected;
  };
  // The cases show these ranges: SystemDPI 10..72000, Steps and CuttingSteps 1..100, RotaryPPR at
  // least 200, Rotate at most 3, LaserPower at most 100, BacklashAmend at least −100 and OutLine
  // at least 0. A nonzero Mirror reads as 1, and text that does not convert leaves the default.
  const Case cases[] = {
      {kHardSection, L"SystemDPI", L"0", [](auto& s) { return double(s.SystemDPI); }, 10},
      {kHardSection, L"SystemDPI", L"99999999999", [](auto& s) { return double(s.SystemDPI); },
       72000},
      {kHardSection, L"SystemDPI", L"dpi", [](auto& s) { return double(s.SystemDPI); }, 1000},
      {kHardSection, L"SystemDPI", L"600", [](auto& s) { return double(s.SystemDPI); }, 600},
      {kDeviceSection, L"Steps", L"0", [](auto& s) { return double(s.Steps); }, 1},
      {kDeviceSection, L"CuttingSteps", L"-4", [](auto& s) { return double(s.CuttingSteps); }, 1},
      {kDeviceSection, L"Steps", L"1000", [](auto& s) { return double(s.Steps); }, 100},
      {kRotarySection, L"RotaryPPR", L"0", [](auto& s) { return double(s.RotaryPPR); }, 200},
      {kDeviceSection, L"Rotate", L"7", [](auto& s) { return double(s.Rotate); }, 3},
      {kDeviceSection, L"LaserPower", L"150", [](auto& s) { return double(s.LaserPower); }, 100},
      {kHardSection, L"BacklashAmend", L"-500", [](auto& s) { return double(s.BacklashAmend); },
       -100},
      {kDeviceSection, L"Speed", L"nan", [](auto& s) { return s.Speed; }, 320.0},
      {kDeviceSection, L"Speed", L"inf", [](auto& s) { return s.Speed; }, 320.0},
      {kDeviceSection, L"Speed", L"12,5", [](auto& s) { return s.Speed; }, 12.5},
      {kDeviceSection, L"OutLine", L"-1", [](auto& s) { return s.OutLine; }, 0.0},
      {kHardSection, L"PageOrginX", L"-3.25", [](auto& s) { return s.PageOrginX; }, -3.25},
      {kDeviceSection, L"Grave", L"0", [](auto& s) { return double(s.Grave); }, 0},
      {kDeviceSection, L"Mirror", L"5", [](auto& s) { return double(s.Mirror); }, 1},
      {kDeviceSection, L"Mirror", L"yes", [](auto& s) { return double(s.Mirror); }, 0},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh source and record, so one key never carries into the next.
    MemorySettings file;
    file.Set(c.section, c.key, c.text);
    TEngraverSettings settings;
    LoadEngraverSettings(file, settings);
    EXPECT_EQ(c.field(settings), c.expected) << c.key << "=" << c.text;
  }
}

TEST(EngraverSettingsTest, DerivedValues) {
  TEngraverSettings s;
  // One dot at the default 1000 dpi is 25.4 / 1000 mm.
  EXPECT_DOUBLE_EQ(DotSizeMm(s), 0.0254);
  s.Steps = 3;
  // WorkDpi divides SystemDPI by the current step: 1000 / 3 = 333.3 gives 333.
  EXPECT_EQ(WorkDpi(s), 333);
  s.Steps = 16;
  EXPECT_EQ(WorkDpi(s), 62);  // 62.5 goes to the even neighbour
  // With Style 1 the cutting step and cut speed are used, so 1000 / 4 = 250. Style 0 goes back to
  // Speed.
  s.Style = 1;
  s.CuttingSteps = 4;
  EXPECT_EQ(CurrentStep(s), 4);
  EXPECT_EQ(&CurrentSpeed(s), &s.CutSpeed);
  EXPECT_EQ(WorkDpi(s), 250);
  s.Style = 0;
  EXPECT_EQ(&CurrentSpeed(s), &s.Speed);

  // The origin comes out with its coordinates exchanged and each one higher, so 10 and 20 give
  // {21, 11}. With VertLaserHead set, they keep their order.
  s.LogicOrgX = 10;
  s.LogicOrgY = 20;
  EXPECT_EQ(DeviceOrigin(s), (jobcompiler::TFPoint{21, 11}));
  s.VertLaserHead = true;
  EXPECT_EQ(DeviceOrigin(s), (jobcompiler::TFPoint{11, 21}));
  s.OrgPosition = 3;
  // OrgPosition 3 gives mode code 7, checked as a plain value.
  EXPECT_EQ(OriginModeCode(s), 7);
}

TEST(EngraverSettingsTest, WrittenSectionsReadBackTheSameRecord) {
  TEngraverSettings written;
  written.SystemDPI = 508;
  written.Speed = 0.1;  // not exact in binary: the text must read back as the same double
  written.LogicOrgX = -12.345678901;
  written.Style = 2;
  written.RotaryRound = true;
  written.RotaryDIA = 33.3;
  written.AntiDisturb = true;
  MemorySettings file;
  // Each section is written from SectionEntries, loaded into a fresh record and turned back into
  // entries, which must match text for text.
  for (const wchar_t* section : {kHardSection, kDeviceSection, kRotarySection}) {
    file.SetSection(section, SectionEntries(written, section));
  }
  TEngraverSettings read;
  LoadEngraverSettings(file, read);
  for (const wchar_t* section : {kHardSection, kDeviceSection, kRotarySection}) {
    EXPECT_EQ(SectionEntries(read, section), SectionEntries(written, section));
  }
  // Equality is exact: the written text carries enough digits for 0.1 and −12.345678901 to come
  // back as the same doubles.
  EXPECT_EQ(read.Speed, 0.1);
  EXPECT_EQ(read.LogicOrgX, -12.345678901);
}

TEST(EngraverSettingsTest, JobOptionsAreTheDeviceOptionsWithoutSmartSkipBlank) {
  const SettingsEntries entries = JobOptionEntries(TEngraverSettings{});
  // There are 26 entries in a fixed order, with numbers written without trailing zeros, so 320
  // becomes "320" and 20.32 keeps both places.
  ASSERT_EQ(entries.size(), 26u);
  EXPECT_EQ(entries.front(), (std::pair<std::wstring, std::wstring>{L"EngraveToFile", L"0"}));
  EXPECT_EQ(entries[7], (std::pair<std::wstring, std::wstring>{L"Speed", L"320"}));
  EXPECT_EQ(entries[8], (std::pair<std::wstring, std::wstring>{L"CutSpeed", L"20.32"}));
  EXPECT_EQ(entries.back().first, L"RotaryWork");
}

TEST(EngraverSettingsTest, ManufacturerTextsKeepTheirDefaultsWhereTheFileHasNone) {
  TEngraverSettings s;
  MemorySettings file;
  file.Set(kOemSection, L"DeviceModel", L"M-2");
  // Only DeviceModel is in the manufacturer section. It replaces its default, while Manufacturer
  // keeps kDefaultManufacturer.
  LoadManufacturer(file, s);
  EXPECT_EQ(s.Manufacturer, kDefaultManufacturer);
  EXPECT_EQ(s.DeviceModel, L"M-2");
}

}  // namespace
}  // namespace tessaroxa::engraveplugin
