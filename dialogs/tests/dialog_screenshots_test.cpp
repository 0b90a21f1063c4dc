// Pictures of the export, office and print dialogs as the screen shows them, written
// beside the test in the build tree, with a pack of readable texts.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/export_dialog_win.h"
#include "dialogs/office_dialog_win.h"
#include "dialogs/print_dialog_win.h"
#include "controls/tests/screenshot_win.h"
#include "dialogs/tests/dialog_harness_win.h"
#include "framework/application_win.h"

namespace tessaroxa::dialogs {
namespace {

// A UTF-16 pack with a byte-order mark first and readable texts for the three sections, so the
// pictures show real wording instead of key markers.
const wchar_t* const kPack =
    L"\xFEFF"
    L"[EXPORT_IMAGE]\r\n0=Export picture\r\n1=Options\r\n2=Resolution\r\n3=Angle\r\n"
    L"4=degrees\r\n5=Mirror\r\n6=Negative\r\n7=To the clipboard\r\n8=Anti-aliased\r\n"
    L"9=Add noise\r\n10=Level\r\n11=Bitmap (BMP)\r\n12=JPEG (JPG)\r\n13=GIF\r\n"
    L"14=Enhanced metafile (EMF)\r\n15=TIFF (TIF)\r\n16=PNG\r\n17=PCX\r\n18=Notes\r\n"
    L"19=Screen resolution: \r\n20=Printer resolution: \r\n21=No printer is installed.\r\n"
    L"22=A higher resolution makes a larger file.\r\n23=GIF, EMF, TIF and PNG keep a clear "
    L"background.\r\n24=OK\r\n25=Cancel\r\n"
    L"[DOCBRIDGE]\r\n0=Send to \r\n1=Options\r\n2=Resolution\r\n3=Angle\r\n4=degrees\r\n"
    L"5=Transparent\r\n6=Mirror\r\n7=PNG temporary file\r\n8=Negative\r\n9=Add noise\r\n"
    L"10=Level\r\n11=Do not show this dialog again\r\n12=Notes\r\n13=Screen resolution: \r\n"
    L"14=Printer resolution: \r\n15=No printer is installed.\r\n16=The picture is placed at "
    L"the cursor.\r\n17=OK\r\n18=Cancel\r\n"
    L"[PRINT_SETUP]\r\n0=Print options\r\n1=Positive\r\n2=Mirrored\r\n3=Vector output\r\n"
    L"4=Print to an EMF file\r\n5=Copies\r\n6=copies\r\n7=Printer\r\n8=OK\r\n9=Cancel\r\n"
    L"10=Printer resolution: \r\n11=No printer is installed.\r\n";

class ScreenshotsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitializeDialogs();
    HANDLE file = CreateFileW(Pack().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    // The byte-order mark is the literal's first character, so writing wcslen characters of two
    // bytes each puts it at the start of the file.
    WriteFile(file, kPack, static_cast<DWORD>(wcslen(kPack) * sizeof(wchar_t)), &written, nullptr);
    CloseHandle(file);
  }
  static void TearDownTestSuite() { DeleteFileW(Pack().c_str()); }
  static std::wstring Pack() { return test_support::TempPath(L"screens.ini"); }

  // Shows the form in front and writes what the screen shows of it as a PNG file; the
  // controls lie inside the dialog and no caption covers another.
  static void Shoot(framework::TCustomForm& form, const std::string& path) {
    form.Show();
    // Layout is checked before painting: no control lies outside the client area and no caption
    // overlaps another.
    EXPECT_EQ(controls::test_support::ControlsOutsideTheClient(form), std::vector<std::string>{});
    EXPECT_EQ(controls::test_support::OverlappingCaptions(form), std::vector<std::string>{});
    // The form is brought to the front and repainted, frame and children included, with
    // RDW_UPDATENOW; GdiFlush then sends any batched drawing out so the screen capture sees it.
    SetForegroundWindow(form.Handle());
    RedrawWindow(form.Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    framework::Application().ProcessMessages();
    GdiFlush();
    // The client area: under a display without a window manager nobody draws the
    // platform's frame.
    RECT client;
    GetClientRect(form.Handle(), &client);
    POINT origin{0, 0};
    ClientToScreen(form.Handle(), &origin);
    // The client rectangle in screen coordinates, found from the client origin and the client
    // size.
    const RECT area{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
    imaging::Pixmap picture;
    ASSERT_TRUE(controls::test_support::CaptureScreen(area, picture));
    // Counts pixels whose first two channels differ, that is pixels that are not grey; more than
    // 100 of them shows the capture held the dialog and not an empty screen.
    int coloured = 0;
    for (int y = 0; y < picture.height; ++y) {
      const std::uint8_t* row = picture.Row(y);
      for (int x = 0; x < picture.width; ++x) coloured += row[3 * x] != row[3 * x + 1];
    }
    EXPECT_GT(coloured, 100) << "the screen showed nothing of the dialog";
    EXPECT_TRUE(controls::test_support::WritePng(picture, path));
    // The form is hidden once it has been captured.
    form.Hide();
  }
};

TEST_F(ScreenshotsTest, Export) {
  TfrmExport form(nullptr, Pack(), 300 | kPrinterInstalled);
  // Row 5 is chosen and Box5 is clicked through the platform, so the picture shows a chosen row
  // and a ticked box.
  form.List->SetItemIndex(5);
  SendMessageW(form.Box5->Handle(), BM_CLICK, 0, 0);
  Shoot(form, TESSAROXA_SCREENSHOTS "/dialogs_export.png");
}

TEST_F(ScreenshotsTest, Office) {
  // Target 0 in the choice field gives the dialog the first office target.
  TfrmSendOffice form(nullptr, Pack(), 300 | (0u << 12));
  Shoot(form, TESSAROXA_SCREENSHOTS "/dialogs_office.png");
}

TEST_F(ScreenshotsTest, PrintWithAPrinter) {
  // With a printer: the positive box ticked, 1 copy and 600 as the resolution.
  TfrmPrintSetup form(nullptr, Pack(), kPrinterInstalled | 600 | kPrintPositive | (1u << 16));
  Shoot(form, TESSAROXA_SCREENSHOTS "/dialogs_print_printer.png");
}

TEST_F(ScreenshotsTest, PrintWithoutAPrinter) {
  // Without kPrinterInstalled, the dialog shows its no-printer note; the positive and EMF boxes
  // are ticked.
  TfrmPrintSetup form(nullptr, Pack(), kPrintPositive | kPrintToEmf | (1u << 16));
  Shoot(form, TESSAROXA_SCREENSHOTS "/dialogs_print_no_printer.png");
}

}  // namespace
}  // namespace tessaroxa::dialogs
