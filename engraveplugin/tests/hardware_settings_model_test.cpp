/*
 * HardwareSettingsModel is the logic behind the hardware form, without its window. EnterAdjustTest
 * pushes the test conditions, Load reads the hard section into HardSettingValues and sends it, and
 * Change(tag) pushes what one box or button stands for. Entries and Stored write values back to
 * the file and the record, and LeaveAdjustTest gives the compiler back what the dialog changed.
 * Pushes are seen through a RecordingControl and the file through MemorySettings, and the page
 * origin is sent only once Load has run.
 */
#include "engraveplugin/hardware_settings_model.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engraveplugin/tests/settings_source_fixture.h"
#include "jobcompiler/system_params.h"
#include "jobcompiler/tests/recording_control.h"

namespace tessaroxa::engraveplugin {
namespace {

using namespace jobcompiler;
using jobcompiler::test_support::RecordingControl;
using test_support::MemorySettings;
using Pushes = std::vector<std::pair<std::int32_t, std::intptr_t>>;

// A dialog opened on a file, with the recorder emptied after opening.
class HardwareSettingsModelTest : public testing::Test {
 protected:
  // Opens in the form's order. Clearing afterwards leaves each test only the pushes of its own
  // changes.
  void Open() {
    model.EnterAdjustTest();
    model.Load(file);
    compiler.Clear();
  }

  MemorySettings file;
  TEngraverSettings record;
  RecordingControl compiler;
  // Declared after the file, record and compiler it is given, so they are built first.
  HardwareSettingsModel model{record, compiler};
};

TEST_F(HardwareSettingsModelTest, OpeningPutsTheCompilerIntoAdjustTestAndSendsWhatWasLoaded) {
  struct Case {
    const wchar_t* vertical;
    std::vector<double> origin;
  };
  for (const Case& c : {Case{L"0", {20, 10}}, Case{L"1", {10, 20}}}) {
    // The file's origin 10, 20 is sent Y first as {20, 10} unless the head is vertical. The stored
    // ratio 12500 loads as 12.5 percent.
    file.Set(kHardSection, L"PageOrginX", L"10").Set(kHardSection, L"PageOrginY", L"20");
    file.Set(kHardSection, L"VertLaserHead", c.vertical).Set(kHardSection, L"MainboardModel", L"3");
    file.Set(kHardSection, L"CornerSpeedRatio", L"12500");
    RecordingControl pushes;
    // Uses a fresh recorder and model, since Open would clear the opening pushes.
    HardwareSettingsModel opened(record, pushes);
    opened.EnterAdjustTest();
    opened.Load(file);
    ASSERT_EQ(pushes.calls.size(), 11u);
    const Pushes expected = {{spSteps, 1},
                             {spGrave, 1},
                             {spRotate, 0},
                             {spAdjustTest, 1},
                             {spHandLocate, 0},
                             {spStyle, 0},
                             {spMoveToOrigin, pushes.calls[6].Kept()},
                             {spMainboardModel, 3},
                             {spCornerSpeedRatio, 12500},
                             {spSpeed, 40000},
                             {spSwapAxis, 0}};
    EXPECT_EQ(pushes.Pushes(), expected) << "vertical " << c.vertical;
    EXPECT_EQ(pushes.LastNumbers(spMoveToOrigin), c.origin);
    EXPECT_EQ(opened.Values().CornerSpeedRatio, 12.5);
    // Loaded but not applied: only storing counts as applying.
    EXPECT_TRUE(opened.Loaded());
    EXPECT_FALSE(opened.Applied());
  }
}

TEST_F(HardwareSettingsModelTest, LoadingTakesTheFileNotTheRecordAndHoldsValuesToTheBoxes) {
  // The record's 600 is ignored and values come from the file. MaxWorkSpeed 0 rises to
  // kMinWorkSpeed, backlash −250 is held at −100, and priority 4 is remembered to be given back on
  // closing.
  record.SystemDPI = 600;
  file.Set(kHardSection, L"SystemDPI", L"254").Set(kHardSection, L"MaxWorkSpeed", L"0");
  file.Set(kHardSection, L"BacklashAmend", L"-250").Set(kHardSection, L"TaskPriority", L"4");
  Open();
  EXPECT_EQ(model.Values().SystemDPI, 254);
  EXPECT_EQ(model.Values().MaxWorkSpeed, kMinWorkSpeed);
  EXPECT_EQ(model.Values().BacklashAmend, -100);
  EXPECT_GT(model.Values().RunInSpeed, 0);
  EXPECT_EQ(model.Remembered().TaskPriority, 4);
  EXPECT_EQ(record.SystemDPI, 600);  // loading changes no record
}

// The run-in speed was the highest speed - 100, nothing at all on machines of 100 mm/s
// or less, so their run-in never compiled.
TEST_F(HardwareSettingsModelTest, TheRunInSpeedStaysWithinItsBoxAndAboveZero) {
  struct Case {
    const wchar_t* highest;
    double opened, y_rail, x_rail_again;
  };
  // Each row gives the highest speed, then the run-in on opening, on the Y rail, and back on the X
  // rail. 500 opens at 500 − 100 = 400 and 150 at 50, while 100, 80 and 16 open at half the
  // highest. The Y rail takes a quarter, so 500 gives 125 and 150 gives 37.5. Back on X, 500 gives
  // 480. 1.5 stays at 1 in every position.
  const Case cases[] = {
      {L"500", 400, 125, 480},
      {L"150", 50, 37.5, 130},
      {L"100", 50, 25, 80},
      {L"80", 40, 20, 60},
      {L"16", 8, 4, 8},
      {L"1.5", 1, 1, 1},
  };
  for (const Case& c : cases) {
    file.Set(kHardSection, L"MaxWorkSpeed", c.highest);
    Open();
    HardSettingValues& v = model.Values();
    EXPECT_EQ(v.RunInSpeed, c.opened) << c.highest;
    v.RunInYRail = true;
    model.Change(htRunInYRail);
    EXPECT_EQ(v.RunInSpeed, c.y_rail) << c.highest;
    // Speed is sent in hundredths, rounded, so 37.5 mm/s goes out as 3750.
    EXPECT_EQ(compiler.Value(spSpeed), std::lround(c.y_rail * 100));
    EXPECT_EQ(compiler.Value(spSwapAxis), 1);
    v.RunInYRail = false;
    model.Change(htRunInYRail);
    EXPECT_EQ(v.RunInSpeed, c.x_rail_again) << c.highest;
    // Back on the X rail, the limit is the highest speed again.
    EXPECT_EQ(v.RunInSpeedMax, v.MaxWorkSpeed);
    EXPECT_EQ(compiler.Last(spSwapAxis), 0);
  }
}

TEST_F(HardwareSettingsModelTest, TheHighestSpeedLimitsTheRunInOnlyOnTheXRail) {
  Open();
  HardSettingValues& v = model.Values();
  // On the X rail, a lower highest speed drags both the limit and the run-in from 400 down to 300.
  v.MaxWorkSpeed = 300;
  model.Change(htMaxWorkSpeed);
  EXPECT_EQ(v.RunInSpeedMax, 300);
  EXPECT_EQ(v.RunInSpeed, 300);
  v.RunInYRail = true;
  model.Change(htRunInYRail);
  // On the Y rail the limit stays at 75, a quarter of the 300 set before, even though the highest
  // speed rises to 1000. The whole sequence pushes just one speed and one swap-axis.
  v.MaxWorkSpeed = 1000;
  model.Change(htMaxWorkSpeed);
  EXPECT_EQ(v.RunInSpeedMax, 75);
  EXPECT_TRUE(compiler.Codes() == (std::vector<std::int32_t>{spSpeed, spSwapAxis}));
}

TEST_F(HardwareSettingsModelTest, CornerSpeedRatio) {
  Open();
  struct Case {
    double percent;
    std::intptr_t sent;
    const wchar_t* unit;
  };
  // Percent is sent × 1000. 0.0005 % goes out as 0 but still shows %, since the unit follows the
  // box value rather than what is sent.
  for (const Case& c : {Case{0, 0, L"Auto"}, Case{12.5, 12500, L"%"}, Case{100, 100000, L"%"},
                        Case{0.0005, 0, L"%"}}) {
    model.Values().CornerSpeedRatio = c.percent;
    model.Change(htCornerSpeedRatio);
    EXPECT_EQ(compiler.Last(spCornerSpeedRatio), c.sent) << c.percent;
    EXPECT_EQ(std::wstring(model.CornerSpeedRatioUnit()), c.unit) << c.percent;
  }
  // Rows above 2 are the models that have a corner ratio.
  for (int row = 0; row < kMainboardModelCount; ++row) {
    model.Values().MainboardModel = row;
    model.Change(htMainboardModel);
    EXPECT_EQ(compiler.Last(spMainboardModel), row);
    EXPECT_EQ(model.CornerSpeedRatioEnabled(), row > 2) << row;
  }
}

TEST_F(HardwareSettingsModelTest, BoxesAndButtonsSendTheirSettings) {
  Open();
  HardSettingValues& v = model.Values();
  v.SystemDPI = 500;
  v.PageOrginX = 3;
  v.PageOrginY = 4;
  // A resolution change sends the DPI and then the origin, Y first as {4, 3} unless the head is
  // vertical.
  model.Change(htSystemDpi);
  EXPECT_EQ(compiler.Codes(), (std::vector<std::int32_t>{spSystemDPI, spMoveToOrigin}));
  EXPECT_EQ(compiler.Value(spSystemDPI), 500);
  EXPECT_EQ(compiler.LastNumbers(spMoveToOrigin), (std::vector<double>{4, 3}));
  v.VertLaserHead = true;
  model.Change(htPageOrigin);
  EXPECT_EQ(compiler.LastNumbers(spMoveToOrigin), (std::vector<double>{3, 4}));

  compiler.Clear();
  v.TaskPriority = 5;
  model.Change(htTaskPriority);
  v.BacklashAmend = -7.5;
  model.Change(htBacklash);
  v.AntiDisturb = true;
  model.Change(htAntiDisturb);
  model.Change(htStop);
  // Backlash −7.5 is sent rounded to −8. Anti-disturb on sends 1 and then priority 0, and turning
  // it off restores the chosen 5.
  const Pushes expected = {{spTaskPriority, 5}, {spBacklashAmend, -8}, {spAntiDisturb, 1},
                           {spTaskPriority, 0}, {spStop, 0}};
  EXPECT_EQ(compiler.Pushes(), expected);
  v.AntiDisturb = false;
  model.Change(htAntiDisturb);
  EXPECT_EQ(compiler.Last(spTaskPriority), 5);

  v.XRailLength = 300;
  v.YRailLength = 150;
  v.RunInCount = 20;
  // The run-in uses the rail it runs on: X length 300, or Y length 150 once RunInYRail is set,
  // each with the count 20.
  model.Change(htRunIn);
  EXPECT_EQ(compiler.LastNumbers(spRunInTest), (std::vector<double>{300, 20}));
  v.RunInYRail = true;
  model.Change(htRunIn);
  EXPECT_EQ(compiler.LastNumbers(spRunInTest), (std::vector<double>{150, 20}));
}

TEST_F(HardwareSettingsModelTest, ThePageOriginWaitsForTheLoad) {
  // Before Load, neither call reaches the compiler.
  model.SendPageOrigin();
  model.Change(htPageOrigin);
  EXPECT_TRUE(compiler.calls.empty());
}

TEST_F(HardwareSettingsModelTest, CancelGivesBackEverySettingTheDialogChanged) {
  record.Steps = 3;
  record.Grave = false;
  record.Rotate = 2;
  record.SwapAxis = true;
  record.HandLocate = true;
  record.SystemDPI = 1000;
  file.Set(kHardSection, L"MainboardModel", L"4").Set(kHardSection, L"CornerSpeedRatio", L"2000");
  file.Set(kHardSection, L"BacklashAmend", L"3").Set(kHardSection, L"TaskPriority", L"1");
  Open();
  HardSettingValues& v = model.Values();
  v.SystemDPI = 500;
  v.MainboardModel = 0;
  v.CornerSpeedRatio = 50;
  v.BacklashAmend = 9;
  v.AntiDisturb = true;
  for (int tag : {htSystemDpi, htMainboardModel, htCornerSpeedRatio, htBacklash, htAntiDisturb}) {
    model.Change(tag);
  }
  compiler.Clear();
  // Leaving turns adjust test off first. It then restores the record's own values, including speed
  // 320 × 100 = 32000, and the file's values as loaded, undoing the five changes above. Nothing
  // was stored, so Applied stays false.
  model.LeaveAdjustTest();
  const Pushes expected = {
      {spAdjustTest, 0},       {spSteps, 3},        {spGrave, 0},         {spRotate, 2},
      {spSwapAxis, 1},         {spSpeed, 32000},    {spHandLocate, 1},    {spStyle, 0},
      {spMainboardModel, 4},   {spCornerSpeedRatio, 2000}, {spSystemDPI, 1000},
      {spBacklashAmend, 3},    {spAntiDisturb, 0},  {spTaskPriority, 1}};
  EXPECT_EQ(compiler.Pushes(), expected);
  EXPECT_FALSE(model.Applied());
}

TEST_F(HardwareSettingsModelTest, StoringRenewsWhatClosingGivesBackAndTheRecord) {
  Open();
  HardSettingValues& v = model.Values();
  v.MainboardModel = 6;
  v.CornerSpeedRatio = 12.5;
  v.SystemDPI = 508;
  v.MaxWorkSpeed = 250;
  v.OrgPosition = 3;
  v.PageOrginX = 2.5;
  v.PageSizeY = 300;
  v.VertLaserHead = true;
  v.TaskPriority = 3;
  v.AntiDisturb = true;
  v.BacklashAmend = -4;
  v.XRailLength = 310;
  // Entries come in a fixed order, and the ratio 12.5 is written as 12500. Untouched keys keep
  // their loaded defaults: PageOrginY 1, PageSizeX 400 and YRailLength 200.
  const SettingsEntries expected = {
      {L"MainboardModel", L"6"}, {L"CornerSpeedRatio", L"12500"}, {L"SystemDPI", L"508"},
      {L"MaxWorkSpeed", L"250"}, {L"OrgPosition", L"3"},          {L"PageOrginX", L"2.5"},
      {L"PageOrginY", L"1"},     {L"PageSizeX", L"400"},          {L"PageSizeY", L"300"},
      {L"VertLaserHead", L"1"},  {L"TaskPriority", L"3"},         {L"AntiDisturb", L"1"},
      {L"BacklashAmend", L"-4"}, {L"XRailLength", L"310"},        {L"YRailLength", L"200"}};
  EXPECT_EQ(model.Entries(), expected);
  // Storing copies the values into the record, except the mainboard model, and makes them what
  // closing gives back.
  model.Stored();
  EXPECT_TRUE(model.Applied());
  EXPECT_EQ(record.SystemDPI, 508);
  EXPECT_EQ(record.MaxWorkSpeed, 250);
  EXPECT_EQ(record.OrgPosition, 3);
  EXPECT_EQ(record.PageOrginX, 2.5);
  EXPECT_EQ(record.PageSizeY, 300);
  EXPECT_TRUE(record.VertLaserHead);
  EXPECT_EQ(record.MainboardModel, 5);  // the compiler gets it; the record does not keep it
  // The priority given back is 0 because anti-disturb is on, as with the change in the previous
  // test.
  model.LeaveAdjustTest();
  EXPECT_EQ(compiler.Last(spMainboardModel), 6);
  EXPECT_EQ(compiler.Last(spCornerSpeedRatio), 12500);
  EXPECT_EQ(compiler.Last(spSystemDPI), 508);
  EXPECT_EQ(compiler.Last(spBacklashAmend), -4);
  EXPECT_EQ(compiler.Last(spAntiDisturb), 1);
  EXPECT_EQ(compiler.Last(spTaskPriority), 0);
}

// What was written reads back into the same boxes.
TEST_F(HardwareSettingsModelTest, WrittenKeysLoadAgain) {
  Open();
  HardSettingValues& v = model.Values();
  // These values are exact in binary, so the reloaded copy must match exactly; the ratio 0.125
  // travels as 125.
  v.CornerSpeedRatio = 0.125;
  v.MaxWorkSpeed = 123.25;
  v.PageOrginY = -1.75;
  v.YRailLength = 99.5;
  const HardSettingValues written = v;
  MemorySettings saved;
  saved.SetSection(kHardSection, model.Entries());
  HardwareSettingsModel again(record, compiler);
  again.Load(saved);
  EXPECT_EQ(again.Values().CornerSpeedRatio, written.CornerSpeedRatio);
  EXPECT_EQ(again.Values().MaxWorkSpeed, written.MaxWorkSpeed);
  EXPECT_EQ(again.Values().PageOrginY, written.PageOrginY);
  EXPECT_EQ(again.Values().YRailLength, written.YRailLength);
}

}  // namespace
}  // namespace tessaroxa::engraveplugin
