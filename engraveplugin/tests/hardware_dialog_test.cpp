// The hardware settings form in this process, driven through window messages, against
// a recording compiler and the settings file in the program folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "engraveplugin/hardware_form_win.h"
#include "engraveplugin/plugin_files_win.h"
#include "engraveplugin/tests/dialog_fixture_win.h"
#include "framework/module_win.h"
#include "framework/services_win.h"
#include "framework/tests/prompt_answers_win.h"
#include "jobcompiler/system_params.h"
#include "jobcompiler/tests/recording_control.h"

namespace tessaroxa::engraveplugin {
namespace {

using namespace jobcompiler;
using namespace test_support;
using Pushes = std::vector<std::pair<std::int32_t, std::intptr_t>>;

// Each test starts with the framework set up and no settings file. It ends by destroying the form,
// whose closing pushes settings to the compiler, before the file is removed.
class HardwareDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    framework::InitializeFramework();
    RemoveSettingsFile();
  }
  void TearDown() override {
    form.reset();
    RemoveSettingsFile();
  }

  // Made, given its texts, laid out, loaded from the file and shown, as the export does.
  void Open(jobcompiler::ControlSurface& to) {
    // The form is made with a null owner and works on this record and control surface, so both
    // must outlive it. Marker texts come out as "ENGRAVER_INI#n", letting the checks tell which
    // text landed where.
    form = std::make_unique<TfrmHardSetting>(nullptr, record, to);
    form->ApplyTexts(MarkerTexts(L"ENGRAVER_INI", kHardSettingTextCount));
    form->LayOut();
    form->Load(IniSettingsSource(SettingsFileName()));
    form->Show();
    // Runs pending window messages so the shown form is settled before the test drives it.
    framework::Application().ProcessMessages();
  }
  void Open() { Open(compiler); }

  TEngraverSettings record;
  RecordingControl compiler;
  // Declared after record and compiler, so it is destroyed first, while both still exist.
  std::unique_ptr<TfrmHardSetting> form;
  std::vector<std::wstring> prompts;
  // Message boxes the form raises end up in prompts, which the failure test counts; prompts is
  // declared first because answers refers to it.
  framework::test_support::PromptAnswers answers{prompts};
};

TEST_F(HardwareDialogTest, OpeningAndClosingSendTheAdjustTestConditionsAndGiveThemBack) {
  record.Steps = 3;
  record.HandLocate = true;
  Open();
  // Opening makes 11 pushes. First come the adjust-test conditions: step 1, engraving, no
  // rotation, adjust test on, no hand locate, style 0. Then come the origin, the loaded model, the
  // corner ratio, the run-in speed 400 × 100 = 40000 and the X rail.
  ASSERT_EQ(compiler.calls.size(), 11u);
  // The move-to-origin entry is matched against what the recorder kept for that same call.
  const Pushes opened = {{spSteps, 1},
                         {spGrave, 1},
                         {spRotate, 0},
                         {spAdjustTest, 1},
                         {spHandLocate, 0},
                         {spStyle, 0},
                         {spMoveToOrigin, compiler.calls[6].Kept()},
                         {spMainboardModel, 5},
                         {spCornerSpeedRatio, 0},
                         {spSpeed, 40000},
                         {spSwapAxis, 0}};
  EXPECT_EQ(compiler.Pushes(), opened);
  // The run-in box shows 400 mm/s, the corner ratio box reads Auto at 0, and the model list stands
  // at the default model 5.
  EXPECT_EQ(form->vEdt12->Value(), 400);
  EXPECT_EQ(form->vEdt1->MetricUnit(), L"Auto");
  EXPECT_EQ(form->Combo->ItemIndex(), 5);
  EXPECT_EQ(form->Combo->Item(0), L"7F3A52-LASER-P");
  EXPECT_EQ(form->Text(), L"ENGRAVER_INI#0");
  EXPECT_EQ(form->ckBox2->Text(), L"ENGRAVER_INI#44");  // not the message box text
  EXPECT_EQ(form->Combo2->Item(5), L"ENGRAVER_INI#29");

  // Destroying the form turns adjust test off first. It then gives back the record's own values,
  // including step 3, hand locate 1 and speed 320 × 100 = 32000.
  compiler.Clear();
  form.reset();
  const Pushes closed = {{spAdjustTest, 0},     {spSteps, 3},
                         {spGrave, 1},          {spRotate, 0},
                         {spSwapAxis, 0},       {spSpeed, 32000},
                         {spHandLocate, 1},     {spStyle, 0},
                         {spMainboardModel, 5}, {spCornerSpeedRatio, 0},
                         {spSystemDPI, 1000},   {spBacklashAmend, 0},
                         {spAntiDisturb, 0},    {spTaskPriority, 2}};
  EXPECT_EQ(compiler.Pushes(), closed);
}

TEST_F(HardwareDialogTest, CancelAfterAResolutionOf500GivesTheRecordsResolutionBack) {
  Open();
  // vEdt2 is the resolution box. Entering 500 pushes it at once, followed by a move to the origin.
  Enter(form->vEdt2, L"500");
  EXPECT_EQ(compiler.Last(spSystemDPI), 500);
  EXPECT_EQ(compiler.calls.back().Code, spMoveToOrigin);
  // Btn6 cancels. Closing gives back the record's 1000, the record is untouched and no file is
  // written.
  Click(form->Btn6);
  EXPECT_EQ(form->ModalResult(), framework::mrCancel);
  form.reset();
  EXPECT_EQ(compiler.Last(spSystemDPI), 1000);
  EXPECT_EQ(record.SystemDPI, 1000);
  EXPECT_FALSE(FileExistsForTest(SettingsFileName()));
}

TEST_F(HardwareDialogTest, ApplyThenCancelKeepsTheAppliedValues) {
  // The file starts at 600 dpi. The applied 508 must win over both that value and the 700 entered
  // after applying.
  ASSERT_TRUE(WriteText(SettingsFileName(), L"[HardSetting]\r\nSystemDPI=600\r\n"));
  Open();
  Enter(form->vEdt2, L"508");
  Tick(form->ckBox1);
  Choose(form->Combo2, 4);
  EXPECT_EQ(compiler.Last(spTaskPriority), 4);
  // Btn4 applies: the record and the file take 508, the vertical head from ckBox1 and priority 4
  // from Combo2.
  Click(form->Btn4);
  EXPECT_TRUE(form->Applied());
  EXPECT_EQ(form->ModalResult(), framework::mrNone);  // apply keeps the dialog open
  EXPECT_EQ(record.SystemDPI, 508);
  EXPECT_TRUE(record.VertLaserHead);
  Enter(form->vEdt2, L"700");  // changed after applying, then cancelled
  Click(form->Btn6);
  form.reset();
  // Closing after cancel gives back the applied values, not the 600 loaded from the file nor the
  // 700 entered later.
  EXPECT_EQ(compiler.Last(spSystemDPI), 508);
  EXPECT_EQ(compiler.Last(spTaskPriority), 4);
  // Reads the file back through a fresh record to see what it holds.
  const TEngraverSettings stored = [] {
    TEngraverSettings s;
    LoadEngraverSettings(IniSettingsSource(SettingsFileName()), s);
    return s;
  }();
  EXPECT_EQ(stored.SystemDPI, 508);
  EXPECT_TRUE(stored.VertLaserHead);
  EXPECT_EQ(stored.TaskPriority, 4);
  // No message box was raised on this path.
  EXPECT_TRUE(prompts.empty());
}

TEST_F(HardwareDialogTest, TheYRailLimitsTheRunInSpeed) {
  Open();
  // ckBox3 puts the run-in on the Y rail. Speed and its upper limit become 125 mm/s, sent as 12500
  // with the axes swapped. Unticking it gives 480 on the X rail.
  Tick(form->ckBox3);
  EXPECT_EQ(form->vEdt12->Value(), 125);
  EXPECT_EQ(form->vEdt12->MaxValue(), 125);
  EXPECT_EQ(compiler.Last(spSwapAxis), 1);
  EXPECT_EQ(compiler.Last(spSpeed), 12500);
  Tick(form->ckBox3);
  EXPECT_EQ(form->vEdt12->Value(), 480);
  EXPECT_EQ(compiler.Last(spSpeed), 48000);
  Enter(form->vEdt12, L"250");
  EXPECT_EQ(compiler.Last(spSpeed), 25000);
}

TEST_F(HardwareDialogTest, CornerSpeedRatioAndTheModelsThatHaveIt) {
  Open();
  // Combo is the mainboard model, and rows above 2 enable the corner ratio box. 12.5 % is sent as
  // 12500, and a ratio of 0 shows Auto.
  Choose(form->Combo, 3);
  EXPECT_EQ(compiler.Last(spMainboardModel), 3);
  EXPECT_TRUE(form->vEdt1->Enabled());
  Enter(form->vEdt1, L"12.5");
  EXPECT_EQ(compiler.Last(spCornerSpeedRatio), 12500);
  EXPECT_EQ(form->vEdt1->MetricUnit(), L"%");
  Enter(form->vEdt1, L"0");
  EXPECT_EQ(compiler.Last(spCornerSpeedRatio), 0);
  EXPECT_EQ(form->vEdt1->MetricUnit(), L"Auto");
  for (int row = 0; row < kMainboardModelCount; ++row) {
    Choose(form->Combo, row);
    EXPECT_EQ(form->vEdt1->Enabled(), row > 2) << row;
  }
}

TEST_F(HardwareDialogTest, TheBenchButtonsAndBoxesReachTheCompiler) {
  Open();
  // vEdt9 and vEdt11 feed the run-in test that Btn2 starts, sent as {30, 6}. Btn3 pushes a stop.
  Enter(form->vEdt9, L"30");
  Enter(form->vEdt11, L"6");
  Click(form->Btn2);
  EXPECT_EQ(compiler.LastNumbers(spRunInTest), (std::vector<double>{30, 6}));
  Click(form->Btn3);
  EXPECT_EQ(compiler.Pushes().back(), (std::pair<std::int32_t, std::intptr_t>{spStop, 0}));
  Enter(form->vEdt8, L"-7");
  EXPECT_EQ(compiler.Last(spBacklashAmend), -7);
  // vEdt4 is an origin coordinate. Entering 12 sends the origin as {1, 12}, and the vertical head
  // in ckBox1 exchanges it to {12, 1}.
  Enter(form->vEdt4, L"12");
  EXPECT_EQ(compiler.LastNumbers(spMoveToOrigin), (std::vector<double>{1, 12}));
  Tick(form->ckBox1);
  EXPECT_EQ(compiler.LastNumbers(spMoveToOrigin), (std::vector<double>{12, 1}));
  // Turning anti-disturb on with ckBox2 also sends task priority 0.
  Tick(form->ckBox2);
  EXPECT_EQ(compiler.Last(spAntiDisturb), 1);
  EXPECT_EQ(compiler.Last(spTaskPriority), 0);
}

// A failed write raised across the boundary; now the reason is shown, the dialog stays
// open and nothing counts as applied.
TEST_F(HardwareDialogTest, AFailedWriteIsReportedAndKeepsTheDialogOpen) {
  Open();
  // A folder with the settings file's name makes the write fail.
  ASSERT_TRUE(CreateDirectoryW(SettingsFileName().c_str(), nullptr));
  Enter(form->vEdt2, L"508");
  // OK (Btn5) raises one prompt naming the file with a reason after it. The dialog stays open,
  // nothing is applied and the record stays at 1000. Apply (Btn4) then fails the same way with a
  // second prompt.
  Click(form->Btn5);
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_NE(prompts[0].find(SettingsFileName()), std::wstring::npos) << prompts[0];
  EXPECT_GT(prompts[0].size(), SettingsFileName().size() + 1);  // and the reason
  EXPECT_EQ(form->ModalResult(), framework::mrNone);
  EXPECT_FALSE(form->Applied());
  EXPECT_EQ(record.SystemDPI, 1000);
  Click(form->Btn4);
  EXPECT_EQ(prompts.size(), 2u);
  EXPECT_FALSE(form->Applied());
  form.reset();
  // Closing still gives back the record's resolution, not the 508 entered.
  EXPECT_EQ(compiler.Last(spSystemDPI), 1000);
}

TEST_F(HardwareDialogTest, OkStoresAndCloses) {
  Open();
  // vEdt3 is the highest work speed. OK writes the whole section, including the untouched rail
  // length 200, sets the record and closes with mrOk.
  Enter(form->vEdt3, L"250.5");
  Click(form->Btn5);
  EXPECT_EQ(form->ModalResult(), framework::mrOk);
  EXPECT_TRUE(form->Applied());
  EXPECT_EQ(record.MaxWorkSpeed, 250.5);
  const std::wstring file = ReadText(SettingsFileName());
  EXPECT_NE(file.find(L"MaxWorkSpeed=250.5"), std::wstring::npos) << file;
  EXPECT_NE(file.find(L"XRailLength=200"), std::wstring::npos) << file;
}

// The pattern was handed over while a compile might run; now it waits, and a refusal
// leaves nothing behind.
TEST_F(HardwareDialogTest, ThePatternWaitsForACompileInProgress) {
  RecordingControl bench = JobCompiler();
  // Three polls report a compile running. The recorder counts them down to 0 before the bitmap is
  // handed over.
  bench.compiling_polls = 3;
  Open(bench);
  // Btn1 hands over the adjustment pattern: send-after-compile with 1 comes first, then the job
  // bitmap of 3151 × 218 pixels.
  Click(form->Btn1);
  const std::ptrdiff_t send = bench.IndexOf(spSendAfterCompile);
  const std::ptrdiff_t job = bench.IndexOf(spJobBitmap);
  ASSERT_GE(send, 0);
  ASSERT_GT(job, send);
  EXPECT_EQ(bench.calls[static_cast<std::size_t>(send)].Raw, 1);
  EXPECT_EQ(bench.compiling_polls, 0);
  EXPECT_EQ(bench.job_picture.Width, 3151);
  EXPECT_EQ(bench.job_picture.Height, 218);

  bench.calls.clear();
  // Now the compile never ends. With the wait cut to 50, send-after-compile is still pushed, but
  // no bitmap follows.
  bench.queries[gqCompiling] = 1;
  form->SetCompilingWait(50);
  Click(form->Btn1);
  EXPECT_GE(bench.IndexOf(spSendAfterCompile), 0);
  EXPECT_LT(bench.IndexOf(spJobBitmap), 0);
  form.reset();  // its closing still reaches the recorder
}

TEST(HandOverAdjustmentPatternTest, NoPictureIsNoJob) {
  RecordingControl bench = JobCompiler();
  // A null picture returns false before any push, not even send-after-compile.
  EXPECT_FALSE(HandOverAdjustmentPattern(bench, nullptr, 10));
  EXPECT_TRUE(bench.calls.empty());
}

}  // namespace
}  // namespace tessaroxa::engraveplugin
