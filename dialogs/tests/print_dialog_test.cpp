// The print setup dialog in-process: its texts and colours, the copies and metafile
// rule, the boxes against bits 12-15, its picture and its close box.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dialogs/print_dialog_win.h"
#include "dialogs/tests/dialog_harness_win.h"

namespace tessaroxa::dialogs {
namespace {

using test_support::ModalDriver;
using test_support::PackSection;

// A BM_CLICK toggles the box and fires its click handling, as a mouse click would.
void Tick(controls::TQelUnicodeCheckBox* box) { SendMessageW(box->Handle(), BM_CLICK, 0, 0); }

class PrintDialogTest : public testing::Test {
 protected:
  // One language pack for the whole suite; it writes PRINT_SETUP keys 0 to 11.
  static void SetUpTestSuite() {
    InitializeDialogs();
    ASSERT_TRUE(test_support::WriteLanguagePack(Pack(), {PackSection(L"PRINT_SETUP", 0, 11)}));
  }
  static void TearDownTestSuite() { DeleteFileW(Pack().c_str()); }
  static std::wstring Pack() { return test_support::TempPath(L"print.ini"); }

  // Runs the dialog modally over a host window; `act` receives the form found from the dialog
  // window the driver sees, and the return value is RunPrintDialog's.
  bool Run(TPrintOptions& options, std::function<void(TfrmPrintSetup&, HWND)> act) {
    test_support::HostWindow host;
    ModalDriver driver(
        [&](HWND window) {
          auto* form = dynamic_cast<TfrmPrintSetup*>(framework::TWinControl::FromHandle(window));
          ASSERT_NE(form, nullptr);
          act(*form, window);
        },
        host.handle());
    const bool result = RunPrintDialog(host.handle(), options, Pack());
    EXPECT_TRUE(driver.acted());
    EXPECT_FALSE(driver.leftOpen());
    return result;
  }
  static void Ok(TfrmPrintSetup& form) { test_support::ClickWindow(form.Button1->Handle()); }
};

TEST_F(PrintDialogTest, ShowsItsTextsAndColours) {
  // Option word with the printer flag, 600 in the low bits, and 2 copies from bit 16 up.
  TfrmPrintSetup form(nullptr, Pack(), kPrinterInstalled | 600 | (2u << 16));
  EXPECT_EQ(form.Tile1->Text(), L"PRINT_SETUP#0");
  EXPECT_EQ(form.Box1->Text(), L"PRINT_SETUP#1");
  EXPECT_EQ(form.Box4->Text(), L"PRINT_SETUP#4");
  EXPECT_EQ(form.Edit1->SpinEditLabel()->Text(), L"PRINT_SETUP#5");
  EXPECT_EQ(form.Tile2->Text(), L"PRINT_SETUP#7");
  EXPECT_EQ(form.Button1->Text(), L"PRINT_SETUP#8");
  EXPECT_EQ(form.Button2->Text(), L"PRINT_SETUP#9");
  // With a printer, the resolution follows text 10 as "600dpi" in the normal colour.
  EXPECT_EQ(form.Lbl1->Text(), L"PRINT_SETUP#10600dpi");
  EXPECT_NE(form.Lbl1->Font().Color(), static_cast<framework::TColor>(kNoPrinterColor));
  EXPECT_EQ(form.Tile1->Font().Color(), static_cast<framework::TColor>(kPrintTitleColor));
  EXPECT_EQ(form.Tile2->Font().Color(), static_cast<framework::TColor>(kPrintSecondTitleColor));
  EXPECT_EQ(form.Edit1->Value(), 2);
  EXPECT_EQ(form.BorderStyle(), framework::TFormBorderStyle::None);
}

TEST_F(PrintDialogTest, WithoutAPrinterTheWarningShowsInRedVioletAndNoResolution) {
  // Without kPrinterInstalled, text 11 replaces the resolution and uses the warning colour.
  TfrmPrintSetup form(nullptr, Pack(), 600);
  EXPECT_EQ(form.Lbl1->Text(), L"PRINT_SETUP#11");
  EXPECT_EQ(form.Lbl1->Font().Color(), static_cast<framework::TColor>(kNoPrinterColor));
}

TEST_F(PrintDialogTest, BoxesFollowBits12To15) {
  const std::uint32_t bits[4] = {kPrintPositive, kPrintMirrored, kPrintVector, kPrintToEmf};
  for (int i = 0; i < 4; ++i) {
    TfrmPrintSetup form(nullptr, Pack(), bits[i] | (1u << 16));
    controls::TQelUnicodeCheckBox* boxes[4] = {form.Box1, form.Box2, form.Box3, form.Box4};
    // Each flag ticks exactly its own box and no other.
    for (int j = 0; j < 4; ++j) EXPECT_EQ(boxes[j]->Checked(), i == j) << i << " " << j;
  }
}

// A copy count of 0 shows as 1, and OK writes 1 back into bits 16 and up.
TEST_F(PrintDialogTest, CopiesZeroShowsOneAndWritesOne) {
  TPrintOptions options = kPrinterInstalled | 600;
  EXPECT_TRUE(Run(options, [](TfrmPrintSetup& form, HWND) {
    EXPECT_EQ(form.Edit1->Value(), 1);
    Ok(form);
  }));
  EXPECT_EQ(options, kPrinterInstalled | 600u | (1u << 16));
}

TEST_F(PrintDialogTest, TheMetafileBoxDisablesCopiesAndOkStillWritesThem) {
  TPrintOptions options = kPrintPositive | (5u << 16);
  EXPECT_TRUE(Run(options, [](TfrmPrintSetup& form, HWND) {
    EXPECT_TRUE(form.Edit1->Enabled());
    Tick(form.Box4);
    // Ticking the metafile box disables the copies spin edit, but OK still writes the count of 5.
    EXPECT_FALSE(form.Edit1->Enabled());
    Tick(form.Box1);
    Tick(form.Box2);
    Tick(form.Box3);
    Ok(form);
  }));
  // The three other boxes are toggled: positive off, mirrored and vector on.
  EXPECT_EQ(options, kPrintMirrored | kPrintVector | kPrintToEmf | (5u << 16));

  // A word that already has the metafile bit starts with copies disabled, and unticking re-enables
  // them.
  TfrmPrintSetup form(nullptr, Pack(), kPrintToEmf | (5u << 16));
  form.Show();
  EXPECT_FALSE(form.Edit1->Enabled());
  Tick(form.Box4);
  EXPECT_TRUE(form.Edit1->Enabled());
}

TEST_F(PrintDialogTest, TheCloseBoxCancelsAndLeavesTheWord) {
  TPrintOptions options = kPrintPositive | (3u << 16);
  EXPECT_FALSE(Run(options, [](TfrmPrintSetup& form, HWND window) {
    RECT frame;
    GetWindowRect(window, &frame);
    const LPARAM box = MAKELPARAM(frame.right - 10, frame.top + 10);
    // The top-right corner of the borderless frame hit-tests as HTSYSMENU and lights the close
    // box.
    EXPECT_EQ(SendMessageW(window, WM_NCHITTEST, 0, box), HTSYSMENU);
    EXPECT_TRUE(form.CloseBoxLit());
    Tick(form.Box1);
    SendMessageW(window, WM_NCLBUTTONDOWN, HTSYSMENU, box);
    SendMessageW(window, WM_NCLBUTTONUP, HTSYSMENU, box);
  }));
  // Closing this way returns false and leaves the word as it was, despite the ticked box.
  EXPECT_EQ(options, kPrintPositive | (3u << 16));
}

// The printer bitmap lies 8 from the right and 12 from the bottom of the client area.
TEST_F(PrintDialogTest, ThePrinterPictureGoesWithTheDialog) {
  HBITMAP picture = nullptr;
  {
    TfrmPrintSetup form(nullptr, Pack(), 0);
    picture = form.PrinterPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(GetObjectType(picture), static_cast<DWORD>(OBJ_BITMAP));
    const BoxRect& at = form.Layout().picture;
    EXPECT_EQ(at.right, form.ClientWidth() - 8);
    EXPECT_EQ(at.bottom, form.ClientHeight() - 12);
  }
  // GetObjectType returns 0 once the handle is no longer valid, so destroying the form also
  // deletes its bitmap.
  EXPECT_EQ(GetObjectType(picture), 0u);
}

}  // namespace
}  // namespace tessaroxa::dialogs
