// The settings file in the program folder through the plug-in's exports and writers,
// with the job compiler loaded beside it. These tests hold the settings file's lock.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "engraveplugin/burnplug.h"
#include "engraveplugin/metafile_file_win.h"
#include "engraveplugin/plugin_files_win.h"
#include "engraveplugin/plugin_state_win.h"
#include "engraveplugin/saved_set_store_win.h"
#include "engraveplugin/tests/job_fixture_win.h"
#include "jobcompiler/cmdforge.h"
#include "jobcompiler/points.h"
#include "jobcompiler/system_params.h"

namespace tessaroxa::engraveplugin {
namespace {

// Raw file bytes, used to check that a load and save leave the file byte for byte as it was.
std::vector<std::uint8_t> Bytes(const std::wstring& path) { return ReadJobFile(path); }

// Writes a UTF-16LE file: the FF FE byte-order mark, then each code unit low byte first, the
// layout of a file the plug-in creates.
bool WriteText(const std::wstring& path, const std::wstring& text) {
  std::vector<std::uint8_t> bytes = {0xFF, 0xFE};
  for (const wchar_t c : text) {
    bytes.push_back(static_cast<std::uint8_t>(c));
    bytes.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  return test_support::WriteBytes(path, bytes.data(), bytes.size());
}

// Each test starts and ends without a settings file and without a host window. Teardown also
// finalizes the job compiler loaded beside the plug-in.
class SettingsFileTest : public testing::Test {
 protected:
  void SetUp() override {
    Remove();
    SetEngraveHostWindow(nullptr);
  }
  void TearDown() override {
    SetEngraveHostWindow(nullptr);
    Remove();
    FinalizeCmdforge();
  }
  // The attributes are cleared first so that a read-only file can be deleted. RemoveDirectoryW
  // clears the directory one test puts at the file's name to make writes fail.
  static void Remove() {
    const std::wstring name = SettingsFileName();
    SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(name.c_str());
    RemoveDirectoryW(name.c_str());
  }
  // Any valid window handle will do as a host window.
  static HWND SomeWindow() { return GetDesktopWindow(); }
};

// The defaults give a work DPI of SystemDPI ÷ Steps, 1000 ÷ 2 = 500.
TEST_F(SettingsFileTest, WithoutAFileTheDefaultsArePushed) {
  BurnpluggerInitialize(false, true);
  EXPECT_EQ(GetDeviceDPI(), 1000u);
  EXPECT_EQ(GetWorkDPI(), 500);
  EXPECT_EQ(GetFileAttributesW(SettingsFileName().c_str()), INVALID_FILE_ATTRIBUTES);
  // Saving before any engrave dialog writes nothing and is no failure.
  EXPECT_TRUE(BurnpluggerSaveParams());
  EXPECT_EQ(GetFileAttributesW(SettingsFileName().c_str()), INVALID_FILE_ATTRIBUTES);
}

// The comma decimal "12,5" is read as 12.5, and the work DPI 1000 ÷ 3 comes out as 333, rounded
// down. Because no save happens without a host window, the remark line survives byte for byte.
TEST_F(SettingsFileTest, SavingBeforeAnyDialogLeavesTheFileAsItWas) {
  ASSERT_TRUE(
      WriteText(SettingsFileName(), L"[DeviceOptions]\r\nSteps=3\r\nSpeed=12,5\r\n; a remark\r\n"));
  const std::vector<std::uint8_t> before = Bytes(SettingsFileName());
  BurnpluggerInitialize(false, true);
  EXPECT_EQ(GetWorkDPI(), 333);
  EXPECT_EQ(Plugin().Settings().Speed, 12.5);
  EXPECT_TRUE(BurnpluggerSaveParams());
  EXPECT_EQ(Bytes(SettingsFileName()), before);
}

// SystemDPI 0 becomes 10, and a work DPI of 10 means Steps 0 became 1; RotaryPPR 0 becomes 200, so
// no later division by these values meets a zero.
TEST_F(SettingsFileTest, ValuesThatWouldDivideByZeroAreHeldToTheirRange) {
  ASSERT_TRUE(WriteText(SettingsFileName(),
                        L"[HardSetting]\r\nSystemDPI=0\r\n[DeviceOptions]\r\nSteps=0\r\n"
                        L"[RotaryFixture]\r\nRotaryPPR=0\r\n"));
  BurnpluggerInitialize(false, true);
  EXPECT_EQ(GetDeviceDPI(), 10u);
  EXPECT_EQ(GetWorkDPI(), 10);
  EXPECT_EQ(Plugin().Settings().RotaryPPR, 200);
}

// A save and a set write are followed by a load and a second save, which must reproduce the file
// byte for byte. The Chinese set name survives because the file is UTF-16LE.
TEST_F(SettingsFileTest, LoadSaveLoadKeepsTheFileAndTheSetNames) {
  BurnpluggerInitialize(false, true);
  SetEngraveHostWindow(SomeWindow());
  TEngraverSettings& s = Plugin().Settings();
  s.Speed = 0.1;
  s.LogicOrgX = -3.75;
  s.Style = 1;
  s.RotaryWork = true;
  ASSERT_TRUE(BurnpluggerSaveParams());
  SavedSet set;
  set.Name = L"印章 一号";
  set.Speed = {320, 2};
  set.Step = {2, 0};
  set.Power = {75, 0};
  // The first set in an empty section takes the key "0".
  ASSERT_EQ(WriteSavedSet(set), L"0");
  const std::vector<std::uint8_t> first = Bytes(SettingsFileName());
  ASSERT_GE(first.size(), 2u);
  EXPECT_EQ(first[0], 0xFF);  // a new file: UTF-16LE with its mark
  EXPECT_EQ(first[1], 0xFE);

  BurnpluggerInitialize(false, true);
  EXPECT_EQ(Plugin().Settings().Speed, 0.1);
  EXPECT_EQ(Plugin().Settings().LogicOrgX, -3.75);
  EXPECT_TRUE(Plugin().Settings().RotaryWork);
  ASSERT_TRUE(BurnpluggerSaveParams());
  EXPECT_EQ(Bytes(SettingsFileName()), first);

  const auto entries = ReadSavedSetEntries();
  ASSERT_EQ(entries.size(), 1u);
  const auto read = ParseSavedSetEntry(entries[0].second);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Name, L"印章 一号");
}

TEST_F(SettingsFileTest, WritesClearAReadOnlyAttributeAndReportFailures) {
  // Keys 0, 1 and 3 are in use, so the first free key is 2; the read-only attribute is set to
  // check that writes clear it.
  ASSERT_TRUE(WriteText(SettingsFileName(), L"[SaveParams]\r\n0=x\r\n1=y\r\n3=z\r\n"));
  SetFileAttributesW(SettingsFileName().c_str(), FILE_ATTRIBUTE_READONLY);
  BurnpluggerInitialize(false, true);
  SetEngraveHostWindow(SomeWindow());
  EXPECT_TRUE(BurnpluggerSaveParams());
  EXPECT_EQ(GetFileAttributesW(SettingsFileName().c_str()) & FILE_ATTRIBUTE_READONLY, 0u);

  // The set writer clears it too, and takes the first free key.
  SetFileAttributesW(SettingsFileName().c_str(), FILE_ATTRIBUTE_READONLY);
  SavedSet set;
  set.Name = L"My set";
  set.Speed = {320, 2};
  EXPECT_EQ(WriteSavedSet(set), L"2");
  set.Name = L"50%";
  EXPECT_FALSE(WriteSavedSet(set));
  EXPECT_TRUE(DeleteSavedSet(L"1"));
  std::vector<std::wstring> keys;
  for (const auto& [key, value] : ReadSavedSetEntries()) keys.push_back(key);
  // A new set is appended after the existing entries, so the file keeps the order 0, 3, 2 rather
  // than sorting the keys.
  EXPECT_EQ(keys, (std::vector<std::wstring>{L"0", L"3", L"2"}));

  // A file that cannot be written at all: the export answers false.
  Remove();
  // A directory at the file's name makes every write fail, and both writers report it.
  ASSERT_TRUE(CreateDirectoryW(SettingsFileName().c_str(), nullptr));
  EXPECT_FALSE(BurnpluggerSaveParams());
  EXPECT_FALSE(WriteSavedSet(set));
}

// Entry 0 is too short to be a set and is left out of the list, yet it stays in the file when
// entry 1 is deleted.
TEST_F(SettingsFileTest, ListedSetsSkipUnreadableEntries) {
  ASSERT_TRUE(WriteText(SettingsFileName(),
                        L"[SaveParams]\r\n0={x} %1%\r\n"
                        L"1={My set} %1%0%0.0000%0.0000%320.00%0.0000%0%0%2%75%0%0%0%0%0%1%\r\n"));
  SetLabels labels;
  labels.Rotations = {L"0"};
  labels.Styles = {L"0"};
  const std::vector<SavedSetItem> items = LoadSavedSetItems(labels);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].Key, L"1");
  EXPECT_TRUE(DeleteSavedSet(items[0].Key));
  const auto left = ReadSavedSetEntries();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].first, L"0");
}

// The origin is sent on both calls, the second without a reload. In the expected point the first
// coordinate is LogicOrgY + 1 and the second LogicOrgX + 1.
TEST_F(SettingsFileTest, OriginIsSentOnEveryCall) {
  ASSERT_TRUE(
      WriteText(SettingsFileName(), L"[DeviceOptions]\r\nLogicOrgX=10\r\nLogicOrgY=20\r\n"));
  BurnpluggerInitialize(true, true);
  BurnpluggerInitialize(true, false);
  const auto* origin =
      reinterpret_cast<const jobcompiler::TFPoint*>(GetSystemParams(jobcompiler::gqOrigin));
  ASSERT_NE(origin, nullptr);
  EXPECT_EQ(*origin, (jobcompiler::TFPoint{21, 11}));
}

// Keys missing from the section give empty texts. The last text comes from the MESSAGE_BOX key
// passed as the third argument, as key 21's "Save?" shows.
TEST_F(SettingsFileTest, PluginTextsComeFromTheGivenPack) {
  const std::wstring pack = test_support::TestFileName(L"pack", L".ini");
  ASSERT_TRUE(WriteText(
      pack, L"[ROTARY_FIXTURE]\r\n0=Rotary\r\n11=Round\r\n[MESSAGE_BOX]\r\n-1=\r\n21=Save?\r\n"));
  std::vector<std::wstring> texts = LoadPluginTexts(pack, L"ROTARY_FIXTURE", -1, 13);
  ASSERT_EQ(texts.size(), 13u);
  EXPECT_EQ(texts[0], L"Rotary");
  EXPECT_EQ(texts[1], L"");
  EXPECT_EQ(texts[11], L"Round");
  EXPECT_EQ(texts[12], L"");
  texts = LoadPluginTexts(pack, L"ENGRAVE_FORM", 21, 80);
  EXPECT_EQ(texts.back(), L"Save?");
  DeleteFileW(pack.c_str());
  // A pack that does not exist: the fallback pack, or empty texts without one.
  texts = LoadPluginTexts(pack, L"ROTARY_FIXTURE", -1, 13);
  EXPECT_EQ(texts.size(), 13u);
}

}  // namespace
}  // namespace tessaroxa::engraveplugin
