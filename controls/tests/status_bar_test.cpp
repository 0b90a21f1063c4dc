// The status bar on a form, driven through real window messages: the progress
// message from a worker thread, pane icons, the lamps and the printer text.
#include "controls/status_bar_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "controls/tests/bars_fixture_win.h"
#include "framework/printer_win.h"
#include "sealmodel/seal_messages.h"

namespace tessaroxa::controls {
namespace {

using sealmodel::WM_STATUS_PROGRESS;

class StatusBarTest : public test_support::BarsTest {
 protected:
  void SetUp() override {
    BarsTest::SetUp();
    framework::SetPrinterListService({[] { return std::vector<std::wstring>{}; },
                                      [] { return std::wstring{}; }});
    form.SetBounds(0, 0, 1000, 200);  // room for every pane left of the lamps
    bar = new TQelUnicodeStatusBar(&form);
    bar->BeginLoading();
    bar->SetParent(&form);
    bar->EndLoading();
    ShowForm();
  }
  void TearDown() override {
    framework::SetPrinterListService({});
    BarsTest::TearDown();
  }

  // A point on the icon drawn left of the pane, and one on the pane's text.
  POINT IconPoint(TStatusPane pane) {
    const RECT r = bar->PaneRect(pane);
    const int y = (r.top + r.bottom) / 2;
    for (int x = r.left - bar->Height(); x < r.right; ++x) {
      if (x >= 0 && PtInIcon(bar->Height(), r.left, r.top, r.right, r.bottom, icons(), x, y)) {
        return POINT{x + 2, y};
      }
    }
    ADD_FAILURE() << "no icon beside the pane";
    return POINT{};
  }
  HBITMAP icons() { return LoadPaintvaneBitmapForTest(); }
  static HBITMAP LoadPaintvaneBitmapForTest();

  TQelUnicodeStatusBar* bar = nullptr;
};

HBITMAP StatusBarTest::LoadPaintvaneBitmapForTest() {
  static HBITMAP strip = [] {
    using Load = HBITMAP(WINAPI*)(const wchar_t*);
    auto load = reinterpret_cast<Load>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"Paintvane.dll"), "LoadBitmapW")));
    return load != nullptr ? load(L"STATUSBAR_ICONS") : nullptr;
  }();
  return strip;
}

TEST_F(StatusBarTest, LoadingTakesTheScreensFiguresAndNoPrinterReadsNone) {
  EXPECT_EQ(bar->Height(), GetSystemMetrics(SM_CYHSCROLL) + 5);
  EXPECT_EQ(bar->PrgBarWidth(), 2 * sealmodel::GScreenDpi);
  EXPECT_EQ(bar->Align(), framework::TAlign::Bottom);
  EXPECT_EQ(TQelUnicodeStatusBar::GetPrinterText(), L"None!");
  EXPECT_EQ(bar->InfoText(TStatusText::PrinterInfo), L"None!");
  const RECT caps = bar->LampRect(VK_CAPITAL);
  EXPECT_GT(caps.right, caps.left);
  EXPECT_LE(caps.right, bar->Width());
}

// The thumbnail workers send the message from their own threads; the bar handles it
// on the main thread.
TEST_F(StatusBarTest, ProgressSentByAWorkerThread) {
  bar->SetAutoShowPrgBar(true);
  HWND window = bar->Handle();
  std::atomic<int> step{0};
  std::vector<std::pair<int, int>> seen;  // (max, position) after each message
  std::thread worker([&] {
    const std::pair<INT_PTR, INT_PTR> messages[] = {{-10, 31}, {1, 1}, {-1, 0}};
    for (const auto& [w, l] : messages) {
      SendMessageW(window, WM_STATUS_PROGRESS, static_cast<WPARAM>(w), static_cast<LPARAM>(l));
      step = step + 1;
    }
  });
  int observed = 0;
  const bool done = test_support::PumpUntil([&] {
    while (observed < step) {
      ++observed;
      seen.emplace_back(bar->PrgBarMax(), bar->PrgBarPosition());
    }
    return step == 3;
  });
  worker.join();
  ASSERT_TRUE(done);
  EXPECT_EQ(bar->PrgBarMax(), 31);
  EXPECT_EQ(bar->PrgBarPosition(), 31);
  EXPECT_FALSE(bar->ProgressBar());  // auto-show dropped it at the end
}

TEST_F(StatusBarTest, MessagesOnTheMainThreadFollowTheTable) {
  HWND window = bar->Handle();
  bar->SetProgressBar(true);
  SendMessageW(window, WM_STATUS_PROGRESS, static_cast<WPARAM>(INT_PTR{-10}), 31);
  EXPECT_EQ(bar->PrgBarMax(), 31);
  EXPECT_EQ(bar->PrgBarPosition(), 10);
  SendMessageW(window, WM_STATUS_PROGRESS, 1, 1);
  EXPECT_EQ(bar->PrgBarPosition(), 11);
  SendMessageW(window, WM_STATUS_PROGRESS, static_cast<WPARAM>(INT_PTR{-1}), 0);
  EXPECT_EQ(bar->PrgBarPosition(), 31);
  EXPECT_TRUE(bar->ProgressBar());  // without auto-show it stays
}

TEST_F(StatusBarTest, VersionTextFiresNothingItsIconFiresBrandmint) {
  std::vector<std::wstring> fired;
  auto record = [&](const wchar_t* name) {
    return [&fired, name](framework::TControl*) { fired.push_back(name); };
  };
  bar->OnBrandmint = record(L"brandmint");
  bar->OnEmail = record(L"email");
  bar->OnHomePage = record(L"home");
  bar->SetInfoText(TStatusText::DeveloperInfo, L"Developer");
  bar->SetInfoText(TStatusText::Brandmint, L"Version 1.0");
  bar->SetInfoText(TStatusText::EmailAddr, L"mail@example.com");
  bar->SetInfoText(TStatusText::HomePage, L"www.example.com");
  const RECT version = bar->PaneRect(TStatusPane::Version);
  ASSERT_GT(version.right, version.left);

  test_support::ClickAt(bar->Handle(), (version.left + version.right) / 2,
                        (version.top + version.bottom) / 2);
  EXPECT_TRUE(fired.empty());

  const POINT icon = IconPoint(TStatusPane::Version);
  test_support::ClickAt(bar->Handle(), icon.x, icon.y);
  EXPECT_EQ(fired, (std::vector<std::wstring>{L"brandmint"}));

  // The same icon in the document layout is no version icon.
  fired.clear();
  bar->SetBarType(btDocument);
  test_support::ClickAt(bar->Handle(), icon.x, icon.y);
  EXPECT_TRUE(fired.empty() || fired.front() != L"brandmint");
}

TEST_F(StatusBarTest, DocumentIconsFireTheirEvents) {
  bar->SetBarType(btDocument);
  std::vector<std::wstring> fired;
  bar->OnSaveFile = [&](framework::TControl*) { fired.push_back(L"save"); };
  bar->OnPageSetup = [&](framework::TControl*) { fired.push_back(L"setup"); };
  bar->OnPrint = [&](framework::TControl*) { fired.push_back(L"print"); };
  for (TStatusPane pane : {TStatusPane::ModifiedLamp, TStatusPane::Paper, TStatusPane::Printer}) {
    const POINT icon = IconPoint(pane);
    test_support::ClickAt(bar->Handle(), icon.x, icon.y);
  }
  EXPECT_EQ(fired, (std::vector<std::wstring>{L"save", L"setup", L"print"}));
}

TEST_F(StatusBarTest, EndSquaresMaximiseAndRestoreTheForm) {
  const int h = bar->Height();
  test_support::ClickAt(bar->Handle(), 4, h / 2);
  framework::Application().ProcessMessages();
  EXPECT_EQ(form.WindowState(), framework::TWindowState::Maximized);
  test_support::ClickAt(bar->Handle(), bar->Width() - 6, h / 2);
  framework::Application().ProcessMessages();
  EXPECT_EQ(form.WindowState(), framework::TWindowState::Normal);
}

// Every key event the system sees, before any window does.
std::vector<std::pair<DWORD, bool>>* gKeys = nullptr;  // (key, released)
LRESULT CALLBACK RecordKeys(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HC_ACTION && gKeys != nullptr) {
    const auto* info = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lparam);
    gKeys->emplace_back(info->vkCode, wparam == WM_KEYUP || wparam == WM_SYSKEYUP);
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

TEST_F(StatusBarTest, CapsLampClickPressesAndReleasesTheKeyAndTheLampFollows) {
  std::vector<std::pair<DWORD, bool>> keys;
  gKeys = &keys;
  HHOOK hook = SetWindowsHookExW(WH_KEYBOARD_LL, RecordKeys, GetModuleHandleW(nullptr), 0);
  ASSERT_NE(hook, nullptr);
  bar->UpdateKeyboardLamps();
  const bool before = bar->LampOn(VK_CAPITAL);
  const RECT caps = bar->LampRect(VK_CAPITAL);
  const auto capsOn = [] { return (GetKeyState(VK_CAPITAL) & 1) != 0; };
  test_support::ClickAt(bar->Handle(), (caps.left + caps.right) / 2, (caps.top + caps.bottom) / 2);
  const bool pressedAndReleased = test_support::PumpUntil([&] { return keys.size() >= 2; });
  // The hook sees the key before this thread has taken its messages, and the key's state
  // changes only then.
  const bool toggled = test_support::PumpUntil([&] { return capsOn() != before; });
  bar->UpdateKeyboardLamps();
  const bool after = bar->LampOn(VK_CAPITAL);
  // Put the key back as it was: the platform keeps it for every program that comes
  // after, and a Caps Lock left on changes the case of every name they type.
  if (capsOn() != before) {
    VirtualKeybd_Event(VK_CAPITAL);
    test_support::PumpUntil([&] { return keys.size() >= 4 && capsOn() == before; });
  }
  const bool restored = capsOn() == before;
  UnhookWindowsHookEx(hook);
  gKeys = nullptr;

  ASSERT_TRUE(pressedAndReleased);
  EXPECT_EQ(keys[0], (std::pair<DWORD, bool>{VK_CAPITAL, false}));
  EXPECT_EQ(keys[1], (std::pair<DWORD, bool>{VK_CAPITAL, true}));
  EXPECT_TRUE(toggled) << "the key did not change Caps Lock";
  EXPECT_EQ(after, !before);  // the lamp shows the key's new state
  EXPECT_TRUE(restored) << "Caps Lock was left changed";
}

}  // namespace
}  // namespace tessaroxa::controls
