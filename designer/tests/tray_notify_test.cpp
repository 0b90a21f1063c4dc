// The notification icon's rules on a fake clock: what reaches the shell, and when a click
// shows the balloon, a double click runs its event and a right click opens the menu.
#include "designer/tray_notify.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessaroxa::designer {
namespace {

// One shell request as the fake host received it; the record is held by value, so later changes to
// the icon's own record do not alter what was captured.
struct ShellCall {
  TrayCall call;
  TrayRecord record;
};

// Answers every host query from a public field the test may set, and only counts or records each
// action. With the defaults the pointer (105, 705) lies inside the icon rectangle (100, 700)-(116,
// 716), so clicks count as on the icon until a test moves the pointer.
class FakeTrayHost final : public TrayHost {
 public:
  std::vector<ShellCall> calls;
  std::uint64_t now = 1000;
  TrayPoint pointer{105, 705};
  std::optional<TrayRect> iconRect = TrayRect{100, 700, 116, 716};
  bool active = true, hasMenu = true, hasEvent = true;
  // Counters the tests read back: calls of FocusMainForm, ShowPopupMenu, DoubleClick and
  // MeasureIconRect.
  int focused = 0, popups = 0, doubleClicks = 0, measured = 0;

  // Every shell call is recorded and reported as succeeding, so no test here exercises a failing
  // shell.
  bool Shell(TrayCall call, const TrayRecord& record) override {
    calls.push_back({call, record});
    return true;
  }
  std::uint64_t NowMs() const override { return now; }
  TrayPoint Pointer() const override { return pointer; }
  std::optional<TrayRect> MeasureIconRect(TrayPoint) override {
    ++measured;
    return iconRect;
  }
  bool ApplicationActive() const override { return active; }
  void FocusMainForm() override { ++focused; }
  bool HasPopupMenu() const override { return hasMenu; }
  void ShowPopupMenu(TrayPoint) override { ++popups; }
  bool HasDoubleClickEvent() const override { return hasEvent; }
  void DoubleClick() override { ++doubleClicks; }
};

// Moves the fake clock on by `ms`, running each timer at the moment it falls due.
void Advance(FakeTrayHost& host, TrayNotifyLogic& icon, std::uint64_t ms) {
  const std::uint64_t end = host.now + ms;
  // NextDue is read again on each pass because Tick may start or stop timers; a timer due exactly
  // at `end` still fires, which is why advancing 199 then 1 ms splits before and at a 200 ms
  // timer.
  while (icon.NextDue() && *icon.NextDue() <= end) {
    // The max keeps the clock from going backwards when a timer was already overdue before this
    // call.
    host.now = std::max(host.now, *icon.NextDue());
    icon.Tick();
  }
  // The clock always finishes at `end`, even when no timer fell due on the way.
  host.now = end;
}

// Counts calls of kind `call` whose flags hold every bit of `withFlag`; the default 0 matches
// every call of that kind, since flags & 0 is always 0.
int Count(const FakeTrayHost& host, TrayCall call, std::uint32_t withFlag = 0) {
  int n = 0;
  for (const ShellCall& c : host.calls)
    if (c.call == call && (c.record.flags & withFlag) == withFlag) ++n;
  return n;
}

class TrayNotifyTest : public testing::Test {
 protected:
  FakeTrayHost host;
  // The setup's first two numbers are the Windows version (6.1 here). The 600 is the double-click
  // time, and a third of it, 200 ms, becomes the click timer checked below.
  TrayNotifyLogic icon{host, TraySetup{6, 1, 600, 77}};

  // Down and up arrive with no time between them, so the click timer starts from the current fake
  // time.
  void Click(std::uint32_t down, std::uint32_t up) {
    icon.Callback(down);
    icon.Callback(up);
  }
  // A shown icon with a balloon text, past its mouse-move measurement.
  void ShowIcon() {
    icon.SetInfo(L"Engraver connected.");
    icon.SetVisible(true);
    // The first mouse move takes the visit's one rectangle measurement; clearing the calls
    // afterwards drops the version, add and modify records, so tests count only what follows.
    icon.Callback(kTrayMouseMove);
    host.calls.clear();
  }
};

// The version field is 0 before 5.0, 3 for 5.x and 4 from 6.0; 6.0 and 6.1 differ only in the 0x20
// flag bit, and every case must keep the icon, callback message and info icon flag.
TEST(TrayRecordTest, LayoutVersionAndFlagsFollowTheWindowsVersion) {
  struct Case {
    int major, minor;
    TrayRecordLayout layout;
    std::uint32_t flags, version;
  } cases[] = {
      {4, 0, TrayRecordLayout::kFirst, 0x07, 0}, {5, 0, TrayRecordLayout::kBalloons, 0x07, 3},
      {5, 1, TrayRecordLayout::kGuid, 0x07, 3},  {5, 2, TrayRecordLayout::kGuid, 0x07, 3},
      {6, 0, TrayRecordLayout::kFull, 0x87, 4},  {6, 1, TrayRecordLayout::kFull, 0xA7, 4},
      {10, 0, TrayRecordLayout::kFull, 0xA7, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.major << "." << c.minor);
    const TrayRecord record = InitialTrayRecord(c.major, c.minor, 5);
    EXPECT_EQ(record.layout, c.layout);
    EXPECT_EQ(record.flags, c.flags);
    EXPECT_EQ(record.version, c.version);
    EXPECT_EQ(record.icon, 5u);
    EXPECT_EQ(record.callbackMessage, 0x401u);
    EXPECT_EQ(record.infoFlags, kTrayInfoIcon);
  }
}

// Construction sends one set-version call carrying 4, then zeroes the stored version, so later add
// and modify records carry 0.
TEST_F(TrayNotifyTest, CreationAsksForTheVersionOnceThenClearsTheField) {
  ASSERT_EQ(host.calls.size(), 1u);
  EXPECT_EQ(host.calls[0].call, TrayCall::kSetVersion);
  EXPECT_EQ(host.calls[0].record.version, 4u);
  EXPECT_EQ(icon.Record().version, 0u);
  EXPECT_EQ(icon.TimerInterval(TrayTimer::kClick), 200u);
  EXPECT_EQ(icon.TimerInterval(TrayTimer::kHover), 100u);
  EXPECT_EQ(icon.TimerInterval(TrayTimer::kBalloon), 3000u);
}

// Each cut keeps one character fewer than 128, 256 and 64. CutTrayText(L"abcd", 4) gives "abc",
// while a three-character text passes through a limit of 4 unchanged.
TEST_F(TrayNotifyTest, TextsAreCutToTheirFieldsAndOnlyAShownIconIsModified) {
  const std::wstring longText(300, L'x');
  icon.SetHint(longText);
  icon.SetInfo(longText);
  icon.SetInfoTitle(longText);
  EXPECT_EQ(host.calls.size(), 1u);  // hidden: nothing reaches the shell
  EXPECT_EQ(icon.Record().tip.size(), 127u);
  EXPECT_EQ(icon.Record().info.size(), 255u);
  EXPECT_EQ(icon.Record().infoTitle.size(), 63u);
  // Hint() returns the full 300 characters; only the record holds the cut copy.
  EXPECT_EQ(icon.Hint(), longText);

  icon.SetVisible(true);
  icon.SetHint(L"Engraver|ready");
  icon.SetVisible(false);
  // Four calls: the creation's set-version, then add, modify and delete.
  ASSERT_EQ(host.calls.size(), 4u);
  EXPECT_EQ(host.calls[1].call, TrayCall::kAdd);
  EXPECT_EQ(host.calls[1].record.tip, std::wstring(127, L'x'));
  EXPECT_EQ(host.calls[1].record.flags, 0xA7u);
  EXPECT_EQ(host.calls[2].call, TrayCall::kModify);
  EXPECT_EQ(host.calls[2].record.tip, L"Engraver|ready");
  EXPECT_EQ(host.calls[3].call, TrayCall::kDelete);

  // The oldest record has room for 63 characters of tip only.
  FakeTrayHost old;
  TrayNotifyLogic oldIcon(old, TraySetup{4, 0, 600, 0});
  oldIcon.SetHint(longText);
  EXPECT_EQ(oldIcon.Record().tip.size(), 63u);
  EXPECT_EQ(CutTrayText(L"abc", 4), L"abc");
  // Only the first '|' becomes '\r'; a text without one comes back as given.
  EXPECT_EQ(TrayHintText(L"Tessaroxa|engraver|ready"), L"Tessaroxa\rengraver|ready");
  EXPECT_EQ(TrayHintText(L"Tessaroxa"), L"Tessaroxa");
  EXPECT_EQ(CutTrayText(L"abcd", 4), L"abc");
}

TEST_F(TrayNotifyTest, TheSameInfoTwiceShowsNothingANewOneRefreshesAShownBalloon) {
  ShowIcon();
  icon.SetBalloon(true);
  // The balloon is sent as one modify carrying the info flag, which the stored record loses again
  // once the call is made.
  ASSERT_EQ(Count(host, TrayCall::kModify, kTrayInfoFlag), 1);
  EXPECT_EQ(host.calls.back().record.info, L"Engraver connected.");
  EXPECT_EQ(icon.Record().flags & kTrayInfoFlag, 0u);  // taken off after the call
  icon.SetInfo(L"Engraver connected.");
  icon.SetInfoTitle(L"");
  // Repeating the shown text and setting the already empty title reach the shell not at all, so
  // the count stays at the balloon's one call.
  EXPECT_EQ(host.calls.size(), 1u);
  icon.SetInfo(L"Engraver ready.");
  ASSERT_EQ(host.calls.size(), 2u);
  EXPECT_EQ(host.calls.back().record.info, L"Engraver ready.");
  EXPECT_NE(host.calls.back().record.flags & kTrayInfoFlag, 0u);

  // Without the balloon a new text only waits in the record.
  icon.Callback(0x403);  // the balloon was hidden
  EXPECT_FALSE(icon.Balloon());
  icon.SetInfo(L"Paused.");
  EXPECT_EQ(host.calls.size(), 2u);
  EXPECT_EQ(icon.Record().info, L"Paused.");
}

// The click lands at 1000 ms, so the balloon goes out at 1200 ms, when the 200 ms click timer
// fires, and not a millisecond earlier.
TEST_F(TrayNotifyTest, ASingleClickShowsTheBalloonAfterAThirdOfTheDoubleClickTime) {
  ShowIcon();
  Click(kTrayLeftDown, kTrayLeftUp);
  Advance(host, icon, 199);
  EXPECT_EQ(Count(host, TrayCall::kModify, kTrayInfoFlag), 0);
  Advance(host, icon, 1);
  ASSERT_EQ(Count(host, TrayCall::kModify, kTrayInfoFlag), 1);
  EXPECT_TRUE(icon.Balloon());
  EXPECT_FALSE(icon.TimerRunning(TrayTimer::kClick));

  // The shell shows it; 3000 ms later it is taken down with an empty text and the
  // stored text goes back into the record.
  icon.Callback(kTrayBalloonShow);
  host.calls.clear();
  Advance(host, icon, 2999);
  EXPECT_TRUE(host.calls.empty());
  Advance(host, icon, 1);
  ASSERT_EQ(host.calls.size(), 1u);
  EXPECT_EQ(host.calls[0].record.info, L"");
  EXPECT_NE(host.calls[0].record.flags & kTrayInfoFlag, 0u);
  EXPECT_FALSE(icon.Balloon());
  EXPECT_EQ(icon.Record().info, L"Engraver connected.");
}

// The double click at 100 ms stops the pending click timer before its 200 ms, so even 5000 ms
// later no balloon is sent.
TEST_F(TrayNotifyTest, ADoubleClickRunsItsEventOnlyAndNeverTheBalloon) {
  ShowIcon();
  Click(kTrayLeftDown, kTrayLeftUp);
  Advance(host, icon, 100);
  Click(kTrayLeftDoubleClick, kTrayLeftUp);
  Advance(host, icon, 5000);
  EXPECT_EQ(host.doubleClicks, 1);
  EXPECT_TRUE(host.calls.empty());
  EXPECT_FALSE(icon.Balloon());

  // With the double click switched off (a command it started still runs) the second
  // click counts as a click.
  icon.SetDblClkEnable(false);
  Click(kTrayLeftDown, kTrayLeftUp);
  Advance(host, icon, 100);
  Click(kTrayLeftDoubleClick, kTrayLeftUp);
  // With double clicks switched off, the whole sequence yields one balloon and no further event.
  Advance(host, icon, 200);
  EXPECT_EQ(host.doubleClicks, 1);
  EXPECT_EQ(Count(host, TrayCall::kModify, kTrayInfoFlag), 1);
}

TEST_F(TrayNotifyTest, AClickThatLeftTheIconShowsNoBalloon) {
  ShowIcon();
  Click(kTrayLeftDown, kTrayLeftUp);
  // The pointer is checked when the click timer fires, not at the click, so moving away within the
  // 200 ms suppresses the balloon.
  host.pointer = {300, 300};
  Advance(host, icon, 200);
  EXPECT_TRUE(host.calls.empty());
}

// The shell's restart re-adds the whole stored record, the waiting balloon text included, but only
// for a shown icon.
TEST_F(TrayNotifyTest, TheShellComingBackAddsTheShownIconAgain) {
  icon.TaskbarCreated();
  EXPECT_EQ(host.calls.size(), 1u);  // hidden: nothing
  ShowIcon();
  icon.TaskbarCreated();
  ASSERT_EQ(host.calls.size(), 1u);
  EXPECT_EQ(host.calls[0].call, TrayCall::kAdd);
  EXPECT_EQ(host.calls[0].record.info, L"Engraver connected.");
}

TEST_F(TrayNotifyTest, TheMenuOpensOnARightClickOnlyWhileAllowed) {
  ShowIcon();
  icon.SetAllowPopup(false);
  Click(kTrayRightDown, kTrayRightUp);
  EXPECT_EQ(host.popups, 0);
  icon.SetAllowPopup(true);
  // An up that was never preceded by a right down opens nothing; the menu needs both AllowPopup
  // and a menu from the host.
  icon.Callback(kTrayRightUp);  // an up without its down
  EXPECT_EQ(host.popups, 0);
  Click(kTrayRightDown, kTrayRightUp);
  EXPECT_EQ(host.popups, 1);
  host.hasMenu = false;
  Click(kTrayRightDown, kTrayRightUp);
  EXPECT_EQ(host.popups, 1);
}

// With no rectangle measured, a click counts as on the icon wherever the pointer is, but the hover
// timer's check cannot confirm the pointer, so hovering ends at its 100 ms tick.
TEST_F(TrayNotifyTest, WithoutARectangleTheReportedClickCountsAsOnTheIcon) {
  host.iconRect.reset();
  ShowIcon();
  host.pointer = {5000, 5000};
  Click(kTrayRightDown, kTrayRightUp);
  EXPECT_EQ(host.popups, 1);
  Click(kTrayLeftDown, kTrayLeftUp);
  Advance(host, icon, 200);
  EXPECT_TRUE(icon.Balloon());
  // ... but the pointer is not known to rest on it.
  Advance(host, icon, 100);
  EXPECT_FALSE(icon.Hovering());
}

// The first move starts hovering and focuses the main form because the application is active;
// later moves in the same visit measure nothing. Leaving the rectangle ends hovering at the next
// 100 ms tick, and a fresh visit measures again yet focuses nothing while inactive.
TEST_F(TrayNotifyTest, HoveringLastsWhileThePointerStaysOnTheIcon) {
  icon.Callback(kTrayMouseMove);
  EXPECT_TRUE(icon.Hovering());
  EXPECT_EQ(host.focused, 1);
  icon.Callback(kTrayMouseMove);
  EXPECT_EQ(host.measured, 1);  // measured once a visit
  Advance(host, icon, 500);
  EXPECT_TRUE(icon.Hovering());
  EXPECT_TRUE(icon.TimerRunning(TrayTimer::kHover));
  host.pointer = {50, 50};
  Advance(host, icon, 100);
  EXPECT_FALSE(icon.Hovering());
  EXPECT_FALSE(icon.TimerRunning(TrayTimer::kHover));
  host.active = false;
  icon.Callback(kTrayMouseMove);
  EXPECT_EQ(host.focused, 1);
  EXPECT_EQ(host.measured, 2);
}

TEST_F(TrayNotifyTest, TheEventIsReadFromTheLowWordOfEveryForm) {
  ShowIcon();
  // The newest form carries the icon's id in the high word.
  icon.Callback((std::uint64_t{0x1234} << 16) | kTrayRightDown);
  icon.Callback((std::uint64_t{0x1234} << 16) | kTrayRightUp);
  EXPECT_EQ(host.popups, 1);
}

}  // namespace
}  // namespace tessaroxa::designer
