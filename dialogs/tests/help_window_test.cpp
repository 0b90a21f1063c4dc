// The help window through window messages: the topic selected at opening, pages from
// the help library or none without it, clicks moving the red mark.
#include <windows.h>

#include <gtest/gtest.h>

#include "common/tests/dialog_labels.h"
#include "dialogs/dialog_frames_win.h"
#include "dialogs/help_window_win.h"
#include "dialogs/tests/dialog_harness_win.h"
#include "dialogs/tests/screenshot_win.h"

namespace tessaroxa::dialogs {
namespace {

// TColor keeps red in the low byte, so 0x0000FF is pure red; kTopic is the colour the labels that
// are not selected show.
constexpr framework::TColor kRed = 0x0000FF;
constexpr framework::TColor kTopic = 0xFF8000;

class HelpWindowTest : public testing::Test {
 protected:
  // InitializeDialogs must run before a form is built; the pack, with keys 0 to 14, is rewritten
  // for each test.
  void SetUp() override {
    InitializeDialogs();
    pack_ = test_support::TempPath(L"help.ini");
    ASSERT_TRUE(test_support::WriteLanguagePack(pack_, {{L"HELP_WINDOW", 0, 14}}));
  }
  void TearDown() override { DeleteFileW(pack_.c_str()); }
  // An empty library string still gives the window a page (see the Topic10 test); a path to a
  // missing file gives none.
  void Run(unsigned topic, const std::function<void(TfrmHelp&)>& act,
           const std::wstring& library = L"") {
    TfrmHelp window(nullptr, {nullptr, topic, L"Help", pack_, library});
    test_support::ModalDriver driver([&](HWND) {
      act(window);
      // Cancelling after `act` ends the modal loop, so ShowModal returns and the window is
      // destroyed at the end of the scope.
      window.SetModalResult(framework::mrCancel);
    });
    window.ShowModal();
    EXPECT_TRUE(driver.acted());
  }
  int RedLabels(const TfrmHelp& window) {
    int count = 0;
    // Each comparison adds 0 or 1, so a result of 1 means exactly one label is marked red.
    for (auto* label : window.Topics) count += label->Font().Color() == kRed;
    return count;
  }

  std::wstring pack_;
};

TEST_F(HelpWindowTest, Topic10SelectsLaAndShowsPageH10) {
  Run(10, [&](TfrmHelp& window) {
    EXPECT_EQ(window.Text(), L"Help " + test_support::MarkerText(L"HELP_WINDOW", 0));
    // Label 10 shows key 12: label i takes key i + 2, so the last label, 12, takes key 14, the
    // pack's last key.
    EXPECT_EQ(window.Topics[10]->Text(), test_support::MarkerText(L"HELP_WINDOW", 12));
    EXPECT_EQ(window.Selected(), 10);
    EXPECT_EQ(window.Topics[10]->Font().Color(), kRed);
    EXPECT_EQ(RedLabels(window), 1);
    EXPECT_NE(window.Page(), nullptr);
    EXPECT_EQ(window.ClientHeight(), 500);
    EXPECT_TRUE(test_support::Screenshot(window.Handle(), test_support::ShotPath("help_page")));
  });
}

// Each topic label names the page it opens.
TEST_F(HelpWindowTest, EveryLabelShowsItsKey) {
  // The form is only built, never shown; its label texts are read straight from the controls.
  TfrmHelp window(nullptr, {nullptr, 0, L"Help", pack_, L""});
  test_support::ShownLabels shown{{"LL", [&] { return window.LL->Text(); }}};
  static const std::string topics[] = {"L0", "L1", "L2", "L3", "L4", "L5", "L6",
                                       "L7", "L8", "L9", "La", "Lb", "Lc"};
  // The names array holds 13 entries, which is the number of labels that topics 0 to 12 select.
  for (size_t i = 0; i < window.Topics.size(); ++i)
    shown[topics[i]] = [&window, i] { return window.Topics[i]->Text(); };
  test_support::ExpectEveryLabelShowsItsKey("TfrmHelp", shown);
}

TEST_F(HelpWindowTest, AClickMovesTheRedMarkAndThePage) {
  Run(0, [&](TfrmHelp& window) {
    const HBITMAP first = window.Page();
    EXPECT_NE(first, nullptr);
    const auto* target = window.Topics[3];
    // A point 2 pixels inside label 3 at half its height, in the window's client coordinates; the
    // down-up pair is handled as a click.
    const LPARAM at = MAKELPARAM(target->Left() + 2, target->Top() + target->Height() / 2);
    SendMessageW(window.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(window.Handle(), WM_LBUTTONUP, 0, at);
    EXPECT_EQ(window.Selected(), 3);
    EXPECT_EQ(window.Topics[3]->Font().Color(), kRed);
    // The previously selected label goes back to the topic colour, so the red mark only moves.
    EXPECT_EQ(window.Topics[0]->Font().Color(), kTopic);
    EXPECT_NE(window.Page(), nullptr);
  });
}

// The library path names a file that is never created, so no page can be loaded, yet every label
// still shows and topic 2 is selected.
TEST_F(HelpWindowTest, WithoutTheHelpLibraryTheTopicsShowWithoutAPage) {
  Run(
      2,
      [&](TfrmHelp& window) {
        EXPECT_EQ(window.Page(), nullptr);
        for (auto* label : window.Topics) EXPECT_TRUE(label->Visible());
        EXPECT_EQ(window.Selected(), 2);
      },
      test_support::TempPath(L"no_such_library.dll"));
}

TEST_F(HelpWindowTest, TopicOutsideTheListSelectsNothing) {
  // 13 is the first number past the last label; 65535 checks a large value.
  for (unsigned topic : {13u, 65535u}) {
    Run(topic, [&](TfrmHelp& window) {
      EXPECT_FALSE(window.Selected());
      EXPECT_EQ(RedLabels(window), 0);
      EXPECT_EQ(window.Page(), nullptr);
    });
  }
}

}  // namespace
}  // namespace tessaroxa::dialogs
