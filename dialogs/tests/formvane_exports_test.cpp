// The dialogs through Formvane.dll as the main program calls them: controls found by
// the texts of a pack written for the test, in English markers and in Chinese.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dialogs/formvane.h"
#include "dialogs/tests/dialog_harness_win.h"

namespace tessaroxa::dialogs {
namespace {

using test_support::FindWindowByText;
using test_support::MarkerText;
using test_support::ModalDriver;
using test_support::PackSection;
using test_support::WindowText;

// Used in place of a section name as the text prefix, so the Chinese pack's texts read this
// string, then "#" and the key, as MarkerText builds them.
const std::wstring kChinese = L"\x5BFC\x51FA\x56FE\x7247";  // "export picture"

// The packs are written once for the whole suite; each test gets its own host window and the
// fields below that Drive fills in.
class FormvaneTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Each key's text names its section and key, such as EXPORT_IMAGE#24, so tests can find a
    // control by the text it shows; the ranges are keys 0 to 25, 0 to 18 and 0 to 11.
    ASSERT_TRUE(test_support::WriteLanguagePack(
        Pack(), {PackSection(L"EXPORT_IMAGE", 0, 25), PackSection(L"DOCBRIDGE", 0, 18),
                 PackSection(L"PRINT_SETUP", 0, 11)}));
    // Only the export section is written in Chinese, so only CreateExport is driven with this
    // pack.
    ASSERT_TRUE(test_support::WriteLanguagePack(ChinesePack(),
                                                {PackSection(L"EXPORT_IMAGE", 0, 25, kChinese)}));
  }
  static void TearDownTestSuite() {
    DeleteFileW(Pack().c_str());
    DeleteFileW(ChinesePack().c_str());
  }
  static std::wstring Pack() { return test_support::TempPath(L"formvane.ini"); }
  static std::wstring ChinesePack() { return test_support::TempPath(L"formvane_cn.ini"); }

  // Calls `show` with a host window as owner while `act` works on the dialog.
  bool Drive(std::function<bool(HWND host)> show, std::function<void(HWND dialog)> act) {
    // The callback sees the dialog once it is up; it records caption, owner chain and extended
    // style before `act` can close it.
    ModalDriver driver(
        [&](HWND dialog) {
          shownCaption = WindowText(dialog);
          HWND application = GetWindow(dialog, GW_OWNER);
          // True only for a two-step chain: the dialog's owner is a window that is itself owned by
          // the host handle passed to `show`.
          ownedByHost = application && GetWindow(application, GW_OWNER) == host.handle();
          // WS_EX_APPWINDOW would give the dialog its own taskbar button; the tests expect it to
          // be absent.
          appWindow = (GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_APPWINDOW) != 0;
          act(dialog);
        },
        host.handle());
    // Blocks in the dialog's modal loop until `act` closes it, then gives back the export's own
    // result.
    const bool result = show(host.handle());
    // Without `acted` the checks on the recorded fields would test nothing; `leftOpen` catches a
    // dialog that `act` failed to close.
    EXPECT_TRUE(driver.acted());
    EXPECT_FALSE(driver.leftOpen());
    return result;
  }

  test_support::HostWindow host;
  std::wstring shownCaption;
  bool ownedByHost = false;
  // Starts true so that a dialog the driver never saw cannot pass the EXPECT_FALSE on this field.
  bool appWindow = true;
};

// Ticks the check box, or presses the button, that shows `text`.
void Press(HWND dialog, const std::wstring& text, bool checkBox) {
  HWND control = FindWindowByText(dialog, text);
  ASSERT_NE(control, nullptr) << "no control shows this text";
  // Check boxes get BM_CLICK, which toggles them and notifies the dialog; push buttons get a
  // simulated mouse click.
  if (checkBox)
    SendMessageW(control, BM_CLICK, 0, 0);
  else
    test_support::ClickWindow(control);
}

TEST_F(FormvaneTest, ExportThroughTheLibraryWritesWhatWasTicked) {
  // Low bits hold 300 as the resolution; 0x08000000 is a bit the dialog must carry through to the
  // result unchanged.
  DWORD options = 300 | 0x08000000;
  int angle = 5;
  EXPECT_TRUE(
      Drive([&](HWND owner) { return CreateExport(owner, &options, &angle, Pack().c_str()); },
            [](HWND dialog) {
              Press(dialog, L"EXPORT_IMAGE#5", true);  // mirror
              Press(dialog, L"EXPORT_IMAGE#6", true);  // negative
              // Key 24 is the OK button; it ends the modal loop with a true result.
              Press(dialog, L"EXPORT_IMAGE#24", false);
            }));
  EXPECT_EQ(shownCaption, L"EXPORT_IMAGE#0");
  EXPECT_TRUE(ownedByHost);
  EXPECT_FALSE(appWindow);
  // The two ticked boxes add 0x01000000 and 0x10000000; everything passed in stays, the format
  // field is still 0.
  EXPECT_EQ(options, 300u | 0x08000000u | 0x01000000u | 0x10000000u);
  // OK writes the angle back, and the 5 passed in comes back as 0.
  EXPECT_EQ(angle, 0);
}

TEST_F(FormvaneTest, AChinesePackShowsItsTexts) {
  DWORD options = 96;
  int angle = 0;
  EXPECT_TRUE(Drive(
      [&](HWND owner) { return CreateExport(owner, &options, &angle, ChinesePack().c_str()); },
      [](HWND dialog) {
        // Ticking key 7 adds 0x20000000 to the word on OK.
        Press(dialog, MarkerText(kChinese, 7), true);  // to the clipboard
        Press(dialog, MarkerText(kChinese, 24), false);
      }));
  EXPECT_EQ(shownCaption, MarkerText(kChinese, 0));
  EXPECT_EQ(options, 96u | 0x20000000u);
}

TEST_F(FormvaneTest, OfficeNamesItsTargetAndCancelLeavesTheWord) {
  // Resolution 200 with 1 in bits 12 to 15; that field picks the office target named in the
  // caption.
  DWORD options = 200 | (1u << 12);
  int angle = 30;
  EXPECT_FALSE(
      Drive([&](HWND owner) { return CreateOffice(owner, &options, &angle, Pack().c_str()); },
            [](HWND dialog) {
              Press(dialog, L"DOCBRIDGE#6", true);
              // Key 18 is Cancel: the dialog returns false and neither the word nor the angle is
              // written, despite the tick on key 6.
              Press(dialog, L"DOCBRIDGE#18", false);
            }));
  // Target 1 appends its program name directly after key 0's text.
  EXPECT_EQ(shownCaption, L"DOCBRIDGE#0Microsoft Excel");
  EXPECT_EQ(options, 200u | (1u << 12));
  EXPECT_EQ(angle, 30);
}

TEST_F(FormvaneTest, OfficeOkWithTheDefaults) {
  // Target 9 has no name, so the caption is key 0 alone.
  DWORD options = 200 | (9u << 12);
  int angle = 30;
  EXPECT_TRUE(
      Drive([&](HWND owner) { return CreateOffice(owner, &options, &angle, Pack().c_str()); },
            [](HWND dialog) { Press(dialog, L"DOCBRIDGE#17", false); }));
  EXPECT_EQ(shownCaption, L"DOCBRIDGE#0");
  // OK with nothing touched adds 0x04000000 and 0x20000000 and resets the angle to 0.
  EXPECT_EQ(options, 200u | (9u << 12) | 0x04000000u | 0x20000000u);
  EXPECT_EQ(angle, 0);
}

TEST_F(FormvaneTest, PrintSetupOkAndCloseBox) {
  // 0x2000 and a byte field of 4 in bits 16 to 23; the print dialog takes no angle.
  DWORD options = 0x2000 | (4u << 16);
  EXPECT_TRUE(Drive([&](HWND owner) { return CreatePrintDlg(owner, &options, Pack().c_str()); },
                    [](HWND dialog) {
                      Press(dialog, L"PRINT_SETUP#2", true);  // mirrored
                      Press(dialog, L"PRINT_SETUP#8", false);
                    }));
  // Ticking key 2 adds 0x1000; the other bits are kept.
  EXPECT_EQ(options, 0x2000u | 0x1000u | (4u << 16));

  // The second run starts from the word that the first run wrote.
  EXPECT_FALSE(Drive([&](HWND owner) { return CreatePrintDlg(owner, &options, Pack().c_str()); },
                     [](HWND dialog) {
                       Press(dialog, L"PRINT_SETUP#1", true);
                       RECT frame;
                       GetWindowRect(dialog, &frame);
                       // 10 pixels in from the top-right corner, in screen coordinates as
                       // WM_NCHITTEST expects; the dialog reports its close box there as
                       // HTSYSMENU.
                       const LPARAM box = MAKELPARAM(frame.right - 10, frame.top + 10);
                       EXPECT_EQ(SendMessageW(dialog, WM_NCHITTEST, 0, box), HTSYSMENU);
                       // Releasing the button on that area closes the dialog as Cancel does, so
                       // the tick on key 1 never reaches the word.
                       SendMessageW(dialog, WM_NCLBUTTONUP, HTSYSMENU, box);
                     }));
  EXPECT_EQ(options, 0x2000u | 0x1000u | (4u << 16));
}

// No ModalDriver runs here, so each call has to return false without showing a dialog at all.
TEST_F(FormvaneTest, MissingResultsRefuseWithoutADialog) {
  DWORD options = 1;
  int angle = 1;
  EXPECT_FALSE(CreateExport(host.handle(), nullptr, &angle, Pack().c_str()));
  EXPECT_FALSE(CreateExport(host.handle(), &options, nullptr, Pack().c_str()));
  EXPECT_FALSE(CreateOffice(host.handle(), nullptr, &angle, Pack().c_str()));
  EXPECT_FALSE(CreatePrintDlg(host.handle(), nullptr, Pack().c_str()));
}

}  // namespace
}  // namespace tessaroxa::dialogs
