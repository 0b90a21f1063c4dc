// The rotary attachment form in this process, driven through window messages, with the
// settings file in the program folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "engraveplugin/plugin_files_win.h"
#include "engraveplugin/rotary_form_win.h"
#include "engraveplugin/tests/dialog_fixture_win.h"
#include "framework/module_win.h"
#include "framework/services_win.h"
#include "framework/tests/prompt_answers_win.h"

namespace tessaroxa::engraveplugin {
namespace {

using namespace test_support;

// Each test starts without a settings file and leaves none behind; answers puts the text of each
// prompt the form shows into prompts.
class RotaryDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    framework::InitializeFramework();
    RemoveSettingsFile();
  }
  void TearDown() override {
    form.reset();
    RemoveSettingsFile();
  }
  // Builds a new form over record, replacing any earlier one; the marker texts make labels read
  // like ROTARY_FIXTURE#4, so a test can tell which text a control was given.
  void Open() {
    form = std::make_unique<TfrmRotary>(nullptr, record);
    form->ApplyTexts(MarkerTexts(L"ROTARY_FIXTURE", kRotaryTextCount));
    form->LayOut();
    form->Load();
    form->Show();
    framework::Application().ProcessMessages();
  }

  TEngraverSettings record;
  std::unique_ptr<TfrmRotary> form;
  std::vector<std::wstring> prompts;
  framework::test_support::PromptAnswers answers{prompts};
};

TEST_F(RotaryDialogTest, TheResolutionFollowsTheKindAndItsValues) {
  struct Case {
    std::int32_t kind;
    std::int32_t steps;
    const wchar_t* text;
  };
  record.RotaryPPR = 1600;
  record.RotaryDIA = 50;
  record.RotaryRatio = 0.5;
  // Kind 1: 1000 dpi × ratio 0.5 / step 1 = 500. Kind 0: 1600 pulses over a circumference of π ×
  // 50 mm ≈ 6.18 inches give ≈ 258.7 dpi, halved by step 2 to ≈ 129.36.
  for (const Case& c : {Case{0, 2, L"129.361137745093[dpi]"}, Case{1, 1, L"500[dpi]"}}) {
    record.RotaryType = c.kind;
    record.Steps = c.steps;
    Open();
    EXPECT_EQ(form->Label2->Text(), c.text);
    EXPECT_EQ(form->Combo->ItemIndex(), c.kind);
  }
  // The diameter changes the circumference and the pulse kind's resolution.
  record.RotaryType = 0;
  record.Steps = 2;
  Open();
  Enter(form->vEdt2, L"100");
  // Doubling the diameter to 100 doubles the circumference to about 314.16 mm and halves the
  // resolution to ≈ 64.68; doubling the pulses to 3200 brings it back to ≈ 129.36.
  EXPECT_NEAR(form->vEdt3->Value(), 314.15926536, 1e-8);
  EXPECT_EQ(form->Label2->Text(), L"64.6805688725463[dpi]");
  Enter(form->vEdt1, L"3200");
  EXPECT_EQ(form->Label2->Text(), L"129.361137745093[dpi]");
}

TEST_F(RotaryDialogTest, SwitchingTheKindShowsTheOtherKindsStoredValue) {
  record.RotaryPPR = 2400;
  record.RotaryRatio = 0.75;
  Open();
  EXPECT_EQ(form->vEdt1->Value(), 2400);
  EXPECT_EQ(form->vEdt1->MetricUnit(), L"PPR");
  EXPECT_EQ(form->vEdt1->SpinEditLabel()->Text(), L"ROTARY_FIXTURE#4");
  Enter(form->vEdt1, L"999");
  // Switching to kind 1 shows the record's stored ratio with that kind's own unit, minimum and
  // label.
  Choose(form->Combo, 1);
  EXPECT_EQ(form->vEdt1->Value(), 0.75);
  EXPECT_EQ(form->vEdt1->MetricUnit(), L"");
  EXPECT_EQ(form->vEdt1->MinValue(), 0.01);
  EXPECT_EQ(form->vEdt1->SpinEditLabel()->Text(), L"ROTARY_FIXTURE#5");
  EXPECT_EQ(form->Label2->Text(), L"375[dpi]");  // 1000 dpi x 0.75 / step 2
  Choose(form->Combo, 0);
  // Back on kind 0 the record's 2400 returns, not the 999 typed before the switch, with the pulse
  // minimum of 200.
  EXPECT_EQ(form->vEdt1->Value(), 2400);
  EXPECT_EQ(form->vEdt1->MinValue(), 200);
}

TEST_F(RotaryDialogTest, OkWritesOnlyTheChosenKindAndItLoadsBack) {
  Open();
  Choose(form->Combo, 1);
  Enter(form->vEdt1, L"0.125");
  Enter(form->vEdt2, L"60.5");
  Tick(form->ckBox1);
  Click(form->Btn1);
  EXPECT_EQ(form->ModalResult(), framework::mrOk);
  const std::wstring file = ReadText(SettingsFileName());
  EXPECT_NE(file.find(L"RotaryType=1"), std::wstring::npos) << file;
  EXPECT_NE(file.find(L"RotaryRatio=0.125"), std::wstring::npos) << file;
  // Only the chosen kind's value is written, so no RotaryPPR key appears.
  EXPECT_EQ(file.find(L"RotaryPPR"), std::wstring::npos) << file;
  TEngraverSettings loaded;
  LoadEngraverSettings(IniSettingsSource(SettingsFileName()), loaded);
  EXPECT_EQ(loaded.RotaryType, record.RotaryType);
  EXPECT_EQ(loaded.RotaryRatio, record.RotaryRatio);
  // With that key absent, loading must still give back the record's unchanged pulse count.
  EXPECT_EQ(loaded.RotaryPPR, record.RotaryPPR);
  EXPECT_EQ(loaded.RotaryDIA, record.RotaryDIA);
  EXPECT_EQ(loaded.RotaryRound, record.RotaryRound);
  EXPECT_EQ(record.RotaryRatio, 0.125);
  EXPECT_EQ(record.RotaryDIA, 60.5);
  EXPECT_TRUE(record.RotaryRound);
}

TEST_F(RotaryDialogTest, CancelWritesNothingAndLeavesTheRecord) {
  const TEngraverSettings before = record;
  Open();
  Choose(form->Combo, 1);
  Enter(form->vEdt1, L"3");
  Enter(form->vEdt2, L"12");
  Click(form->Btn2);
  EXPECT_EQ(form->ModalResult(), framework::mrCancel);
  form.reset();
  // Cancel leaves no settings file and the record as it was, even after the kind, ratio and
  // diameter were edited.
  EXPECT_FALSE(FileExistsForTest(SettingsFileName()));
  EXPECT_EQ(record.RotaryType, before.RotaryType);
  EXPECT_EQ(record.RotaryRatio, before.RotaryRatio);
  EXPECT_EQ(record.RotaryDIA, before.RotaryDIA);
}

TEST_F(RotaryDialogTest, AFailedWriteIsReportedAndKeepsTheDialogAndTheRecord) {
  Open();
  // A folder under the settings file's name makes the write fail.
  ASSERT_TRUE(CreateDirectoryW(SettingsFileName().c_str(), nullptr));
  Enter(form->vEdt2, L"12");
  Click(form->Btn1);
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_NE(prompts[0].find(SettingsFileName()), std::wstring::npos) << prompts[0];
  // After the failed write the form has shown one prompt naming the file, stays open with no modal
  // result, and the record keeps its diameter of 50 rather than the entered 12.
  EXPECT_EQ(form->ModalResult(), framework::mrNone);
  EXPECT_EQ(record.RotaryDIA, 50);
}

}  // namespace
}  // namespace tessaroxa::engraveplugin
