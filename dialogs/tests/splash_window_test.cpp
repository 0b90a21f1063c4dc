// The splash window through its exports and window messages: one per process, the
// progress line, closing by the program and by a late click, and both faces.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>

#include "dialogs/dialog_frames_win.h"
#include "dialogs/formvane.h"
#include "dialogs/splash_form_win.h"
#include "dialogs/tests/dialog_harness_win.h"
#include "dialogs/tests/reseller_folder_win.h"
#include "dialogs/tests/screenshot_win.h"
#include "framework/application_win.h"

namespace tessaroxa::dialogs {
namespace {

using test_support::MarkerText;

// This all-ones pointer value is the close request, the value KindOfSplashText reports as kClose.
const auto kClose = reinterpret_cast<const wchar_t*>(UINTPTR_MAX);

std::wstring Splash(int key) { return MarkerText(L"SPLASH_FORM", key); }

// Each test gets a fresh pack with SPLASH_FORM texts 0 to 11 and a splash clock that reads now_,
// so a test can move time forward without waiting.
class SplashTest : public testing::Test {
 protected:
  void SetUp() override {
    InitializeDialogs();
    pack_ = test_support::TempPath(L"splash.ini");
    ASSERT_TRUE(test_support::WriteLanguagePack(pack_, {{L"SPLASH_FORM", 0, 11}}));
    // The clock is set before any splash exists, so the splash's creation time is taken from now_.
    SetSplashClock([this] { return now_; });
  }
  void TearDown() override {
    // Closes any splash a test left open, then handles the pending messages so it is freed before
    // the clock is reset and the next test starts.
    if (CurrentSplash() != nullptr) UpdateSplash(kClose, 0);
    framework::Application().ProcessMessages();
    SetSplashClock(nullptr);
    DeleteFileW(pack_.c_str());
  }
  // Label3 holds the progress line; this call is valid only while a splash exists.
  std::wstring Line() const { return CurrentSplash()->Label3->Text(); }

  std::wstring pack_;
  std::chrono::steady_clock::time_point now_{std::chrono::seconds{1000}};
  test_support::HostWindow host_;
};

TEST_F(SplashTest, OneSplashShowingTextZeroAndTheHostLeavesTheTaskbar) {
  CreateSplash(host_.handle(), pack_.c_str());
  TfrmSplash* splash = CurrentSplash();
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(IsWindowVisible(splash->Handle()));
  EXPECT_NE(GetWindowLongW(splash->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  EXPECT_NE(GetWindowLongW(host_.handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
  EXPECT_EQ(Line(), Splash(0));
  // The progress label's bottom sits 8 pixels above the bottom of the client area.
  EXPECT_EQ(splash->Label3->Top() + splash->Label3->Height() + 8, splash->ClientHeight());
  CreateSplash(host_.handle(), pack_.c_str());
  EXPECT_EQ(CurrentSplash(), splash) << "a second call does nothing";
}

TEST_F(SplashTest, ProgressLineOfEachUpdate) {
  CreateSplash(host_.handle(), pack_.c_str());
  UpdateSplash(nullptr, 4);
  EXPECT_EQ(Line(), Splash(4));
  UpdateSplash(L" fonts", 4);
  EXPECT_EQ(Line(), Splash(4) + L" fonts");
  // Index 12 has no pack text, so only the passed text shows.
  UpdateSplash(L"beyond", 12);
  EXPECT_EQ(Line(), L"beyond");
  EXPECT_TRUE(test_support::Screenshot(CurrentSplash()->Handle(),
                                       test_support::ShotPath("splash_builtin")));
}

TEST_F(SplashTest, TextAbove2GiBIsATextNotAClose) {
  // A text placed at 2 GiB, which read as a signed 32-bit value would be negative.
  void* high = nullptr;
  // Allocating at a chosen address fails when that range is in use, so the first free address
  // among the three is taken.
  for (std::uintptr_t at : {0x80000000ull, 0xC0000000ull, 0x100000000ull}) {
    high = VirtualAlloc(reinterpret_cast<void*>(at), 4096, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (high != nullptr) break;
  }
  if (high == nullptr) GTEST_SKIP() << "no memory free at 2 GiB";
  wcscpy(static_cast<wchar_t*>(high), L" high");
  CreateSplash(host_.handle(), pack_.c_str());
  UpdateSplash(static_cast<const wchar_t*>(high), 2);
  // The splash must still exist: if the high pointer had been taken for the close request, it
  // would have closed.
  ASSERT_NE(CurrentSplash(), nullptr);
  EXPECT_EQ(Line(), Splash(2) + L" high");
  VirtualFree(high, 0, MEM_RELEASE);
}

TEST_F(SplashTest, MinusOneShowsTheTextAndCloses) {
  CreateSplash(host_.handle(), pack_.c_str());
  TfrmSplash* splash = CurrentSplash();
  UpdateSplash(kClose, 11);
  // Closing forgets the splash at once, but the object lives until its posted message is handled,
  // so it can still be read here.
  EXPECT_EQ(CurrentSplash(), nullptr);
  EXPECT_EQ(splash->Label3->Text(), Splash(11));  // freed once the message is handled
  EXPECT_FALSE(IsWindowVisible(splash->Handle()));
  // From here on the old splash is freed and must not be touched.
  framework::Application().ProcessMessages();
  UpdateSplash(L"after", 1);  // no splash: nothing
  CreateSplash(host_.handle(), pack_.c_str());
  EXPECT_NE(CurrentSplash(), nullptr) << "a closed splash is forgotten";
}

TEST_F(SplashTest, AClickClosesOnlyAfterAMinute) {
  CreateSplash(host_.handle(), pack_.c_str());
  HWND window = CurrentSplash()->Handle();
  // SendMessageW is handled synchronously, so the click has taken effect before the next check.
  auto click = [&] {
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  };
  now_ += std::chrono::seconds{30};
  click();
  EXPECT_NE(CurrentSplash(), nullptr);
  // 30 plus 31 seconds is 61 seconds after creation, past the minute, so this click closes.
  now_ += std::chrono::seconds{31};
  click();
  EXPECT_EQ(CurrentSplash(), nullptr);
  framework::Application().ProcessMessages();
}

TEST_F(SplashTest, ResellerFaceAndBanner) {
  test_support::ResellerFolder reseller;
  ASSERT_TRUE(reseller.WritePicture(L"Logo.bmp", 120, 30, RGB(250, 200, 60)));
  CreateSplash(host_.handle(), pack_.c_str());
  // The built-in picture is 340 x 208; the banner adds its height above it.
  EXPECT_EQ(CurrentSplash()->ClientWidth(), 342);
  EXPECT_EQ(CurrentSplash()->ClientHeight(), 208 + 30 + 2);
  EXPECT_TRUE(
      test_support::Screenshot(CurrentSplash()->Handle(), test_support::ShotPath("splash_banner")));
  // Closes and frees the first splash, because CreateSplash does nothing while one exists.
  UpdateSplash(kClose, 0);
  framework::Application().ProcessMessages();

  ASSERT_TRUE(reseller.WritePicture(L"Splash.bmp", 300, 180, RGB(40, 120, 200)));
  CreateSplash(host_.handle(), pack_.c_str());
  EXPECT_EQ(CurrentSplash()->ClientWidth(), 302);
  // 180 + 2: with Splash.bmp present, Logo.bmp is still in the folder but adds no banner height.
  EXPECT_EQ(CurrentSplash()->ClientHeight(), 182);
  EXPECT_TRUE(test_support::Screenshot(CurrentSplash()->Handle(),
                                       test_support::ShotPath("splash_reseller")));
}

}  // namespace
}  // namespace tessaroxa::dialogs
