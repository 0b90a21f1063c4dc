// A form-like parent with windowed and windowless children, driven by the messages
// the platform would send.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tests/message_pump_win.h"
#include "framework/comctl_controls_win.h"
#include "framework/hints_win.h"
#include "framework/module_win.h"
#include "framework/scrolling_win.h"
#include "framework/services_win.h"
#include "framework/std_controls_win.h"

namespace tessaroxa::framework {
namespace {

using Log = std::vector<std::wstring>;

// Packs client coordinates the way mouse messages carry them, x in the low word and y in the high
// word, so At(210, 20) names the point 210,20 in the receiving window's client area.
LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

// SendMessageW runs the window procedure before returning, so each test can check the log right
// after the call with no message pump.
void Press(HWND window, int x, int y) {
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
}
void Release(HWND window, int x, int y) { SendMessageW(window, WM_LBUTTONUP, 0, At(x, y)); }
void MoveTo(HWND window, int x, int y) { SendMessageW(window, WM_MOUSEMOVE, 0, At(x, y)); }

// A windowless control that writes what reaches it into a log.
class Spot : public TGraphicControl {
 public:
  // Converts the RECT to left, top, width and height, so {200, 10, 260, 60} becomes 200,10 with a
  // size of 60x50. Each handler appends "<name> <event>" to the shared log. Mouse-down coordinates
  // are logged in the spot's own frame, so a press at form point 210,20 on spot a logs "a down
  // 10,10".
  Spot(TWinControl* parent, Log* log, const wchar_t* name, RECT bounds) : TGraphicControl(parent) {
    SetName(name);
    SetParent(parent);
    SetBounds(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
    // Captures the log pointer, so the log must outlive the spot; the fixture deletes the form,
    // and with it the spots, in TearDown while the log is still alive.
    auto write = [log](const std::wstring& line) { log->push_back(line); };
    // Captures the name pointer, not a copy; the callers pass string literals, which stay valid.
    OnClick = [write, name](TControl*) { write(std::wstring(name) + L" click"); };
    OnDblClick = [write, name](TControl*) { write(std::wstring(name) + L" dblclick"); };
    OnMouseEnter = [write, name](TControl*) { write(std::wstring(name) + L" enter"); };
    OnMouseLeave = [write, name](TControl*) { write(std::wstring(name) + L" leave"); };
    OnMouseDown = [write, name](TControl*, TMouseButton, TShiftState, int x, int y) {
      write(std::wstring(name) + L" down " + std::to_wstring(x) + L"," + std::to_wstring(y));
    };
  }
};

// Builds the same layout for every test: a borderless 400x300 form at 50,50 that owns two edits,
// OK and Cancel buttons and two overlapping spots. Tests drive it by sending messages directly,
// and TearDown frees it all by deleting the form.
class FormTest : public testing::Test {
 protected:
  void SetUp() override {
    InitializeFramework();
    form = new TCustomForm(nullptr);
    form->SetName(L"form");
    form->SetBorderStyle(TFormBorderStyle::None);
    form->SetBounds(50, 50, 400, 300);
    form->OnMouseEnter = [this](TControl*) { log.push_back(L"form enter"); };
    form->OnMouseLeave = [this](TControl*) { log.push_back(L"form leave"); };
    // The creation order edit1, edit2, ok, cancel is the tab order the Tab tests expect.
    edit1 = AddEdit(10, 10);
    edit2 = AddEdit(10, 40);
    ok = new TButton(form);
    ok->SetParent(form);
    ok->SetBounds(10, 70, 75, 25);
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    cancel = new TButton(form);
    cancel->SetParent(form);
    cancel->SetBounds(90, 70, 75, 25);
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    // Spot a covers x 200..260 and y 10..60, and spot b covers x 240..300 and y 40..100. They
    // overlap on x 240..260 and y 40..60, which holds the point 250,50 that several tests use.
    a = new Spot(form, &log, L"a", RECT{200, 10, 260, 60});
    b = new Spot(form, &log, L"b", RECT{240, 40, 300, 100});  // overlaps a, lies on top
    // The mouse tests need the windows but not an active form; activating one costs
    // Wine a wait for the window manager when it goes.
    ASSERT_NE(form->Handle(), nullptr) << "no display: window tests need one (Xvfb)";
  }
  // Called only by tests that need keyboard focus, because activating the form makes the teardown
  // slower.
  void ShowActive() {
    form->Show();
    SetForegroundWindow(form->Handle());
  }
  void TearDown() override { delete form; }

  // Gives each edit a 120x21 box; the form is both its owner and its parent, so deleting the form
  // frees it.
  TEdit* AddEdit(int left, int top) {
    auto* edit = new TEdit(form);
    edit->SetParent(form);
    edit->SetBounds(left, top, 120, 21);
    return edit;
  }

  // Shared by both spots and by the form's enter and leave handlers, so one list records the order
  // across all of them.
  Log log;
  TCustomForm* form = nullptr;
  TEdit* edit1 = nullptr;
  TEdit* edit2 = nullptr;
  TButton* ok = nullptr;
  TButton* cancel = nullptr;
  Spot* a = nullptr;
  Spot* b = nullptr;
};

// The press at 210,20 lies in a only, giving a local point of 10,10, and the release at 212,22
// stays inside a. At 250,50 the point in b's frame is 250-240, 50-40, which is 10,10.
TEST_F(FormTest, ClicksGoToTheTopmostWindowlessChildUnderTheMouse) {
  HWND window = form->Handle();
  Press(window, 210, 20);
  Release(window, 212, 22);
  Press(window, 250, 50);  // inside both: b lies on top
  Release(window, 250, 50);
  EXPECT_EQ(log, (Log{L"a down 10,10", L"a click", L"b down 10,10", L"b click"}));
}

// Once a is brought to front, the point 250,50 falls in a's frame at 50,40. SendToBack puts a
// under b again, so the second press goes to b.
TEST_F(FormTest, ZOrderDecidesWhichOverlappingChildGetsTheMouse) {
  HWND window = form->Handle();
  a->BringToFront();
  Press(window, 250, 50);
  Release(window, 250, 50);
  a->SendToBack();
  Press(window, 250, 50);
  Release(window, 250, 50);
  EXPECT_EQ(log, (Log{L"a down 50,40", L"a click", L"b down 10,10", L"b click"}));
}

TEST_F(FormTest, AClickNeedsPressAndReleaseInsideTheSameControl) {
  HWND window = form->Handle();
  Press(window, 210, 20);
  Release(window, 290, 90);  // the capture keeps the release with a, outside it
  EXPECT_EQ(log, (Log{L"a down 10,10"}));
}

// Disabled b lets the press at 250,50 fall through to a (50,40). After a is hidden, the press at
// 210,20 reaches no spot, so nothing more is logged.
TEST_F(FormTest, DisabledOrHiddenWindowlessChildrenLetTheMouseThrough) {
  HWND window = form->Handle();
  b->SetEnabled(false);
  Press(window, 250, 50);
  Release(window, 250, 50);
  a->Hide();
  Press(window, 210, 20);
  Release(window, 210, 20);
  EXPECT_EQ(log, (Log{L"a down 50,40", L"a click"}));
}

// The log expects the double-click event before the down event, and no click after the release.
TEST_F(FormTest, DoubleClickReachesTheWindowlessChild) {
  HWND window = form->Handle();
  SendMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, At(210, 20));
  Release(window, 210, 20);
  EXPECT_EQ(log, (Log{L"a dblclick", L"a down 10,10"}));
}

// Trace: 5,250 is over the form only (form enter). 210,20 moves into a (form leave, a enter).
// 250,50 moves into b, which is on top (a leave, b enter). 5,250 returns to the form (b leave,
// form enter). WM_MOUSELEAVE then ends the form's hover.
TEST_F(FormTest, EnterAndLeaveFollowTheMouseAcrossChildren) {
  HWND window = form->Handle();
  MoveTo(window, 5, 250);
  MoveTo(window, 210, 20);
  MoveTo(window, 215, 25);  // still inside a: nothing new
  MoveTo(window, 250, 50);
  MoveTo(window, 5, 250);
  SendMessageW(window, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(log, (Log{L"form enter", L"form leave", L"a enter", L"a leave", L"b enter", L"b leave",
                      L"form enter", L"form leave"}));
  EXPECT_FALSE(b->MouseInside());
}

// The edit's handler is set only after the move into a, so the only edit event logged is the enter
// from the move over its own window, and that move first makes a leave.
TEST_F(FormTest, MovingIntoAWindowedChildLeavesTheWindowlessOne) {
  MoveTo(form->Handle(), 210, 20);
  TEdit* probe = edit1;
  probe->OnMouseEnter = [this](TControl*) { log.push_back(L"edit enter"); };
  MoveTo(edit1->Handle(), 3, 3);
  EXPECT_EQ(log, (Log{L"a enter", L"a leave", L"edit enter"}));
}

// On the first wheel message the edit leaves handled false, so the form also gets it. On the
// second the edit handles it, and the form's count stays at 1.
TEST_F(FormTest, WheelGoesToTheFocusedControlAndUpToItsParentUntilUsed) {
  ShowActive();
  int editWheels = 0, formWheels = 0;
  bool editUsesIt = false;
  edit1->OnMouseWheel = [&](TControl*, TShiftState, int delta, POINT, bool& handled) {
    EXPECT_EQ(delta, -WHEEL_DELTA);
    ++editWheels;
    handled = editUsesIt;
  };
  form->OnMouseWheel = [&](TControl*, TShiftState, int, POINT, bool& handled) {
    ++formWheels;
    handled = true;
  };
  edit1->SetFocus();
  ASSERT_TRUE(edit1->Focused());
  // The high word holds the signed delta: the cast stores -120 as the WORD 0xFF88, which reads
  // back as -WHEEL_DELTA.
  WPARAM wheelDown = MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA));
  SendMessageW(GetFocus(), WM_MOUSEWHEEL, wheelDown, At(60, 60));
  EXPECT_EQ(editWheels, 1);
  EXPECT_EQ(formWheels, 1);
  editUsesIt = true;
  SendMessageW(GetFocus(), WM_MOUSEWHEEL, wheelDown, At(60, 60));
  EXPECT_EQ(editWheels, 2);
  EXPECT_EQ(formWheels, 1);
}

// Tab steps edit1, edit2, ok, cancel and then wraps. A disabled edit2 is skipped. SetTabOrder(0)
// makes the order edit2, edit1, ok, cancel, so Tab from edit1 reaches ok. ActiveControl follows
// the focus.
TEST_F(FormTest, TabMovesTheFocusInTabOrderSkippingWhatCannotTakeIt) {
  ShowActive();
  edit1->SetFocus();
  // Re-reads GetFocus on each call, so the key goes to whichever window holds the focus after the
  // previous Tab.
  auto tab = [] { SendMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0); };
  tab();
  EXPECT_TRUE(edit2->Focused());
  tab();
  EXPECT_TRUE(ok->Focused());
  tab();
  EXPECT_TRUE(cancel->Focused());
  tab();
  EXPECT_TRUE(edit1->Focused());  // wraps around
  edit2->SetEnabled(false);
  tab();
  EXPECT_TRUE(ok->Focused());
  edit2->SetEnabled(true);
  edit2->SetTabOrder(0);
  edit1->SetFocus();
  tab();
  EXPECT_TRUE(ok->Focused());  // edit2 now comes before edit1
  EXPECT_EQ(form->ActiveControl(), ok);
}

TEST_F(FormTest, ShiftTabMovesBackward) {
  ShowActive();
  edit2->SetFocus();
  // Marks Shift as down (high bit 0x80) in the thread's keyboard state for this one Tab, then
  // clears it so later tests do not start with Shift held.
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_SHIFT] = 0x80;
  SetKeyboardState(keys);
  SendMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
  keys[VK_SHIFT] = 0;
  SetKeyboardState(keys);
  EXPECT_TRUE(edit1->Focused());
}

// With edit1 focused, Enter presses the default button and Esc presses the cancel button. Each
// press runs OnClick and sets the form's modal result, and neither key types into the edit.
TEST_F(FormTest, EnterAndEscClickTheDefaultAndCancelButtons) {
  ShowActive();
  std::vector<std::wstring> clicks;
  ok->OnClick = [&](TControl*) { clicks.push_back(L"ok"); };
  cancel->OnClick = [&](TControl*) { clicks.push_back(L"cancel"); };
  edit1->SetFocus();
  SendMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(form->ModalResult(), mrOk);
  SendMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(form->ModalResult(), mrCancel);
  EXPECT_EQ(clicks, (std::vector<std::wstring>{L"ok", L"cancel"}));
  EXPECT_EQ(edit1->Text(), L"");  // the keys did not reach the edit
}

// BM_CLICK goes straight to the button's window, so no focus or active form is needed.
TEST_F(FormTest, ButtonPressedByThePlatformClicksAndSetsTheModalResult) {
  int clicks = 0;
  cancel->OnClick = [&](TControl*) { ++clicks; };
  SendMessageW(cancel->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(form->ModalResult(), mrCancel);
}

// Moving the focus from edit1 to edit2 must run edit1's exit before edit2's enter.
TEST_F(FormTest, FocusEventsReachTheControls) {
  ShowActive();
  Log focus;
  edit1->OnEnter = [&](TControl*) { focus.push_back(L"enter 1"); };
  edit1->OnExit = [&](TControl*) { focus.push_back(L"exit 1"); };
  edit2->OnEnter = [&](TControl*) { focus.push_back(L"enter 2"); };
  edit1->SetFocus();
  edit2->SetFocus();
  EXPECT_EQ(focus, (Log{L"enter 1", L"exit 1", L"enter 2"}));
}

// SetWindowTextW changes only the live window, so edit1's "typed" can survive only if it is read
// back before the window is destroyed. The panel gets a new handle, and inner's window must be
// parented to it with its text, focus and bounds intact.
TEST_F(FormTest, RecreatingAWindowKeepsTextBoundsChildrenAndFocus) {
  ShowActive();
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  panel->SetBounds(10, 120, 150, 80);
  auto* inner = new TEdit(form);
  inner->SetParent(panel);
  inner->SetBounds(5, 5, 100, 21);
  inner->SetText(L"kept");
  SetWindowTextW(edit1->Handle(), L"typed");
  inner->SetFocus();
  HWND before = panel->Handle();
  panel->RecreateWnd();
  edit1->RecreateWnd();
  EXPECT_NE(panel->Handle(), before);
  EXPECT_EQ(GetParent(inner->Handle()), panel->Handle());
  EXPECT_EQ(inner->Text(), L"kept");
  EXPECT_EQ(edit1->Text(), L"typed");
  EXPECT_TRUE(inner->Focused());
  RECT rect;
  GetWindowRect(inner->Handle(), &rect);
  // Treats the RECT as two POINTs and maps them from screen to panel client coordinates, so left
  // and width can be compared with the 5 and 100 given to SetBounds.
  MapWindowPoints(nullptr, panel->Handle(), reinterpret_cast<POINT*>(&rect), 2);
  EXPECT_EQ(rect.left, 5);
  EXPECT_EQ(rect.right - rect.left, 100);
}

// edit2 gets its own font before the form's font changes, so it keeps the default height. edit1
// and the windowless a follow the form's -20. WM_GETFONT shows that edit1's window uses the same
// HFONT that Font() reports.
TEST_F(FormTest, FontsAndColoursComeFromTheParentUntilSetOnTheControl) {
  TFont big;
  big.SetHeight(-20);
  edit2->SetFont(TFont());
  form->SetFont(big);
  EXPECT_EQ(edit1->Font().Height(), -20);
  EXPECT_EQ(a->Font().Height(), -20);
  EXPECT_EQ(edit2->Font().Height(), TFont().Height());
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(edit1->Handle(), WM_GETFONT, 0, 0)),
            edit1->Font().Handle());
  // Only a is linked to the parent's colour, so it takes 0x123456, while edit1 is expected to keep
  // clWindow.
  a->SetParentColor(true);
  form->SetColor(0x123456);
  EXPECT_EQ(a->Color(), 0x123456u);
  EXPECT_EQ(edit1->Color(), clWindow);
}

// With AutoSize on, as the test expects by default, a 0x0 box still grows to fit the text and
// grows again for a longer caption. Once AutoSize is off, the given 5x5 box is kept.
TEST_F(FormTest, AutoSizedLabelsFitTheirTextWhateverBoundsTheyAreGiven) {
  auto* label = new TLabel(form);
  label->SetParent(form);
  label->SetBounds(10, 10, 0, 0);
  int oneWord = label->Width();
  EXPECT_GT(label->Height(), 0);
  label->SetText(L"a longer caption");
  EXPECT_GT(label->Width(), oneWord);
  label->SetAutoSize(false);
  label->SetBounds(10, 10, 5, 5);
  EXPECT_EQ(label->Width(), 5);
}

// Removing the panel's parent destroys the panel's window and the edit's window with it. The edit
// must still report "typed" with no window, and get a window back when the panel is parented
// again.
TEST_F(FormTest, ChildWindowsDestroyedWithTheirParentKeepTheirState) {
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  auto* inner = new TEdit(form);
  inner->SetParent(panel);
  SetWindowTextW(inner->Handle(), L"typed");
  panel->SetParent(nullptr);  // the platform destroys the edit's window with the panel's
  EXPECT_FALSE(inner->HandleAllocated());
  EXPECT_EQ(inner->Text(), L"typed");
  panel->SetParent(form);
  EXPECT_TRUE(inner->HandleAllocated());
  EXPECT_EQ(inner->Text(), L"typed");
}

// The toolbar is expected to span the client width at the top, and the client-aligned panel fills
// the rest below it. After the form is resized to 500x350, the panel follows the new client size.
TEST_F(FormTest, AlignedChildrenFollowTheParentsSize) {
  auto* bar = new TToolBar(form);
  bar->SetParent(form);
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  panel->SetAlign(TAlign::Client);
  RECT client = form->ClientRect();
  EXPECT_EQ(bar->Width(), client.right);
  EXPECT_EQ(panel->Top(), bar->Height());
  EXPECT_EQ(panel->Height(), client.bottom - bar->Height());
  form->SetBounds(50, 50, 500, 350);
  client = form->ClientRect();
  EXPECT_EQ(panel->Width(), client.right);
  EXPECT_EQ(panel->Height(), client.bottom - bar->Height());
}

// SetItemIndex from code raises no OnChange. VK_DOWN on the combo's window is a change by the
// user, and the test expects it to raise OnChange exactly once.
TEST_F(FormTest, CommandsAreReflectedToTheControlThatSentThem) {
  auto* combo = new TComboBox(form);
  combo->SetParent(form);
  combo->SetBounds(10, 200, 120, 21);
  combo->AddItem(L"one");
  combo->AddItem(L"two");
  combo->SetItemIndex(0);
  int changes = 0;
  combo->OnChange = [&](TControl*) { ++changes; };
  combo->SetItemIndex(1);  // no event for code
  EXPECT_EQ(changes, 0);
  combo->SetItemIndex(0);
  SendMessageW(combo->Handle(), WM_KEYDOWN, VK_DOWN, 0);  // the user picks the next item
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(changes, 1);

  auto* check = new TCheckBox(form);
  check->SetParent(form);
  int clicks = 0;
  check->OnClick = [&](TControl*) { ++clicks; };
  // One BM_CLICK both checks the box and runs OnClick once.
  SendMessageW(check->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(check->Checked());
}

TEST_F(FormTest, ComboBoxStateSurvivesRecreation) {
  auto* combo = new TComboBox(form);
  combo->SetParent(form);
  combo->AddItem(L"x");
  combo->AddItem(L"y");
  combo->SetItemIndex(1);
  // Setting owner-draw re-creates the window, and the items, the selection and the new style bit
  // must all be present on the new one.
  combo->SetOwnerDrawFixed(true);  // re-creates the window
  EXPECT_EQ(SendMessageW(combo->Handle(), CB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_NE(GetWindowLongPtrW(combo->Handle(), GWL_STYLE) & CBS_OWNERDRAWFIXED, 0);
}

TEST_F(FormTest, OwnerDrawnComboItemsArePaintedByTheControl) {
  auto* combo = new TComboBox(form);
  combo->SetParent(form);
  combo->SetBounds(10, 200, 120, 21);
  combo->SetOwnerDrawFixed(true);
  combo->AddItem(L"one");
  combo->SetItemIndex(0);
  ShowWindow(form->Handle(), SW_SHOWNOACTIVATE);  // painting needs a visible window
  std::vector<int> drawn;
  combo->OnDrawItem = [&](TComboBox*, int index, const RECT&, UINT, TCanvas&) {
    drawn.push_back(index);
  };
  // RDW_UPDATENOW paints before RedrawWindow returns, so OnDrawItem has already run. The last
  // index drawn is 0, the selected item.
  RedrawWindow(combo->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.back(), 0);
}

// Paints its box red and records the canvas's viewport origin while painting. An origin still at
// -1,-1 means Paint did not run.
class RedBox : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;
  POINT origin{-1, -1};

 protected:
  void Paint(TCanvas& canvas) override {
    GetViewportOrgEx(canvas.Handle(), &origin);
    canvas.Brush().color = RGB(255, 0, 0);
    canvas.FillRect(ClientRect());
  }
};

// Runs once without and once with double buffering. The box covers x 20..50 and y 150..170, so
// pixel 25,155 must be red and pixel 55,155 must show the form's blue.
TEST_F(FormTest, WindowlessChildrenPaintAtTheirPlaceWithOrWithoutDoubleBuffering) {
  auto* box = new RedBox(form);
  box->SetParent(form);
  box->SetBounds(20, 150, 30, 20);
  form->SetColor(RGB(0, 0, 255));
  ShowWindow(form->Handle(), SW_SHOWNOACTIVATE);
  for (bool buffered : {false, true}) {
    form->SetDoubleBuffered(buffered);
    box->origin = POINT{-1, -1};
    RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(box->origin.x, 20) << buffered;
    EXPECT_EQ(box->origin.y, 150) << buffered;
    HDC dc = GetDC(form->Handle());
    EXPECT_EQ(GetPixel(dc, 25, 155), RGB(255, 0, 0)) << buffered;
    EXPECT_EQ(GetPixel(dc, 55, 155), RGB(0, 0, 255)) << buffered;  // clipped to its bounds
    ReleaseDC(form->Handle(), dc);
  }
}

// Sees the scroll reports that the up-down's parent reflects back to it.
class ScrollWatchingUpDown : public TUpDown {
 public:
  using TUpDown::TUpDown;
  // Counts CN_VSCROLL thumb-position reports that reach this control.
  int scrollReports = 0;

 protected:
  // Counts before calling the base, so the up-down still handles every message as usual.
  void WndProc(TMessage& message) override {
    if (message.msg == CN_VSCROLL && LOWORD(message.wParam) == SB_THUMBPOSITION) ++scrollReports;
    TUpDown::WndProc(message);
  }
};

// The up-down is 24 pixels high, so y=3 lies in the top half and y=20 in the bottom half. The top
// button is expected to report Next and the bottom one Prev, and each press sends one reflected
// scroll report.
TEST_F(FormTest, UpDownReportsWhichButtonWasPressed) {
  auto* updown = new ScrollWatchingUpDown(form);
  updown->SetParent(form);
  updown->SetBounds(300, 200, 17, 24);
  updown->SetRange(-1, 1);
  std::vector<TUDBtnType> presses;
  updown->OnClickButton = [&](TUpDown*, TUDBtnType button) { presses.push_back(button); };
  // Clicks at the top and bottom halves of the pair.
  HWND window = updown->Handle();
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, At(8, 3));
  SendMessageW(window, WM_LBUTTONUP, 0, At(8, 3));
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, At(8, 20));
  SendMessageW(window, WM_LBUTTONUP, 0, At(8, 20));
  EXPECT_EQ(presses, (std::vector<TUDBtnType>{TUDBtnType::Next, TUDBtnType::Prev}));
  EXPECT_EQ(updown->scrollReports, 2);
}

// The buttons sit at index 0 (open), 1 (separator) and 2 (saveIndex). The command ID 1000+2 sent
// to the form reaches button 2's handler. The disabled button and the separator do nothing when
// clicked, so clicked ends as {2, 0}.
TEST_F(FormTest, ToolBarButtonsRunTheirHandlersAndForgetAFreedImageList) {
  auto* bar = new TToolBar(form);
  bar->SetParent(form);
  std::vector<int> clicked;
  TToolButton open;
  open.onClick = [&](int index) { clicked.push_back(index); };
  TToolButton separator;
  separator.style = TToolButtonStyle::Separator;
  bar->AddButton(open);
  bar->AddButton(separator);
  int saveIndex = bar->AddButton(open);
  auto* images = new TImageList(nullptr, 16, 16);
  bar->SetImages(images);
  EXPECT_EQ(SendMessageW(bar->Handle(), TB_BUTTONCOUNT, 0, 0), 3);
  // The bar reports a pressed button to its parent, which reflects it to the bar.
  SendMessageW(form->Handle(), WM_COMMAND, MAKEWPARAM(1000 + saveIndex, 0),
               reinterpret_cast<LPARAM>(bar->Handle()));
  bar->SetButtonEnabled(saveIndex, false);
  bar->ClickButton(saveIndex);
  bar->ClickButton(1);  // the separator
  bar->ClickButton(0);
  EXPECT_EQ(clicked, (std::vector<int>{2, 0}));
  delete images;
  // After the image list is deleted, the toolbar window must no longer hold it.
  EXPECT_EQ(SendMessageW(bar->Handle(), TB_GETIMAGELIST, 0, 0), 0);
}

// The cursor service is replaced by one that reports the screen point over a, so the hint code
// sees that position instead of the real cursor. Messages are pumped until the hint shows, with a
// limit. Moving onto b, which has ShowHint off, must clear both the shown and the pending hint.
// The service is reset at the end for later tests.
TEST_F(FormTest, AHintShowsAfterThePauseAndGoesWhenTheMouseLeaves) {
  a->SetHint(L"Seal outline");
  a->SetShowHint(true);
  b->SetHint(L"not shown");  // ShowHint is off
  POINT screen = form->ClientToScreen(POINT{210, 20});
  SetCursorService({[screen] { return screen; }, nullptr});
  HWND window = form->Handle();
  Hints().SetPause(10);
  MoveTo(window, 210, 20);
  EXPECT_EQ(Hints().Pending(), a);
  tessaroxa::test_support::PumpMessagesUntil([] { return Hints().Shown() != nullptr; }, 3000,
                                             tessaroxa::test_support::DispatchWaitingMessages, 5);
  ASSERT_EQ(Hints().Shown(), a);
  wchar_t text[64] = {};
  TOOLINFOW info{};
  info.cbSize = sizeof info;
  info.hwnd = Hints().Window();
  info.uId = 1;
  info.lpszText = text;
  // Reads tool 1's text into the 64-character buffer.
  SendMessageW(Hints().Window(), TTM_GETTEXTW, 64, reinterpret_cast<LPARAM>(&info));
  EXPECT_STREQ(text, L"Seal outline");
  MoveTo(window, 280, 90);  // onto b, which shows no hint
  EXPECT_EQ(Hints().Shown(), nullptr);
  EXPECT_EQ(Hints().Pending(), nullptr);
  SetCursorService({});
}

// Cursor number 7 is mapped to the cross cursor, and WM_SETCURSOR over b is expected to show it. A
// screen cursor other than crDefault then wins over the control's cursor. Both the screen cursor
// and the cursor service are reset afterwards.
TEST_F(FormTest, ControlCursorAndScreenOverride) {
  HCURSOR own = LoadCursorW(nullptr, IDC_CROSS);
  HCURSOR busy = LoadCursorW(nullptr, IDC_WAIT);
  b->SetCursor(7);
  Screen().SetCursorHandle(7, own);
  POINT overB = form->ClientToScreen(POINT{280, 90});
  SetCursorService({[overB] { return overB; }, nullptr});
  HWND window = form->Handle();
  SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), own);
  Screen().SetCursor(crHourGlass);
  SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), busy);
  Screen().SetCursor(crDefault);
  SetCursorService({});
}

// The form starts with six components and six controls (two edits, two buttons, two spots), so
// deleting edit1 must leave five of each and clear ActiveControl.
TEST_F(FormTest, FreeingAChildTakesItOutOfItsParentAndTheForm) {
  ShowActive();
  edit1->SetFocus();
  delete edit1;
  edit1 = nullptr;
  EXPECT_EQ(form->ActiveControl(), nullptr);
  EXPECT_EQ(form->ComponentCount(), 5);
  EXPECT_EQ(form->ControlCount(), 5);
  SendMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0);  // nothing dangling is reached
}

// The 100x80 box holds a panel whose far edges are at 10+300 and 10+200, so the ranges are 310 and
// 210. At position 50 the children move up 50: the panel from 10 to -40 and the tag from 20 to
// -30. SB_TOP returns to 0. One line right with an increment of 7 moves the panel's left from 10
// to 3.
TEST_F(FormTest, ScrollingMovesTheChildrenAndTheRangesFollowThem) {
  auto* box = new TScrollingWinControl(form);
  box->SetParent(form);
  box->SetBounds(0, 0, 100, 80);
  auto* page = new TPanel(form);
  page->SetParent(box);
  page->SetBounds(10, 10, 300, 200);
  auto* tag = new Spot(box, &log, L"tag", RECT{20, 20, 30, 30});
  EXPECT_EQ(box->HorzScrollBar().Range(), 310);
  EXPECT_EQ(box->VertScrollBar().Range(), 210);
  EXPECT_TRUE(box->VertScrollBar().IsScrollBarVisible());

  box->VertScrollBar().SetPosition(50);
  EXPECT_EQ(page->Top(), -40);
  EXPECT_EQ(tag->Top(), -30);
  EXPECT_EQ(box->VertScrollBar().Range(), 210);  // the range counts the scrolled part
  EXPECT_EQ(GetScrollPos(box->Handle(), SB_VERT), 50);
  box->VertScrollBar().SetPosition(10000);  // clamped to range minus page
  EXPECT_EQ(box->VertScrollBar().Position(), 210 - box->ClientHeight());

  // The platform's own bar scrolls the content too.
  SendMessageW(box->Handle(), WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(page->Top(), 10);
  box->HorzScrollBar().SetIncrement(7);
  SendMessageW(box->Handle(), WM_HSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(page->Left(), 3);

  // A bar kept hidden still scrolls; shrinking the content scrolls back into range.
  box->HorzScrollBar().SetVisible(false);
  EXPECT_FALSE(box->HorzScrollBar().IsScrollBarVisible());
  // Once shrunk to 50x50, the panel fits, so the horizontal position drops from 7 to 0 and its
  // left goes from 3 back to 10.
  page->SetBounds(page->Left(), page->Top(), 50, 50);
  EXPECT_EQ(box->HorzScrollBar().Position(), 0);
  EXPECT_EQ(page->Left(), 10);
}

// EnumChildWindows visits every descendant, and the callback counts each one whose class name
// contains part; returning TRUE keeps the enumeration going. The captureless lambda converts to
// the plain callback type, and the count travels through the LPARAM.
int CountChildrenOfClass(HWND parent, const std::wstring& part) {
  struct Count {
    const std::wstring* part;
    int n;
  } count{&part, 0};
  EnumChildWindows(
      parent,
      [](HWND window, LPARAM data) CALLBACK -> BOOL {
        auto* c = reinterpret_cast<Count*>(data);
        wchar_t name[256] = {};
        GetClassNameW(window, name, 256);
        if (std::wstring(name).find(*c->part) != std::wstring::npos) ++c->n;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count.n;
}

// The child's request makes the parent's window, which makes the child's with it: the
// child must not make a second, unowned one.
TEST(WindowCreationTest, AChildAskingFirstGetsOneWindowWithItsParent) {
  // The edit asks for its handle while the form has no window yet. There must be exactly one edit
  // window, and its parent must be the form's window.
  InitializeFramework();
  TCustomForm form(nullptr);
  auto* edit = new TEdit(&form);
  edit->SetParent(&form);
  HWND window = edit->Handle();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(GetParent(window), form.Handle());
  EXPECT_EQ(CountChildrenOfClass(form.Handle(), L"TxEdit"), 1);
}

// The image list holds one 16x16 masked bitmap at index 0, and both rows use it. A new combo
// starts at index -1.
TEST_F(FormTest, ExtendedComboListsRowsWithImagesAndReportsTheUsersChoice) {
  TImageList images(form, 16, 16);
  TBitmap icon;
  ASSERT_TRUE(icon.Create(16, 16, TPixelFormat::pf24bit));
  images.AddMasked(icon, clWhite);
  auto* combo = new TComboBoxEx(form);
  combo->SetParent(form);
  combo->SetBounds(10, 110, 150, 120);
  combo->SetImages(&images);
  combo->AddItem(L"first", 0);
  combo->AddItem(L"second", 0);
  EXPECT_EQ(combo->ItemIndex(), -1);
  combo->SetItemIndex(1);
  EXPECT_EQ(combo->ItemIndex(), 1);
  // CBS_SIMPLE has the value 1, so this checks the style's lowest bit.
  EXPECT_NE(GetWindowLongPtrW(combo->Handle(), GWL_STYLE) & CBS_SIMPLE, 0);
  EXPECT_EQ(SendMessageW(combo->Handle(), CB_GETCOUNT, 0, 0), 2);
  COMBOBOXEXITEMW row{};
  wchar_t text[32] = {};
  row.mask = CBEIF_TEXT | CBEIF_IMAGE;
  row.iItem = 0;
  row.pszText = text;
  row.cchTextMax = 32;
  ASSERT_TRUE(SendMessageW(combo->Handle(), CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(&row)));
  EXPECT_EQ(std::wstring(text), L"first");
  EXPECT_EQ(row.iImage, 0);
  EXPECT_GT(combo->ItemHeight(), 0);

  int changes = 0;
  combo->OnChange = [&](TControl*) { ++changes; };
  // Sends the change notice the platform would send, carrying the combo's control ID and window,
  // to the parent, which must pass it on to the combo's OnChange. The later SetItemIndex from code
  // must not add a second change.
  SendMessageW(form->Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo->Handle()), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(combo->Handle()));
  EXPECT_EQ(changes, 1);
  combo->SetItemIndex(0);
  EXPECT_EQ(changes, 1);
  combo->ClearItems();
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(SendMessageW(combo->Handle(), CB_GETCOUNT, 0, 0), 0);
}

// rfind with position 0 tests for a prefix, so the name must start with "TxEdit." and have at
// least two more characters. The edit's window must use that class name, registered for
// ModuleInstance().
TEST(ModuleTest, WindowClassNamesAreUniqueToTheModule) {
  std::wstring name = ModuleClassName(L"TxEdit");
  EXPECT_EQ(name.rfind(L"TxEdit.", 0), 0u);
  EXPECT_GT(name.size(), 8u);
  InitializeFramework();
  TCustomForm form(nullptr);
  auto* edit = new TEdit(&form);
  edit->SetParent(&form);
  wchar_t className[256];
  GetClassNameW(edit->Handle(), className, 256);
  EXPECT_EQ(std::wstring(className), name);
  WNDCLASSEXW info{};
  info.cbSize = sizeof info;
  EXPECT_TRUE(GetClassInfoExW(ModuleInstance(), className, &info));
}

}  // namespace
}  // namespace tessaroxa::framework
