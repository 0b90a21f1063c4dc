// The real picture dialogs under the platform: shown by the test, checked while shown
// and closed from a second thread (which also closes a dialog that never reports, so
// nothing hangs). Each test leaves a screenshot of its dialog beside the program.
#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "common/tests/temp_folder_win.h"
#include "controls/picture_dialogs_win.h"
#include "controls/tests/screenshot_win.h"
#include "controls/tests/window_fixture_win.h"
#include "framework/application_win.h"
#include "sealmodel/qel_bitmap_win.h"
#include "sealmodel/seal_model_win.h"
#include "sealmodel/text_table.h"

namespace tessaroxa::controls {
namespace {

using test_support::TempPath;

// The dialog reports itself before the platform shows it, so it is shown first.
bool ShownScreenshot(HWND window, const std::string& path) {
  // SW_SHOWNA shows the window without activating it, so the capture does not move focus away from
  // the dialog's controls.
  ShowWindow(window, SW_SHOWNA);
  return test_support::Screenshot(window, path);
}

// Each wchar_t is cut down to a char, which keeps the text only for ASCII paths such as the
// temporary folder and file names here.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

class PictureDialogTest : public test_support::FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    // The bitmap format is registered before any dialog tries to load a preview. The DPI of 120 is
    // what the first test expects from GetResolution.
    sealmodel::RegisterQelBitmap();
    sealmodel::GScreenDpi = 120;
    // Texts 0, 1, 3 and 4 are set to their own keys, so a caption shows which text a control took.
    for (int n : {0, 1, 3, 4})
      sealmodel::SetUnitText(sealmodel::kSystemGuiSection, n, L"SYSTEM_GUI#" + std::to_wstring(n));
    folder = TempPath(L"picture_dialog_test");
    CreateDirectoryW(folder.c_str(), nullptr);
    // A 40 × 30 picture in one colour. The save test later reads its width of 40 back from the
    // preview.
    imaging::Pixmap red;
    ASSERT_TRUE(imaging::AllocatePixmap(red, 40, 30, 24));
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) {
        red.Row(y)[3 * x] = 0;
        red.Row(y)[3 * x + 1] = 0;
        red.Row(y)[3 * x + 2] = 220;
      }
    ASSERT_TRUE(test_support::WritePng(red, Narrow(folder + L"\\red.png")));
    // A file that is not a picture, for the preview to reject.
    std::ofstream(Narrow(folder + L"\\notes.txt")) << "not a picture";
  }
  void TearDown() override {
    // Both files are deleted first because RemoveDirectoryW removes only an empty folder.
    DeleteFileW((folder + L"\\red.png").c_str());
    DeleteFileW((folder + L"\\notes.txt").c_str());
    RemoveDirectoryW(folder.c_str());
    sealmodel::ClearUnitTexts();
    FormTest::TearDown();
  }

  // Runs the dialog; `whileShown` checks it on the dialog's own thread, after which a
  // second thread cancels it (at the latest after 30 s).
  void RunDialog(TQelOpenDialog& dialog, std::function<void(TQelOpenDialog&)> whileShown) {
    // The value is atomic because the closer thread reads it while the dialog thread writes it.
    std::atomic<HWND> window{nullptr};
    // The event is manual-reset (TRUE), so once it is set it stays set for the closer's wait.
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    dialog.initialDir = folder;
    dialog.filter = L"All files|*.*";
    // Execute calls this handler on the dialog's own thread while the dialog is running. Setting
    // done after the checks is what lets the closer go ahead.
    dialog.OnShown = [&](TQelOpenDialog& d) {
      window = d.DialogWindow();
      whileShown(d);
      SetEvent(done);
    };
    // The closer waits at most 30000 ms for done. It then polls for the handle up to 100 × 50 ms,
    // and posts IDCANCEL, which the dialog's own loop handles as the Cancel button.
    std::thread closer([&] {
      WaitForSingleObject(done, 30000);
      for (int tries = 0; tries < 100 && !window.load(); ++tries) Sleep(50);
      if (HWND w = window.load()) PostMessageW(w, WM_COMMAND, IDCANCEL, 0);
    });
    shown = false;
    // Execute blocks in the dialog's loop until the posted cancel closes the dialog.
    dialog.Execute(form.Handle());
    // Setting done again releases the closer when OnShown never ran, so join does not wait the
    // full 30 s.
    SetEvent(done);
    closer.join();
    CloseHandle(done);
    EXPECT_NE(window.load(), nullptr) << "the dialog never reported itself shown";
  }

  // Selects the file in the dialog's file list, as a click does; the platform then
  // reports the selection change.
  static void Select(TQelOpenDialog& dialog, const wchar_t* name) {
    // The file list view sits inside the shell's SHELLDLL_DefView child of the dialog, so the
    // search goes two levels deep.
    HWND list = FindWindowExW(FindWindowExW(dialog.DialogWindow(), nullptr, L"SHELLDLL_DefView",
                                            nullptr),
                              nullptr, L"SysListView32", nullptr);
    ASSERT_NE(list, nullptr) << "no file list view";
    LVFINDINFOW find{};
    find.flags = LVFI_STRING;
    find.psz = name;
    const int item = static_cast<int>(
        SendMessageW(list, LVM_FINDITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
    ASSERT_GE(item, 0) << "no item " << Narrow(name);
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = 0;
    // Item -1 applies the state to every item. This clears all selection first, so only the named
    // file ends up selected.
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&state));
    // Pumping messages lets the dialog handle the selection notification before the caller checks
    // the preview.
    framework::Application().ProcessMessages();
  }

  std::wstring folder;
  bool shown = false;
};

RECT RectIn(HWND window, HWND dialog) {
  RECT r{};
  GetWindowRect(window, &r);
  // With a null source window, the two corners of r are mapped from screen coordinates to the
  // dialog's client coordinates.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

TEST_F(PictureDialogTest, TheStripLiesBelowTheFileListWithTheExtrasOff) {
  TQelOpenDialog dialog;
  RunDialog(dialog, [&](TQelOpenDialog& d) {
    HWND window = d.DialogWindow();
    RECT client{};
    GetClientRect(window, &client);
    const RECT strip = RectIn(d.Strip()->Handle(), window);
    EXPECT_NE(GetWindowLongW(d.Strip()->Handle(), GWL_STYLE) & WS_VISIBLE, 0);
    EXPECT_EQ(GetParent(d.Strip()->Handle()), window);
    EXPECT_GE(strip.left, client.left);
    EXPECT_LE(strip.right, client.right);
    EXPECT_LE(strip.bottom, client.bottom);
    EXPECT_GT(strip.right - strip.left, 0);
    if (HWND list = GetDlgItem(window, kDialogFileList)) {
      EXPECT_GE(strip.top, RectIn(list, window).bottom);
    } else {
      ADD_FAILURE() << "the dialog has no file list";
    }
    // The resolution follows the GScreenDpi of 120 set in SetUp.
    EXPECT_EQ(d.GetResolution(), 120);
    EXPECT_EQ(d.ResolutionEdit()->SpinEditLabel()->Text(), L"SYSTEM_GUI#0");
    EXPECT_EQ(d.ExtraCheckBox()->Text(), L"SYSTEM_GUI#1");
    EXPECT_EQ(d.Preview()->Caption()->Text(), L"SYSTEM_GUI#3");
    EXPECT_FALSE(d.ResolutionEdit()->Enabled());
    d.ExtraCheckBox()->SetChecked(true);
    // With the extras off, checking the box still gives false.
    EXPECT_FALSE(d.GetAntiAliased());

    Select(d, L"notes.txt");
    EXPECT_EQ(d.Preview()->Picture(), nullptr);
    EXPECT_EQ(d.Preview()->Caption()->Text(), L"SYSTEM_GUI#3");
    ShownScreenshot(window, TESSAROXA_DIALOG_SHOTS "/picture_open_dialog.png");
  });
}

TEST_F(PictureDialogTest, APictureShowsItsPreviewAndTheExtrasTakeInput) {
  TQelSaveDialog dialog;
  EXPECT_EQ(dialog.options & OFN_FILEMUSTEXIST, 0u);
  EXPECT_NE(dialog.options & OFN_OVERWRITEPROMPT, 0u);
  dialog.SetExtrasEnabled(true);
  RunDialog(dialog, [&](TQelOpenDialog& d) {
    Select(d, L"red.png");
    // ASSERT leaves only the lambda, so Width is never called on null, and RunDialog still cancels
    // the dialog.
    ASSERT_NE(d.Preview()->Picture(), nullptr);
    EXPECT_EQ(d.Preview()->Picture()->Width(), 40);
    EXPECT_EQ(d.Preview()->Caption()->Text(), L"SYSTEM_GUI#4");

    HWND edit = d.ResolutionEdit()->Handle();
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    test_support::Type(edit, L"700");
    SetFocus(d.ExtraCheckBox()->Handle());  // leaving the edit applies its range
    // The typed 700 comes back as 600, the top of the edit's range, once focus leaves the edit.
    EXPECT_EQ(d.GetResolution(), 600);
    d.ExtraCheckBox()->SetChecked(true);
    EXPECT_TRUE(d.GetAntiAliased());
    ShownScreenshot(d.DialogWindow(), TESSAROXA_DIALOG_SHOTS "/picture_save_dialog.png");
  });
}

}  // namespace
}  // namespace tessaroxa::controls
