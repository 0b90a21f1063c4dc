// The saved parameter sets through the engrave dialog: saving and applying on a fresh
// dialog, a cutting set applied in raster style, the locate mode in the corner's view
// order, deleting by the set's own key, a failed write, and the name box's characters.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "engraveplugin/plugin_files_win.h"
#include "engraveplugin/saved_set_store_win.h"
#include "engraveplugin/tests/engrave_dialog_fixture_win.h"
#include "framework/services_win.h"
#include "framework/tests/prompt_answers_win.h"

namespace tessaroxa::engraveplugin {
namespace {

using namespace jobcompiler;
using namespace test_support;

// Each test opens the dialog on the fixture's record and compiler, with the settings file removed
// before and after.
class EngraveSetsTest : public testing::Test {
 protected:
  void SetUp() override {
    framework::InitializeFramework();
    RemoveSettingsFile();
    host = CreateHostWindow();
  }
  void TearDown() override {
    form.reset();
    DestroyWindow(host);
    RemoveSettingsFile();
  }
  void Open() {
    // The previous dialog is destroyed before a new one is opened on the same record.
    form.reset();
    form = OpenEngraveForm(record, compiler, host, false, PagePicture(600, 300, 24),
                           PagePicture(2000, 1000, 1));
  }
  void WriteSets(const std::wstring& lines) {
    // The section header is prepended; each line passed in must end in its own \r\n.
    ASSERT_TRUE(WriteText(SettingsFileName(), L"[SaveParams]\r\n" + lines));
  }
  std::vector<std::wstring> Keys() {
    std::vector<std::wstring> keys;
    // The keys are collected in the order ReadSavedSetEntries returns them.
    for (const auto& [key, value] : ReadSavedSetEntries()) keys.push_back(key);
    return keys;
  }
  // Btn9 opens the list, the item is selected and Btn20 applies it; after Btn10 the same button
  // saves instead.
  void ApplyItem(int index) {
    Click(form->Btn9);
    form->LstBox->SetItemIndex(index);
    Click(form->Btn20);
  }

  TEngraverSettings record;
  RecordingControl compiler = JobCompiler();
  HWND host = nullptr;
  std::unique_ptr<TfrmEngrave> form;
  // Collects the text of each prompt the dialog shows, so a test can check whether and what it
  // reported.
  std::vector<std::wstring> prompts;
  framework::test_support::PromptAnswers answers{prompts};
};

TEST_F(EngraveSetsTest, ASavedSetAppliedOnAFreshDialogGivesTheSameControlsAndPushes) {
  Open();
  Choose(form->Combo5, 3);
  form->vEdt1->SetValue(123.45);
  form->vEdt5->SetValue(3);
  Tick(form->ckBox2);
  Tick(form->ckBox7);
  // Btn10 opens the panel for naming a new set, with the list hidden.
  Click(form->Btn10);
  ASSERT_TRUE(form->PanelWnd->Visible());
  EXPECT_FALSE(form->LstBox->Visible());
  form->Edit1->SetText(L"My set");
  // Saving closes the panel and writes the set.
  Click(form->Btn20);
  EXPECT_FALSE(form->PanelWnd->Visible());
  const auto entries = ReadSavedSetEntries();
  ASSERT_EQ(entries.size(), 1u);
  // The first set goes under key 0, and its value starts with the name in braces followed by the
  // field separator.
  EXPECT_EQ(entries[0].first, L"0");
  EXPECT_EQ(entries[0].second.substr(0, 10), L"{My set} %");

  // The saved record is kept to compare against after applying the set on a fresh dialog.
  const TEngraverSettings saved = record;
  // The record is reset, so the values checked below can only come from the applied set.
  record = TEngraverSettings{};
  // The calls are cleared both before and after Open, so only the pushes sent by applying the set
  // remain.
  compiler.calls.clear();
  Open();
  compiler.calls.clear();
  ApplyItem(0);
  EXPECT_EQ(form->Combo5->ItemIndex(), 3);
  EXPECT_DOUBLE_EQ(form->vEdt1->Value(), 123.45);
  EXPECT_EQ(form->vEdt5->AsInteger(), 3);
  EXPECT_TRUE(form->ckBox2->Checked());
  EXPECT_TRUE(form->ckBox7->Checked());
  EXPECT_EQ(record.LocateFrame, saved.LocateFrame);
  EXPECT_DOUBLE_EQ(record.Speed, saved.Speed);
  EXPECT_EQ(record.Steps, saved.Steps);
  EXPECT_EQ(record.Mirror, saved.Mirror);
  EXPECT_EQ(record.SwapAxis, saved.SwapAxis);
  ASSERT_NE(compiler.FindLast(spSpeed), nullptr);
  // The speed is pushed as the number itself, 123.45.
  EXPECT_EQ(compiler.FindLast(spSpeed)->Numbers, std::vector<double>{123.45});
  EXPECT_EQ(compiler.FindLast(spSteps)->Raw, 3);
  EXPECT_EQ(compiler.FindLast(spMirror)->Raw, 1);
  EXPECT_EQ(compiler.FindLast(spSwapAxis)->Raw, 1);
  EXPECT_FALSE(form->PanelWnd->Visible());
}

TEST_F(EngraveSetsTest, ACuttingSetAppliedInRasterStyleFillsTheCuttingSlots) {
  WriteSets(L"0={cut} %1%0%0.0000%0.0000%20.00%0.5000%0%1%3%75%0%1%0%0%0%1%\r\n");
  Open();
  // The dialog opens in raster style; the set applied next is a cutting set.
  ASSERT_EQ(record.Style, 0);
  ApplyItem(0);
  EXPECT_EQ(record.Style, 1);
  EXPECT_DOUBLE_EQ(record.CutSpeed, 20.0);
  // Applying a cutting set fills only the cutting slots, so the raster steps below also keep the
  // record's value.
  EXPECT_DOUBLE_EQ(record.Speed, 320.0);  // the raster slot keeps its speed
  EXPECT_EQ(record.CuttingSteps, 3);
  EXPECT_EQ(record.Steps, 2);
  EXPECT_DOUBLE_EQ(record.CuttingJoinGap, 0.5);
  EXPECT_TRUE(record.CuttingNearest);
  EXPECT_EQ(compiler.FindLast(spStyle)->Raw, 1);
  // The cutting order box is enabled once the style is a cutting one.
  EXPECT_TRUE(form->Combo8->Enabled());
}

TEST_F(EngraveSetsTest, TheLocateModeShowsInTheCurrentCornersViewOrder) {
  WriteSets(L"0={corner} %1%8%0.0000%0.0000%320.00%0.0000%0%0%2%75%0%0%0%0%0%1%\r\n");
  record.OrgPosition = 1;
  Open();
  ApplyItem(0);
  EXPECT_EQ(record.LocateMode, 8);
  // The mode box shows the view position of mode 8 for corner 1, while the panel gets the mode
  // itself.
  EXPECT_EQ(form->Combo6->ItemIndex(), LocateModeToView(1, 8));
  EXPECT_EQ(form->Panel->LocateMode(), 8);
}

TEST_F(EngraveSetsTest, AShortEntryIsNotListedAndDeletingRemovesTheSetsOwnKey) {
  WriteSets(
      L"0={a} %1%0%0.0000%0.0000%320.00%0.0000%0%0%2%75%0%0%0%0%0%1%\r\n"
      L"1={x} %1%\r\n"
      L"3={b} %2%0%0.0000%0.0000%320.00%0.0000%0%0%2%75%0%0%0%0%0%1%\r\n");
  Open();
  Click(form->Btn9);
  // The entry under key 1 is too short to list, so only keys 0 and 3 appear.
  ASSERT_EQ(form->LstBox->ItemCount(), 2);
  EXPECT_EQ(form->SetKeys(), (std::vector<std::wstring>{L"0", L"3"}));
  form->LstBox->SetItemIndex(1);
  // Deleting item 1 removes key 3; the short entry under key 1 stays in the file.
  Click(form->Btn21);
  EXPECT_EQ(form->LstBox->ItemCount(), 1);
  EXPECT_TRUE(form->PanelWnd->Visible());  // the list stays
  EXPECT_EQ(Keys(), (std::vector<std::wstring>{L"0", L"1"}));
  // The tips spell the set out: the name in braces, then one line per field.
  const std::vector<std::wstring> tips = EngraveFormTestAccess::Tips(*form, 0);
  ASSERT_GE(tips.size(), 3u);
  EXPECT_EQ(tips[0], L"{a}");
}

// A new set was listed before it was written and stayed listed when the write failed.
TEST_F(EngraveSetsTest, ASetWhoseWriteFailsIsNotListedAndTheReasonIsShown) {
  WriteSets(L"0={a} %1%0%0.0000%0.0000%320.00%0.0000%0%0%2%75%0%0%0%0%0%1%\r\n");
  Open();
  Click(form->Btn9);
  ASSERT_EQ(form->LstBox->ItemCount(), 1);
  Click(form->Btn10);
  form->Edit1->SetText(L"lost");
  // The settings file cannot be written: a folder stands in its place.
  const std::wstring name = SettingsFileName();
  // Deleting the file and creating a folder of the same name makes the next write fail.
  ASSERT_TRUE(DeleteFileW(name.c_str()));
  ASSERT_TRUE(CreateDirectoryW(name.c_str(), nullptr));
  Click(form->Btn20);
  // The failure is reported in exactly one prompt, and that prompt names the settings file.
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_NE(prompts[0].find(name), std::wstring::npos);
  // The list keeps only the set that was already there.
  EXPECT_EQ(form->LstBox->ItemCount(), 1);
  EXPECT_EQ(form->SetKeys().size(), 1u);
}

TEST_F(EngraveSetsTest, TheNameBoxTakesNoFieldOrNameEnd) {
  Open();
  Click(form->Btn10);
  // Enter types the characters one by one, and % and } are dropped as they are typed.
  Enter(form->Edit1, L"a%b}c");
  EXPECT_EQ(form->Edit1->Text(), L"abc");
  // A name pasted with them is not stored.
  form->Edit1->SetText(L"x}y");
  Click(form->Btn20);
  // The set is neither stored nor reported: no entry and no prompt.
  EXPECT_TRUE(ReadSavedSetEntries().empty());
  EXPECT_TRUE(prompts.empty());
}

}  // namespace
}  // namespace tessaroxa::engraveplugin
