// The notification icon on its hidden window, with the shell's call recorded: the records
// of add, modify and delete, the callback messages as the shell posts them, the shell's
// restart and the menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tests/message_pump_win.h"
#include "designer/tray_notify_win.h"
#include "framework/application_win.h"
#include "framework/menus_win.h"
#include "framework/services_win.h"

namespace tessaroxa::designer {
namespace {

struct Recorded {
  DWORD message;
  NOTIFYICONDATAW record;
};

class TrayNotifyWinTest : public testing::Test {
 protected:
  std::vector<Recorded> calls;
  int popups = 0;

  void SetUp() override {
    SetTrayShellService([this](DWORD message, const NOTIFYICONDATAW& record) {
      calls.push_back({message, record});
      return true;
    });
    SetTrayPopupService([this](framework::TPopupMenu&, POINT) { ++popups; });
    // Far from any window: the shell tells no rectangle here, and the tool-bar probe
    // finds no tool bar.
    framework::SetCursorService({[] { return POINT{-30000, -30000}; }, [](POINT) {}});
  }
  void TearDown() override {
    SetTrayShellService({});
    SetTrayPopupService({});
    framework::SetCursorService({});
  }

  // The shell's callback as it posts it: the event in the low word of LParam.
  static void Post(const TTrayNotify& tray, UINT event) {
    PostMessageW(tray.WindowHandle(), kTrayCallbackMessage, 0, static_cast<LPARAM>(event));
  }
  // Pumps messages until `done` holds or five seconds pass.
  template <class Condition>
  static bool WaitFor(Condition done) {
    return test_support::PumpMessagesUntil(
        done, 5000, [] { framework::Application().ProcessMessages(); }, 10);
  }
  int Balloons() const {
    int n = 0;
    for (const Recorded& call : calls)
      if (call.message == NIM_MODIFY && (call.record.uFlags & NIF_INFO) != 0 &&
          call.record.szInfo[0] != 0)
        ++n;
    return n;
  }
};

TEST_F(TrayNotifyWinTest, RecordsOfAddModifyAndDeleteCarryTheFieldsCut) {
  {
    TTrayNotify tray(nullptr);
    ASSERT_NE(tray.WindowHandle(), nullptr);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].message, static_cast<DWORD>(NIM_SETVERSION));
    EXPECT_EQ(calls[0].record.uVersion, 4u);  // Wine reports Windows 7 or later

    tray.SetHint(std::wstring(200, L'h'));
    tray.SetInfo(std::wstring(300, L'i'));
    tray.SetInfoTitle(std::wstring(100, L't'));
    tray.SetVisible(true);
    tray.SetHint(L"Engraver\rready");
    tray.SetBalloon(true);
    ASSERT_EQ(calls.size(), 4u);

    const NOTIFYICONDATAW& added = calls[1].record;
    EXPECT_EQ(calls[1].message, static_cast<DWORD>(NIM_ADD));
    // The build's own record size: 956 bytes is the 32-bit build's.
    EXPECT_EQ(added.cbSize, sizeof(NOTIFYICONDATAW));
    EXPECT_EQ(added.hWnd, tray.WindowHandle());
    EXPECT_EQ(added.uID, static_cast<UINT>(reinterpret_cast<UINT_PTR>(tray.WindowHandle())));
    EXPECT_EQ(added.uFlags, 0xA7u);
    EXPECT_EQ(added.uCallbackMessage, 0x401u);
    EXPECT_EQ(added.uVersion, 0u);
    EXPECT_EQ(added.dwInfoFlags, static_cast<DWORD>(NIIF_INFO));
    EXPECT_EQ(added.hIcon, LoadIconW(nullptr, IDI_WINLOGO));
    EXPECT_EQ(std::wstring(added.szTip), std::wstring(127, L'h'));
    EXPECT_EQ(std::wstring(added.szInfo), std::wstring(255, L'i'));
    EXPECT_EQ(std::wstring(added.szInfoTitle), std::wstring(63, L't'));

    EXPECT_EQ(calls[2].message, static_cast<DWORD>(NIM_MODIFY));
    EXPECT_EQ(std::wstring(calls[2].record.szTip), L"Engraver\rready");
    EXPECT_EQ(calls[2].record.uFlags & NIF_INFO, 0u);
    EXPECT_EQ(calls[3].message, static_cast<DWORD>(NIM_MODIFY));
    EXPECT_NE(calls[3].record.uFlags & NIF_INFO, 0u);
    EXPECT_EQ(tray.ShellRecord().uFlags & NIF_INFO, 0u);

    // The same text again shows nothing.
    tray.SetInfo(std::wstring(300, L'i'));
    EXPECT_EQ(calls.size(), 4u);

    // An icon given to it is its own; the default comes back for none.
    HICON icon = CopyIcon(LoadIconW(nullptr, IDI_APPLICATION));
    tray.SetIcon(icon);
    EXPECT_EQ(calls.back().record.hIcon, icon);
    tray.SetIcon(nullptr);
    EXPECT_EQ(calls.back().record.hIcon, LoadIconW(nullptr, IDI_WINLOGO));
    calls.clear();
  }
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].message, static_cast<DWORD>(NIM_DELETE));
}

TEST_F(TrayNotifyWinTest, ClickShowsTheBalloonDoubleClickRunsTheEventOnly) {
  TTrayNotify tray(nullptr);
  int doubleClicks = 0;
  tray.OnDblClick = [&](TTrayNotify*) { ++doubleClicks; };
  tray.SetInfo(L"Engraver connected.");
  tray.SetVisible(true);

  Post(tray, WM_LBUTTONDOWN);
  Post(tray, WM_LBUTTONUP);
  ASSERT_TRUE(WaitFor([&] { return Balloons() == 1; }));
  EXPECT_TRUE(tray.Balloon());
  // The shell reports the balloon shown; it is taken down after its time.
  Post(tray, NIN_BALLOONSHOW);
  ASSERT_TRUE(WaitFor([&] { return !tray.Balloon(); }));
  EXPECT_EQ(calls.back().record.szInfo[0], L'\0');
  EXPECT_EQ(std::wstring(tray.ShellRecord().szInfo), L"Engraver connected.");

  calls.clear();
  Post(tray, WM_LBUTTONDOWN);
  Post(tray, WM_LBUTTONUP);
  Post(tray, WM_LBUTTONDBLCLK);
  Post(tray, WM_LBUTTONUP);
  ASSERT_TRUE(WaitFor([&] { return doubleClicks == 1; }));
  // Past the click time, still no balloon.
  const ULONGLONG past = GetTickCount64() + GetDoubleClickTime();
  WaitFor([&] { return GetTickCount64() > past; });
  EXPECT_EQ(Balloons(), 0);
}

TEST_F(TrayNotifyWinTest, TheShellsRestartAddsTheIconAgain) {
  TTrayNotify tray(nullptr);
  const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
  SendMessageW(tray.WindowHandle(), taskbarCreated, 0, 0);
  EXPECT_EQ(calls.size(), 1u);  // hidden: nothing
  tray.SetVisible(true);
  calls.clear();
  SendMessageW(tray.WindowHandle(), taskbarCreated, 0, 0);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].message, static_cast<DWORD>(NIM_ADD));
  // The end of the session takes it away; asking whether it may end says yes.
  EXPECT_EQ(SendMessageW(tray.WindowHandle(), WM_QUERYENDSESSION, 0, 0), 1);
  SendMessageW(tray.WindowHandle(), WM_ENDSESSION, TRUE, 0);
  EXPECT_EQ(calls.back().message, static_cast<DWORD>(NIM_DELETE));
}

TEST_F(TrayNotifyWinTest, NoMenuWhilePopupIsNotAllowedNorAfterItsMenuWent) {
  TTrayNotify tray(nullptr);
  auto* menu = new framework::TPopupMenu(nullptr);
  tray.SetPopupMenu(menu);
  tray.SetVisible(true);
  tray.SetAllowPopup(false);
  Post(tray, WM_RBUTTONDOWN);
  Post(tray, WM_RBUTTONUP);
  framework::Application().ProcessMessages();
  EXPECT_EQ(popups, 0);
  tray.SetAllowPopup(true);
  Post(tray, WM_RBUTTONDOWN);
  Post(tray, WM_RBUTTONUP);
  ASSERT_TRUE(WaitFor([&] { return popups == 1; }));
  delete menu;
  EXPECT_EQ(tray.PopupMenu(), nullptr);
  Post(tray, WM_RBUTTONDOWN);
  Post(tray, WM_RBUTTONUP);
  framework::Application().ProcessMessages();
  EXPECT_EQ(popups, 1);
}

}  // namespace
}  // namespace tessaroxa::designer
