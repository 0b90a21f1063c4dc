// The plug-in's settings dialogs given texts that name their keys: each control of the
// label table shows the key the table gives it.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "common/tests/dialog_labels.h"
#include "engraveplugin/hardware_form_win.h"
#include "engraveplugin/plugin_files_win.h"
#include "engraveplugin/rotary_form_win.h"
#include "engraveplugin/tests/dialog_fixture_win.h"
#include "framework/module_win.h"
#include "jobcompiler/tests/recording_control.h"

namespace tessaroxa::engraveplugin {
namespace {

using namespace test_support;
using tessaroxa::test_support::ExpectEveryLabelShowsItsKey;
using tessaroxa::test_support::ShownLabels;
using jobcompiler::test_support::RecordingControl;

// Builds each dialog from the shared settings record with marker texts, so every control's text
// can be checked against the key the label table names for it.
class PluginDialogLabelsTest : public testing::Test {
 protected:
  // Framework set-up comes before any form is built, and the settings file is removed at both ends
  // so that no test reads one written by another.
  void SetUp() override {
    framework::InitializeFramework();
    RemoveSettingsFile();
  }
  void TearDown() override { RemoveSettingsFile(); }

  // Returns a rotary dialog built for the given kind, with texts applied before LayOut and Load
  // called last, the same order the screenshot test uses. The caller owns the form, which must
  // outlive any lambda that reads its controls.
  std::unique_ptr<TfrmRotary> Rotary(std::int32_t kind) {
    // The kind is written into the shared record before the form is made from it, so a later call
    // with another kind changes the same field.
    record.RotaryType = kind;
    auto form = std::make_unique<TfrmRotary>(nullptr, record);
    form->ApplyTexts(MarkerTexts(L"ROTARY_FIXTURE", kRotaryTextCount));
    form->LayOut();
    form->Load();
    return form;
  }

  // One settings record per test, handed to every form the test builds.
  TEngraverSettings record;
  // Only the hardware dialog takes the recording compiler.
  RecordingControl compiler;
};

TEST_F(PluginDialogLabelsTest, RotaryAttachment) {
  // Two forms are kept alive: most keys are read from the kind-0 form, and vEdt1's ratio label
  // only from the kind-1 form.
  const auto pulses = Rotary(0);
  const auto ratio = Rotary(1);
  // The lambdas below capture this reference and the ratio pointer by reference. They run inside
  // the check, while both forms still exist.
  const TfrmRotary& form = *pulses;
  ExpectEveryLabelShowsItsKey(
      "TfrmRotary", {
                        {"caption", [&] { return form.Text(); }},
                        {"Combo.label", [&] { return form.Combo->ComboBoxLabel()->Text(); }},
                        {"Combo0", [&] { return form.Combo->Item(0); }},
                        {"Combo1", [&] { return form.Combo->Item(1); }},
                        {"vEdt1.label", [&] { return form.vEdt1->SpinEditLabel()->Text(); }},
                        {"vEdt1.ratioLabel", [&] { return ratio->vEdt1->SpinEditLabel()->Text(); }},
                        {"vEdt2.label", [&] { return form.vEdt2->SpinEditLabel()->Text(); }},
                        {"vEdt3.label", [&] { return form.vEdt3->SpinEditLabel()->Text(); }},
                        {"Label1", [&] { return form.Label1->Text(); }},
                        {"ckBox1", [&] { return form.ckBox1->Text(); }},
                        {"Btn1", [&] { return form.Btn1->Text(); }},
                        {"Btn2", [&] { return form.Btn2->Text(); }},
                    });
}

TEST_F(PluginDialogLabelsTest, HardwareSettings) {
  // Unlike the rotary dialog, this one is only laid out, not loaded, before its labels are read.
  TfrmHardSetting form(nullptr, record, compiler);
  form.ApplyTexts(MarkerTexts(L"ENGRAVER_INI", kHardSettingTextCount));
  form.LayOut();
  // Takes the spin box pointer now and returns a reader that keeps its own copy, so the entries
  // built from it need no capture of the form.
  auto label = [](controls::TQelUnicodeLabelSpinEdit* edit) {
    return [edit] { return edit->SpinEditLabel()->Text(); };
  };
  // Combo1's first four items each have their own key, while Combo and Combo2 only have their
  // labels checked.
  ExpectEveryLabelShowsItsKey(
      "TfrmHardSetting", {
                             {"caption", [&] { return form.Text(); }},
                             {"Combo.label", [&] { return form.Combo->ComboBoxLabel()->Text(); }},
                             {"vEdt1.label", label(form.vEdt1)},
                             {"vEdt2.label", label(form.vEdt2)},
                             {"vEdt3.label", label(form.vEdt3)},
                             {"Combo1.label", [&] { return form.Combo1->ComboBoxLabel()->Text(); }},
                             {"Combo1.0", [&] { return form.Combo1->Item(0); }},
                             {"Combo1.1", [&] { return form.Combo1->Item(1); }},
                             {"Combo1.2", [&] { return form.Combo1->Item(2); }},
                             {"Combo1.3", [&] { return form.Combo1->Item(3); }},
                             {"ckBox1", [&] { return form.ckBox1->Text(); }},
                             {"vEdt4.label", label(form.vEdt4)},
                             {"vEdt5.label", label(form.vEdt5)},
                             {"vEdt6.label", label(form.vEdt6)},
                             {"vEdt7.label", label(form.vEdt7)},
                             {"Combo2.label", [&] { return form.Combo2->ComboBoxLabel()->Text(); }},
                             {"vEdt8.label", label(form.vEdt8)},
                             {"vEdt9.label", label(form.vEdt9)},
                             {"vEdt10.label", label(form.vEdt10)},
                             {"vEdt11.label", label(form.vEdt11)},
                             {"vEdt12.label", label(form.vEdt12)},
                             {"ckBox3", [&] { return form.ckBox3->Text(); }},
                             {"Btn1", [&] { return form.Btn1->Text(); }},
                             {"Btn2", [&] { return form.Btn2->Text(); }},
                             {"Btn3", [&] { return form.Btn3->Text(); }},
                             {"Btn4", [&] { return form.Btn4->Text(); }},
                             {"Btn5", [&] { return form.Btn5->Text(); }},
                             {"Btn6", [&] { return form.Btn6->Text(); }},
                             {"ckBox2", [&] { return form.ckBox2->Text(); }},
                         });
}

}  // namespace
}  // namespace tessaroxa::engraveplugin
