// The about box through window messages: the texts from the pack and the reseller's
// file, what each zone and link opens through the shell service, keys, the close box.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/tests/dialog_labels.h"
#include "common/tests/shell_address_cases.h"
#include "dialogs/about_box_win.h"
#include "dialogs/about_rules.h"
#include "dialogs/dialog_frames_win.h"
#include "dialogs/shell_service_win.h"
#include "dialogs/tests/dialog_harness_win.h"
#include "dialogs/tests/reseller_folder_win.h"
#include "dialogs/tests/screenshot_win.h"

namespace tessaroxa::dialogs {
namespace {

using test_support::MarkerText;

// Every address the box hands to the shell during a test, in order.
std::vector<std::wstring> gOpened;

HINSTANCE RecordOpen(HWND, const wchar_t* address) {
  gOpened.push_back(address);
  // 33 is above 32, which ShellExecuteW callers read as success.
  return reinterpret_cast<HINSTANCE>(33);
}

// The text the test pack holds for ABOUT_BOX key `key`.
std::wstring About(int key) { return MarkerText(L"ABOUT_BOX", key); }

POINT CentreOf(const framework::TControl* control) {
  return {control->Left() + control->Width() / 2, control->Top() + control->Height() / 2};
}
// Integer midpoint of the zone.
POINT CentreOf(const RECT& zone) { return {(zone.left + zone.right) / 2, (zone.top + zone.bottom) / 2}; }

// A point of the zone that no label covers (labels take their own clicks).
POINT FreePointIn(TAboutBox& box, const RECT& zone) {
  // Scans from 2 pixels inside the bottom-right corner in steps of 2 and returns the first point
  // outside every visible control; if all are covered it falls back to the centre.
  for (int y = zone.bottom - 2; y > zone.top; y -= 2) {
    for (int x = zone.right - 2; x > zone.left; x -= 2) {
      bool covered = false;
      for (int i = 0; i < box.ControlCount() && !covered; ++i) {
        const framework::TControl* c = box.Controls(i);
        // Half-open bounds: the right and bottom edges of a control are not covered.
        covered = c->Visible() && x >= c->Left() && x < c->Left() + c->Width() && y >= c->Top() &&
                  y < c->Top() + c->Height();
      }
      if (!covered) return {x, y};
    }
  }
  return CentreOf(zone);
}

// SendMessageW delivers the down and the up synchronously at client coordinates, so the box acts
// on the click before ClickAt returns.
void ClickAt(HWND window, POINT at) {
  const LPARAM where = MAKELPARAM(at.x, at.y);
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, where);
  SendMessageW(window, WM_LBUTTONUP, 0, where);
}

class AboutBoxTest : public testing::Test {
 protected:
  // Each test writes a fresh pack with ABOUT_BOX keys 0 to 5, empties the record and installs
  // RecordOpen, so no real browser or mail program opens.
  void SetUp() override {
    InitializeDialogs();
    pack_ = test_support::TempPath(L"about.ini");
    ASSERT_TRUE(test_support::WriteLanguagePack(pack_, {{L"ABOUT_BOX", 0, 5}}));
    gOpened.clear();
    previous_ = SetShellOpenService(RecordOpen);
  }
  void TearDown() override {
    // Restores whatever service was installed before, not necessarily the default.
    SetShellOpenService(previous_);
    DeleteFileW(pack_.c_str());
  }
  // Shows the box; `act` works on it inside its modal loop.
  void Run(const std::function<void(TAboutBox&)>& act) {
    // The driver's callback gets the box's window while ShowAboutBox is still running its modal
    // loop.
    test_support::ModalDriver driver([&](HWND dialog) {
      auto* box = dynamic_cast<TAboutBox*>(framework::TWinControl::FromHandle(dialog));
      ASSERT_NE(box, nullptr);
      act(*box);
    });
    // ShowAboutBox returns only when the box closes, so each `act` must close it, by key or click,
    // or the leftOpen check fails.
    ShowAboutBox(host_.handle(), {pack_, L"V 1.2.3"});
    EXPECT_TRUE(driver.acted());
    EXPECT_FALSE(driver.leftOpen()) << "the box did not close";
  }

  std::wstring pack_;
  ShellOpenFn previous_ = nullptr;
  test_support::HostWindow host_;
};

TEST_F(AboutBoxTest, WithoutResellerFileThePackFillsTheCaptions) {
  Run([&](TAboutBox& box) {
    // Each getter reads the label when called, so the helper sees the current text.
    auto label = [&box](int number) { return [&box, number] { return box.Lbl(number)->Text(); }; };
    test_support::ExpectEveryLabelShowsItsKey("TAboutBox", {{"Lbl1", label(1)},
                                                            {"Lbl3", label(3)},
                                                            {"Lbl6", label(6)},
                                                            {"Lbl8", label(8)},
                                                            {"Lbl10", label(10)},
                                                            {"Lbl12", label(12)}});
    // Pack keys 0 to 5 fill the captions Lbl1, Lbl3, Lbl6, Lbl8, Lbl10 and Lbl12; Lbl2 holds the
    // version passed to ShowAboutBox.
    EXPECT_EQ(box.Lbl(1)->Text(), About(0));
    EXPECT_EQ(box.Lbl(2)->Text(), L"V 1.2.3");
    EXPECT_EQ(box.Lbl(3)->Text(), About(1));
    EXPECT_EQ(box.Lbl(6)->Text(), About(2));
    EXPECT_EQ(box.Lbl(8)->Text(), About(3));
    EXPECT_EQ(box.Lbl(10)->Text(), About(4));
    EXPECT_EQ(box.Lbl(12)->Text(), About(5));
    EXPECT_EQ(box.Lbl(kOwnMailLabel)->Text(), AboutBuiltIns::kMail);
    EXPECT_EQ(box.Lbl(kOwnWebLabel)->Text(), AboutBuiltIns::kWeb);
    // The window text is the built-in web address.
    EXPECT_EQ(box.Text(), AboutBuiltIns::kWeb);
    // Value labels end 16 pixels from the right edge.
    EXPECT_EQ(box.Lbl(kOwnWebLabel)->Left() + box.Lbl(kOwnWebLabel)->Width(),
              box.ClientWidth() - 16);
    // No caption or sizing frame: the box draws its own frame.
    EXPECT_EQ(GetWindowLongW(box.Handle(), GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME), 0);
    EXPECT_TRUE(test_support::Screenshot(box.Handle(), test_support::ShotPath("about_builtin")));
    SendMessageW(box.Handle(), WM_KEYDOWN, VK_SPACE, 0);  // any key closes
  });
  // Neither the key nor anything shown opens the shell.
  EXPECT_TRUE(gOpened.empty());
}

TEST_F(AboutBoxTest, ResellerPairsNeedBothPartsAndPlainValuesFill) {
  test_support::ResellerFolder reseller;
  // Pairs are caption, bar, value: a pair without a bar, with an empty caption or with an empty
  // value changes nothing, while name, email and web fill the tile and the reseller labels.
  ASSERT_TRUE(reseller.WriteAboutInf({L"MAILINF=Mail without bar", L"ICQINF=|lonely value",
                                      L"TELINF=Phone:|+11 222", L"WEBINF=Web:|",
                                      L"name=Reseller Ltd", L"email=sales@reseller.example",
                                      L"web=www.reseller.example"}));
  Run([&](TAboutBox& box) {
    // Only TELINF has both parts, so only Lbl10 and Lbl11 differ from the pack and built-ins.
    EXPECT_EQ(box.Lbl(6)->Text(), About(2));
    EXPECT_EQ(box.Lbl(kOwnMailLabel)->Text(), AboutBuiltIns::kMail);
    EXPECT_EQ(box.Lbl(8)->Text(), About(3));
    EXPECT_EQ(box.Lbl(9)->Text(), AboutBuiltIns::kMessenger);
    EXPECT_EQ(box.Lbl(10)->Text(), L"Phone:");
    EXPECT_EQ(box.Lbl(11)->Text(), L"+11 222");
    EXPECT_EQ(box.Lbl(12)->Text(), About(5));
    EXPECT_EQ(box.Tile->Text(), L"Reseller Ltd");
    EXPECT_EQ(box.Lbl(kResellerMailLabel)->Text(), L"sales@reseller.example");
    EXPECT_EQ(box.Lbl(kResellerWebLabel)->Text(), L"www.reseller.example");
    SendMessageW(box.Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  });
}

TEST_F(AboutBoxTest, EachZoneAndLinkOpensItsValueThroughTheShell) {
  test_support::ResellerFolder reseller;
  // A 134 by 150 About.bmp gives the box the picture zones that the cases click.
  ASSERT_TRUE(reseller.WritePicture(L"About.bmp", 134, 150, RGB(230, 240, 255)));
  ASSERT_TRUE(reseller.WriteAboutInf({L"name=Reseller Ltd", L"email=sales@reseller.example",
                                      L"web=www.reseller.example"}));
  struct Case {
    const char* where;
    std::function<POINT(TAboutBox&)> at;
    std::wstring opened;
  };
  const std::wstring web = AboutBuiltIns::kWeb;
  const Case cases[] = {
      {"mail label", [](TAboutBox& b) { return CentreOf(b.Lbl(kOwnMailLabel)); },
       std::wstring(L"mailto:") + AboutBuiltIns::kMail},
      {"web label", [](TAboutBox& b) { return CentreOf(b.Lbl(kOwnWebLabel)); }, web},
      {"reseller mail", [](TAboutBox& b) { return CentreOf(b.Lbl(kResellerMailLabel)); },
       L"mailto:sales@reseller.example"},
      {"reseller web", [](TAboutBox& b) { return CentreOf(b.Lbl(kResellerWebLabel)); },
       L"http://www.reseller.example"},
      {"about picture", [](TAboutBox& b) { return CentreOf(b.AboutZone()); }, web},
      {"extra picture", [](TAboutBox& b) { return CentreOf(b.ExtraZone()); },
       L"http://www.reseller.example"},
      {"signature", [](TAboutBox& b) { return FreePointIn(b, b.SignatureZone()); }, web},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    gOpened.clear();
    Run([&](TAboutBox& box) {
      // Only one case takes the screenshot, with the reseller picture shown.
      if (std::string(c.where) == "extra picture") {
        EXPECT_TRUE(
            test_support::Screenshot(box.Handle(), test_support::ShotPath("about_reseller")));
      }
      ClickAt(box.Handle(), c.at(box));
    });
    // Each click opens exactly one address, not zero and not several.
    ASSERT_EQ(gOpened.size(), 1u);
    EXPECT_EQ(gOpened[0], c.opened);
  }
}

// An executable path as the pair value and a "file:" reseller web value never reach the shell,
// whether clicked as a link or through the extra picture.
TEST_F(AboutBoxTest, AResellerProgramIsNeverOpened) {
  test_support::ResellerFolder reseller;
  ASSERT_TRUE(reseller.WritePicture(L"About.bmp", 134, 150, RGB(230, 240, 255)));
  ASSERT_TRUE(reseller.WriteAboutInf(
      {L"WEBINF=Web:|C:\\Windows\\notepad.exe", L"web=file:///C:/x.bat", L"email=a@b.example\r"}));
  Run([&](TAboutBox& box) { ClickAt(box.Handle(), CentreOf(box.Lbl(kOwnWebLabel))); });
  Run([&](TAboutBox& box) { ClickAt(box.Handle(), CentreOf(box.Lbl(kResellerWebLabel))); });
  Run([&](TAboutBox& box) { ClickAt(box.Handle(), CentreOf(box.ExtraZone())); });
  EXPECT_TRUE(gOpened.empty());
}

// A reseller's value in every place the box takes one: the pairs' values (the built-in
// mail and web links), the plain mail and web values, and the pictures that open the
// web values. Each is shown as written (the longest cut as the box cuts any text); only a
// value the rule lets through is a link.
class AboutBoxAddressTest : public AboutBoxTest,
                            public testing::WithParamInterface<test_support::ShellAddressCase> {};

// The same value goes into the mail and web pairs and the plain email and web entries, so every
// place is tested with it.
TEST_P(AboutBoxAddressTest, OnlyPlainAddressesAreLinksAndReachTheShell) {
  const test_support::ShellAddressCase& c = GetParam();
  test_support::ResellerFolder reseller;
  ASSERT_TRUE(reseller.WritePicture(L"About.bmp", 134, 150, RGB(230, 240, 255)));
  ASSERT_TRUE(reseller.WriteAboutInf({L"MAILINF=Mail:|" + c.value, L"WEBINF=Web:|" + c.value,
                                      L"email=" + c.value, L"web=" + c.value}));
  struct Click {
    const char* where;
    std::function<POINT(TAboutBox&)> at;
    // A reference into the parameter, which outlives the loop.
    const std::wstring& opened;
  };
  const Click clicks[] = {
      {"mail pair", [](TAboutBox& b) { return CentreOf(b.Lbl(kOwnMailLabel)); }, c.mail},
      {"web pair", [](TAboutBox& b) { return CentreOf(b.Lbl(kOwnWebLabel)); }, c.web},
      {"mail value", [](TAboutBox& b) { return CentreOf(b.Lbl(kResellerMailLabel)); }, c.mail},
      {"web value", [](TAboutBox& b) { return CentreOf(b.Lbl(kResellerWebLabel)); }, c.web},
      {"about picture", [](TAboutBox& b) { return CentreOf(b.AboutZone()); }, c.web},
      {"extra picture", [](TAboutBox& b) { return CentreOf(b.ExtraZone()); }, c.web},
  };
  // Every value label should show the value cut to the box's longest shown length.
  const std::wstring shown = c.value.substr(0, TAboutBox::kLongestShownValue);
  for (const Click& click : clicks) {
    SCOPED_TRACE(click.where);
    gOpened.clear();
    Run([&](TAboutBox& box) {
      // Labels 7 and 16 hold mail values, 13 and 22 web values, as the link check below uses.
      for (int value : {7, 13, 16, 22}) {
        EXPECT_EQ(box.Lbl(value)->Text().size(), shown.size()) << value;
        EXPECT_TRUE(box.Lbl(value)->Text() == shown) << value;
        const bool link = value == 7 || value == 16 ? !c.mail.empty() : !c.web.empty();
        // A link is marked by a cursor other than the default; an empty expected address means no
        // link.
        EXPECT_EQ(box.Lbl(value)->Cursor() != framework::crDefault, link) << value;
      }
      ClickAt(box.Handle(), click.at(box));
    });
    // Either nothing was opened or exactly the address the rule allows for that place.
    EXPECT_EQ(gOpened, click.opened.empty() ? std::vector<std::wstring>{}
                                            : std::vector<std::wstring>{click.opened});
  }
}

// One instance per shared address case, named by ShellAddressCaseName.
INSTANTIATE_TEST_SUITE_P(Values, AboutBoxAddressTest,
                         testing::ValuesIn(test_support::ShellAddressCases()),
                         test_support::ShellAddressCaseName);

TEST_F(AboutBoxTest, CloseBoxIsLitAndAnsweredAsClientTheStripDrags) {
  Run([&](TAboutBox& box) {
    RECT window;
    GetWindowRect(box.Handle(), &window);
    // The box has no frame, so offsets from the window's top-left are client coordinates too.
    const auto hit = [&](int x, int y) {
      return SendMessageW(box.Handle(), WM_NCHITTEST, 0, MAKELPARAM(window.left + x, window.top + y));
    };
    const int width = box.ClientWidth();
    // The close box 10 pixels in from the top right answers HTCLIENT so the box gets the click; 40
    // pixels in, the top strip is caption and drags; the body is client.
    EXPECT_EQ(hit(width - 10, 10), HTCLIENT);
    EXPECT_EQ(hit(width - 40, 10), HTCAPTION);
    EXPECT_EQ(hit(40, 120), HTCLIENT);
    // Clicking the close box closes the box and opens nothing.
    ClickAt(box.Handle(), {width - 10, 10});
  });
  EXPECT_TRUE(gOpened.empty());
}

}  // namespace
}  // namespace tessaroxa::dialogs
