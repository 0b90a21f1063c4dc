/*
 * Tests for PluginSettings::Initialize, which reads the record from a list of settings sources and
 * pushes each setting to the job compiler as a code and value, recorded here by RecordingControl.
 * The first flag of Initialize asks for the origin to be sent and the second for a reload. Once
 * loaded, later calls only compare and send the origin. The pushed values are derived from several
 * keys together, as the cases show.
 */
#include "engraveplugin/settings_push.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "engraveplugin/tests/settings_source_fixture.h"
#include "jobcompiler/system_params.h"
#include "jobcompiler/tests/recording_control.h"

namespace tessaroxa::engraveplugin {
namespace {

using namespace jobcompiler;
using test_support::MemorySettings;

using jobcompiler::test_support::RecordingControl;

// An empty file still pushes all 24 codes in this fixed order, and the first six kept values are
// checked one by one.
TEST(SettingsPushTest, WithoutAFileEverySettingIsPushedInOrder) {
  PluginSettings plugin;
  RecordingControl compiler;
  MemorySettings file;
  plugin.Initialize(false, false, {file}, compiler);
  const std::vector<std::int32_t> order = {31, 44, 4,  48, 2,  5, 3,  7,  10, 6,  11, 42,
                                           47, 8,  46, 40, 36, 9, 21, 12, 13, 14, 41, 43};
  EXPECT_EQ(compiler.Codes(), order);
  const std::vector<std::intptr_t> first = {5, 0, 1000, 0, 2, 0};
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(compiler.calls[i].Kept(), first[i]);
  EXPECT_EQ(compiler.Value(spSpeed), 32000);  // the address of 320 mm/s
  EXPECT_EQ(compiler.Value(spSteps), 2);
  // 1000 DPI over the default 2 steps gives 500.
  EXPECT_EQ(WorkDpi(plugin.Settings()), 500);
}

TEST(SettingsPushTest, PushedValuesFollowTheSettings) {
  struct Case {
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* text;
    std::int32_t code;
    std::intptr_t expected;
  };
  // AntiDisturb=1 overrides the file's TaskPriority 4 with 0. Style 1 pushes a speed of 2032 and
  // the CuttingSteps 3 in place of the default 2 steps. OrgPosition 2 with a vertical head gives
  // origin mode 5.
  const Case cases[] = {
      {kHardSection, L"AntiDisturb", L"1", spTaskPriority, 0},
      {kHardSection, L"AntiDisturb", L"0", spTaskPriority, 4},
      {kDeviceSection, L"Style", L"1", spSpeed, 2032},
      {kDeviceSection, L"Style", L"1", spSteps, 3},
      {kDeviceSection, L"Style", L"0", spSteps, 2},
      {kHardSection, L"VertLaserHead", L"1", spOriginMode, 5},
      {kDeviceSection, L"SmartSkipBlank", L"0", spSmartSkipBlank, 0},
  };
  for (const Case& c : cases) {
    MemorySettings file;
    file.Set(kHardSection, L"TaskPriority", L"4")
        .Set(kHardSection, L"OrgPosition", L"2")
        .Set(kDeviceSection, L"CuttingSteps", L"3")
        .Set(c.section, c.key, c.text);
    PluginSettings plugin;
    RecordingControl compiler;
    plugin.Initialize(false, false, {file}, compiler);
    EXPECT_EQ(compiler.Value(c.code), c.expected) << c.key << "=" << c.text;
  }
}

TEST(SettingsPushTest, OriginIsMovedToWhenItDiffersAndReturnedToOtherwise) {
  MemorySettings file;
  file.Set(kDeviceSection, L"LogicOrgX", L"10").Set(kDeviceSection, L"LogicOrgY", L"20");
  PluginSettings plugin;
  RecordingControl compiler;
  // On the first call with the origin flag, the origin differs from the compiler's, so a move is
  // sent last.
  plugin.Initialize(true, false, {file}, compiler);
  ASSERT_EQ(compiler.calls.back().Code, spMoveToOrigin);
  EXPECT_EQ(compiler.origin, (TFPoint{21, 11}));

  // Loaded once: the second call only compares and sends the origin.
  compiler.Clear();
  // The origin now matches, so the only call is a return to it.
  plugin.Initialize(true, false, {file}, compiler);
  EXPECT_EQ(compiler.Codes(), std::vector<std::int32_t>{spReturnToOrigin});

  compiler.Clear();
  // Without the origin flag a loaded plug-in sends nothing at all.
  plugin.Initialize(false, false, {file}, compiler);
  EXPECT_TRUE(compiler.calls.empty());

  // Reload reads and pushes again; the moved origin is then different.
  file.Set(kHardSection, L"PageOrginX", L"2");
  // The reload sends the 24 settings plus the move. PageOrginX 2 shifts the second coordinate from
  // 11 to 12.
  plugin.Initialize(true, true, {file}, compiler);
  EXPECT_EQ(compiler.calls.size(), 25u);
  EXPECT_EQ(compiler.calls.back().Code, spMoveToOrigin);
  EXPECT_EQ(compiler.origin, (TFPoint{21, 12}));
}

// Default settings give the origin {1, 1}, and a compiler that has no origin yet is sent a move,
// not a return.
TEST(SettingsPushTest, ACompilerWithoutAnOriginIsSentTheMove) {
  TEngraverSettings settings;
  RecordingControl compiler;
  ApplyOrigin(settings, compiler);
  EXPECT_EQ(compiler.Codes(), std::vector<std::int32_t>{spMoveToOrigin});
  EXPECT_EQ(compiler.origin, (TFPoint{1, 1}));
}

// The second source is read for the manufacturer only; the device model keeps its default.
TEST(SettingsPushTest, ManufacturerFileIsReadWhenGiven) {
  MemorySettings file, oem;
  oem.Set(kOemSection, L"Manufacturer", L"激光");
  PluginSettings plugin;
  RecordingControl compiler;
  plugin.Initialize(false, false, {file, &oem}, compiler);
  EXPECT_EQ(plugin.Settings().Manufacturer, L"激光");
  EXPECT_EQ(plugin.Settings().DeviceModel, kDefaultDeviceModel);
}

}  // namespace
}  // namespace tessaroxa::engraveplugin
