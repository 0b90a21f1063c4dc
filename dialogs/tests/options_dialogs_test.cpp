// The export and send-to-office dialogs in-process, with a pack whose texts name their
// keys: what they show, and what OK, Cancel and the boxes write.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "dialogs/export_dialog_win.h"
#include "dialogs/label_text.h"
#include "dialogs/office_dialog_win.h"
#include "dialogs/tests/dialog_harness_win.h"
#include "framework/application_win.h"

namespace tessaroxa::dialogs {
namespace {

using test_support::FindByText;
using test_support::ModalDriver;
using test_support::PackSection;

// Wraps at 8 characters, as the dialogs' notes are expected to show their texts.
std::wstring Wrapped(const std::wstring& text) {
  std::wstring out;
  WrapLabelText(text, 8, out);
  return out;
}

// The pack holds both sections once for the suite; RunWith drives either dialog, found by its
// window handle.
class OptionsDialogsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitializeDialogs();
    ASSERT_TRUE(test_support::WriteLanguagePack(
        Pack(), {PackSection(L"EXPORT_IMAGE", 0, 25), PackSection(L"DOCBRIDGE", 0, 18)}));
  }
  static void TearDownTestSuite() { DeleteFileW(Pack().c_str()); }
  static std::wstring Pack() { return test_support::TempPath(L"options.ini"); }

  // Runs the export dialog, letting `act` work on the form before OK (or Cancel).
  template <class Form, class Run>
  bool RunWith(Run run, TImageOptions& options, int& angle, std::function<void(Form&)> act,
               bool ok = true) {
    test_support::HostWindow host;
    ModalDriver driver(
        [&](HWND window) {
          // The form behind the modal window is found through its handle; the ASSERT in this
          // lambda only ends the lambda, after which the run would not be closed by it.
          auto* form = dynamic_cast<Form*>(framework::TWinControl::FromHandle(window));
          ASSERT_NE(form, nullptr);
          act(*form);
          // Button1 is OK and Button2 Cancel in both forms.
          test_support::ClickWindow((ok ? form->Button1 : form->Button2)->Handle());
        },
        host.handle());
    // `run` is RunExportDialog or RunOfficeDialog, which writes `options` and `angle` on OK only.
    const bool result = run(host.handle(), options, angle, Pack());
    EXPECT_TRUE(driver.acted());
    EXPECT_FALSE(driver.leftOpen());
    return result;
  }
  bool RunExport(TImageOptions& options, int& angle, std::function<void(TfrmExport&)> act,
                 bool ok = true) {
    return RunWith<TfrmExport>(RunExportDialog, options, angle, act, ok);
  }
  bool RunOffice(TImageOptions& options, int& angle, std::function<void(TfrmSendOffice&)> act,
                 bool ok = true) {
    return RunWith<TfrmSendOffice>(RunOfficeDialog, options, angle, act, ok);
  }
};

// BM_CLICK toggles the box and sends its notification, so the form's handlers run as for a user
// click (see the noise box test).
void Tick(controls::TQelUnicodeCheckBox* box) { SendMessageW(box->Handle(), BM_CLICK, 0, 0); }

TEST_F(OptionsDialogsTest, ExportShowsItsTextsKeyByKey) {
  // Built but not shown; 300 in the low 12 bits becomes Edit1's value, and the printer bit picks
  // the note text that carries the resolution.
  TfrmExport form(nullptr, Pack(), 300 | kPrinterInstalled);
  EXPECT_EQ(form.Text(), L"EXPORT_IMAGE#0");
  EXPECT_EQ(form.Tile1->Text(), L"EXPORT_IMAGE#1");
  EXPECT_EQ(form.Edit1->SpinEditLabel()->Text(), L"EXPORT_IMAGE#2");
  EXPECT_EQ(form.Edit2->SpinEditLabel()->Text(), L"EXPORT_IMAGE#3");
  EXPECT_EQ(FindByText<controls::TQelUnicodeCheckBox>(&form, L"EXPORT_IMAGE#5"), form.Box1);
  EXPECT_EQ(FindByText<controls::TQelUnicodeCheckBox>(&form, L"EXPORT_IMAGE#8"), form.Box4);
  EXPECT_EQ(form.Box5->Text(), L"EXPORT_IMAGE#9");
  EXPECT_EQ(form.Edit3->SpinEditLabel()->Text(), L"EXPORT_IMAGE#10");
  ASSERT_EQ(form.List->ItemCount(), 7);
  for (int row = 0; row < 7; ++row)
    EXPECT_EQ(form.List->Item(row), L"EXPORT_IMAGE#" + std::to_wstring(11 + row));
  // Row 0 is selected because the word's format field, bits 12 to 15, is 0.
  EXPECT_EQ(form.List->ItemIndex(), 0);
  EXPECT_EQ(form.ImageList1->Count(), 7);
  EXPECT_EQ(form.Tile2->Text(), L"EXPORT_IMAGE#18");
  const std::wstring screen = std::to_wstring(framework::Screen().PixelsPerInch()) + L"dpi";
  // Note 0 ends with the screen's dpi and note 1 with the word's resolution; without the printer
  // bit, note 1 is key 21 with no dpi.
  EXPECT_EQ(form.notes[0]->Text(), Wrapped(L"EXPORT_IMAGE#19") + screen);
  EXPECT_EQ(form.notes[1]->Text(), Wrapped(L"EXPORT_IMAGE#20") + L"300dpi");
  EXPECT_EQ(form.notes[2]->Text(), Wrapped(L"EXPORT_IMAGE#22"));
  EXPECT_EQ(form.notes[3]->Text(), Wrapped(L"EXPORT_IMAGE#23"));
  EXPECT_EQ(form.Button1->Text(), L"EXPORT_IMAGE#24");
  EXPECT_EQ(form.Button2->Text(), L"EXPORT_IMAGE#25");
  EXPECT_EQ(form.Edit1->Value(), 300);
  // Edit3 shows 64 because the word's byte field, bits 16 to 23, is 0 here.
  EXPECT_EQ(form.Edit3->Value(), 64);
  EXPECT_EQ(form.Font().Name(), framework::Screen().IconFont().Name());

  TfrmExport noPrinter(nullptr, Pack(), 300);
  EXPECT_EQ(noPrinter.notes[1]->Text(), Wrapped(L"EXPORT_IMAGE#21"));
}

// Edit3 is enabled only while Box5 is ticked, and the form must be shown for the clicks to take
// effect.
TEST_F(OptionsDialogsTest, TheNoiseBoxTogglesTheNoiseLevel) {
  TfrmExport form(nullptr, Pack(), 300);
  form.Show();
  EXPECT_FALSE(form.Edit3->Enabled());
  Tick(form.Box5);
  EXPECT_TRUE(form.Box5->Checked());
  EXPECT_TRUE(form.Edit3->Enabled());
  Tick(form.Box5);
  EXPECT_FALSE(form.Edit3->Enabled());
}

TEST_F(OptionsDialogsTest, ExportOkOnPngWithNothingTicked) {
  TImageOptions options = 300 | kPrinterInstalled;
  int angle = 7;
  EXPECT_TRUE(RunExport(options, angle, [](TfrmExport& form) { form.List->SetItemIndex(5); }));
  // Row 5 puts 5 in the format field (0x5000), and being a transparent format it adds 0x04000000:
  // 0x0800012C + 0x5000 + 0x04000000 = 0x0C00512C. The angle is reset to 0.
  EXPECT_EQ(options, 0x0C00512Cu);
  EXPECT_EQ(angle, 0);
}

TEST_F(OptionsDialogsTest, ExportOnJpgClearsTransparencyAndWritesBoxesAngleAndNoise) {
  // The byte field starts at 0x11, and kImageTransparent is set before the dialog runs.
  TImageOptions options = 300 | kImageTransparent | 0x00110000u;
  int angle = 0;
  EXPECT_TRUE(RunExport(options, angle, [](TfrmExport& form) {
    form.List->SetItemIndex(1);
    form.Edit2->SetValue(-45);
    Tick(form.Box1);
    Tick(form.Box4);
    Tick(form.Box5);
    form.Edit3->SetValue(100);
  }));
  // Row 1 does not keep transparency, so that bit is cleared; with Box5 ticked, 100 replaces the
  // old level in bits 16 to 23.
  EXPECT_EQ(options, 300u | (1u << 12) | (100u << 16) | kImageMirror | kImageAntiAliased);
  EXPECT_EQ(angle, -45);
}

// The list has an edit field: with no row chosen, or text typed into it, the row
// counts as 0 and nothing above the format's bits is touched.
TEST_F(OptionsDialogsTest, ExportWithoutAChosenRowWritesRowZero) {
  TImageOptions options = 300 | kPrinterInstalled;
  int angle = 0;
  // With no row chosen, the format field stays 0 and no transparency bit is added, so the word is
  // unchanged at 0x0800012C.
  EXPECT_TRUE(RunExport(options, angle, [](TfrmExport& form) { form.List->SetItemIndex(-1); }));
  EXPECT_EQ(options, 0x0800012Cu);

  options = 300;
  EXPECT_TRUE(RunExport(options, angle, [](TfrmExport& form) {
    // Typing goes to the edit control that CBEM_GETEDITCONTROL returns; if there is none, the same
    // OK path is tested with nothing typed.
    HWND edit =
        reinterpret_cast<HWND>(SendMessageW(form.List->Handle(), CBEM_GETEDITCONTROL, 0, 0));
    if (edit) SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"typed"));
  }));
  // The upper half stays 0 and the format field stays a valid row, whatever the list reports for
  // typed text.
  EXPECT_EQ(options & 0xFFFF0000u, 0u);
  EXPECT_LE(ChoiceOf(options), 6);
}

// Cancel writes nothing, whether rows or boxes were changed first.
TEST_F(OptionsDialogsTest, CancelLeavesWordAndAngleUntouched) {
  TImageOptions options = 300 | kImageTransparent;
  int angle = 12;
  EXPECT_FALSE(RunExport(
      options, angle,
      [](TfrmExport& form) {
        form.List->SetItemIndex(1);
        Tick(form.Box1);
      },
      false));
  EXPECT_EQ(options, 300u | kImageTransparent);
  EXPECT_EQ(angle, 12);

  options = 96 | (2u << 12);
  EXPECT_FALSE(RunOffice(
      options, angle, [](TfrmSendOffice& form) { Tick(form.Box2); }, false));
  EXPECT_EQ(options, 96u | (2u << 12));
  EXPECT_EQ(angle, 12);
}

// Bits 12 to 15 select the program name appended to key 0; targets 6 to 15 have none and show key
// 0 alone.
TEST_F(OptionsDialogsTest, OfficeCaptionNamesTheTarget) {
  const wchar_t* names[] = {L"Microsoft Word", L"Microsoft Excel", L"Microsoft PowerPoint",
                            L"Kingsoft WPS",   L"Kingsoft ET",     L"Kingsoft WPP"};
  for (unsigned target = 0; target < 16; ++target) {
    TfrmSendOffice form(nullptr, Pack(), 96 | (target << 12));
    const std::wstring expected = std::wstring(L"DOCBRIDGE#0") + (target < 6 ? names[target] : L"");
    EXPECT_EQ(form.Text(), expected) << target;
  }
}

TEST_F(OptionsDialogsTest, OfficeShowsItsTexts) {
  // With this word, Box1 and Box3 start ticked; without the printer bit, note 1 shows key 15 and
  // no dpi.
  TfrmSendOffice form(nullptr, Pack(), 200 | kPrinterInstalled);
  EXPECT_EQ(form.Tile1->Text(), L"DOCBRIDGE#1");
  EXPECT_EQ(form.Box1->Text(), L"DOCBRIDGE#5");
  EXPECT_EQ(form.Box5->Text(), L"DOCBRIDGE#9");
  EXPECT_EQ(form.Edit3->SpinEditLabel()->Text(), L"DOCBRIDGE#10");
  EXPECT_EQ(form.Box6->Text(), L"DOCBRIDGE#11");
  EXPECT_EQ(form.Tile2->Text(), L"DOCBRIDGE#12");
  EXPECT_EQ(form.notes[1]->Text(), Wrapped(L"DOCBRIDGE#14") + L"200dpi");
  EXPECT_EQ(form.notes[2]->Text(), Wrapped(L"DOCBRIDGE#16"));
  EXPECT_EQ(form.Button1->Text(), L"DOCBRIDGE#17");
  EXPECT_EQ(form.Button2->Text(), L"DOCBRIDGE#18");
  EXPECT_TRUE(form.Box1->Checked());
  EXPECT_TRUE(form.Box3->Checked());
  TfrmSendOffice noPrinter(nullptr, Pack(), 200);
  EXPECT_EQ(noPrinter.notes[1]->Text(), Wrapped(L"DOCBRIDGE#15"));
}

// OK with nothing touched clears mirror, skip-dialog and negative, sets transparent and
// clipboard-or-PNG, keeps target 4 and the 0x33 level (noise unticked), and resets the angle to 0.
TEST_F(OptionsDialogsTest, OfficeDefaultsAndAnUntickedNoiseKeepsTheLevel) {
  TImageOptions options = 150 | (4u << 12) | kPrinterInstalled | 0x00330000u | kImageMirror |
                          kImageSkipDialog | kImageNegative;
  int angle = 3;
  EXPECT_TRUE(RunOffice(options, angle, [](TfrmSendOffice&) {}));
  EXPECT_EQ(options, 150u | (4u << 12) | kPrinterInstalled | 0x00330000u | kImageTransparent |
                         kImageClipboardOrPng);
  EXPECT_EQ(angle, 0);

  options = 150;
  // Ticking every box flips the defaults: the two bits set by default go, and mirror, negative and
  // skip-dialog come; with Box5 ticked, level 9 is written to bits 16 to 23.
  EXPECT_TRUE(RunOffice(options, angle, [](TfrmSendOffice& form) {
    Tick(form.Box1);
    Tick(form.Box2);
    Tick(form.Box3);
    Tick(form.Box4);
    Tick(form.Box5);
    form.Edit3->SetValue(9);
    Tick(form.Box6);
    form.Edit2->SetValue(90);
  }));
  EXPECT_EQ(options, 150u | (9u << 16) | kImageMirror | kImageNegative | kImageSkipDialog);
  // Edit2 holds the angle, so the 90 typed there comes back here.
  EXPECT_EQ(angle, 90);
}

}  // namespace
}  // namespace tessaroxa::dialogs
