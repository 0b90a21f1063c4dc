// Forms with the application loop: shortcuts and actions, menus and tool buttons bound
// to actions, mnemonics, modal showing, deferred release, timers and an MDI frame.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "common/tests/message_pump_win.h"
#include "framework/actions_win.h"
#include "framework/application_win.h"
#include "framework/comctl_controls_win.h"
#include "framework/menus_win.h"
#include "framework/module_win.h"
#include "framework/std_controls_win.h"
#include "framework/timer_win.h"

namespace tessaroxa::framework {
namespace {

// Holds modifier keys down for the key messages sent while it lives.
class HeldKeys {
 public:
  explicit HeldKeys(std::initializer_list<int> keys) {
    // The whole keyboard state is saved before any change so the destructor can put it back. Each
    // listed key is then marked down with the high bit 0x80, which key handling on this thread
    // reads as pressed.
    GetKeyboardState(saved_);
    BYTE state[256];
    GetKeyboardState(state);
    for (int key : keys) state[key] = 0x80;
    SetKeyboardState(state);
  }
  ~HeldKeys() { SetKeyboardState(saved_); }

 private:
  BYTE saved_[256];
};

// An lParam of 1 is a repeat count of one.
void KeyDown(HWND window, WORD key) { SendMessageW(window, WM_KEYDOWN, key, 1); }

class ActionFormTest : public testing::Test {
 protected:
  // SetUp builds one action, save, with Ctrl+S and F2 as shortcuts. It binds save to a File menu
  // item and to a tool button, so every test sees the same action through three routes. The final
  // ASSERT fails when no display is available.
  void SetUp() override {
    InitializeFramework();
    form = new TCustomForm(nullptr);
    form->SetBorderStyle(TFormBorderStyle::None);
    edit = new TEdit(form);
    edit->SetParent(form);
    list = new TActionList(form);
    save = new TAction(list);
    save->SetCaption(L"&Save");
    save->SetHint(L"Save the seal");
    save->SetShortCut(MakeShortCut('S', false, true, false));
    save->SetSecondaryShortCuts({MakeShortCut(VK_F2, false, false, false)});
    save->OnExecute = [this](TAction*) { ++saved; };
    menu = new TMainMenu(form);
    fileItem = new TMenuItem(menu);
    fileItem->SetCaption(L"&File");
    menu->Items()->Add(fileItem);
    saveItem = new TMenuItem(menu);
    saveItem->SetAction(save);
    fileItem->Add(saveItem);
    form->SetMenu(menu);
    bar = new TToolBar(form);
    bar->SetParent(form);
    // The button is described by a local value whose action field ties it to save.
    TToolButton button;
    button.action = save;
    bar->AddButton(button);
    ASSERT_NE(form->Handle(), nullptr) << "no display: window tests need one (Xvfb)";
  }
  void TearDown() override { delete form; }

  // Toolbar messages look a button up by its command identifier. These helpers assume the first
  // button was given 1000.
  bool ButtonEnabled() { return SendMessageW(bar->Handle(), TB_ISBUTTONENABLED, 1000, 0) != 0; }
  bool ButtonChecked() { return SendMessageW(bar->Handle(), TB_ISBUTTONCHECKED, 1000, 0) != 0; }
  // Reads the item's flags by its command, so the tests can check MF_GRAYED and MF_CHECKED.
  UINT MenuState() { return GetMenuState(menu->Handle(), saveItem->Command(), MF_BYCOMMAND); }

  TCustomForm* form;
  TEdit* edit;
  TActionList* list;
  TAction* save;
  TMainMenu* menu;
  TMenuItem* fileItem;
  TMenuItem* saveItem;
  TToolBar* bar;
  int saved = 0;
};

TEST_F(ActionFormTest, ShortcutAndSecondaryShortcutRunTheActionBeforeTheControlSeesThem) {
  WORD seen = 0;
  edit->OnKeyDown = [&](TControl*, WORD& key, TShiftState) { seen = key; };
  {
    HeldKeys ctrl{VK_CONTROL};
    KeyDown(edit->Handle(), 'S');
  }
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(seen, 0) << "the shortcut must not reach the edit";
  KeyDown(edit->Handle(), VK_F2);
  EXPECT_EQ(saved, 2);
  KeyDown(edit->Handle(), 'S');  // without Ctrl it is the edit's
  EXPECT_EQ(saved, 2);
  EXPECT_EQ(seen, 'S');
  save->SetEnabled(false);
  KeyDown(edit->Handle(), VK_F2);
  EXPECT_EQ(saved, 2) << "a disabled action does not run";
}

// The menu item and the tool button take caption, hint, enabled and checked state from the action.
// The last check shows that the menu text is the caption, a tab, then the shortcut's name.
TEST_F(ActionFormTest, ActionStateReachesMenuItemAndToolButton) {
  EXPECT_EQ(saveItem->Caption(), L"&Save");
  EXPECT_EQ(bar->Button(0).hint, L"Save the seal");
  EXPECT_TRUE(ButtonEnabled());
  EXPECT_FALSE(MenuState() & MF_GRAYED);

  save->SetEnabled(false);
  EXPECT_FALSE(saveItem->Enabled());
  EXPECT_TRUE(MenuState() & MF_GRAYED);
  EXPECT_FALSE(ButtonEnabled());

  save->SetEnabled(true);
  save->SetChecked(true);
  EXPECT_TRUE(MenuState() & MF_CHECKED);
  EXPECT_TRUE(ButtonChecked());

  save->SetCaption(L"Save &as");
  wchar_t text[64] = {};
  GetMenuStringW(menu->Handle(), saveItem->Command(), text, 64, MF_BYCOMMAND);
  EXPECT_EQ(std::wstring(text), L"Save &as\tCtrl+S");
}

TEST_F(ActionFormTest, MenuCommandToolButtonAndAutoCheckedGroupsRunThroughTheAction) {
  // A WM_COMMAND carrying the item's command and a click on the tool button each run save once,
  // for a total of 2.
  SendMessageW(form->Handle(), WM_COMMAND, saveItem->Command(), 0);
  bar->ClickButton(0);
  EXPECT_EQ(saved, 2);

  auto* metric = new TAction(list);
  auto* inch = new TAction(list);
  // Both actions share group index 1 and check themselves when executed, so executing inch
  // unchecks metric.
  for (TAction* unit : {metric, inch}) {
    unit->SetGroupIndex(1);
    unit->SetAutoCheck(true);
  }
  metric->Execute();
  EXPECT_TRUE(metric->Checked());
  inch->Execute();
  EXPECT_TRUE(inch->Checked());
  EXPECT_FALSE(metric->Checked()) << "one checked action per group";
  delete inch;  // the menu item and tool button forget a freed action
  delete save;
  EXPECT_EQ(saveItem->Action(), nullptr);
  EXPECT_EQ(bar->Button(0).action, nullptr);
}

TEST_F(ActionFormTest, UpdateRunsWhenIdleAndBeforeAShortcut) {
  bool allowed = false;
  save->OnUpdate = [&](TAction* action) { action->SetEnabled(allowed); };
  // Pending messages are handled before the idle pass; pump until it has run.
  bool idled = false;
  Application().OnIdle = [&](bool& done) {
    idled = true;
    done = false;
  };
  for (int pass = 0; pass < 1000 && !idled; ++pass) Application().HandleMessage();
  Application().OnIdle = nullptr;
  ASSERT_TRUE(idled);
  EXPECT_FALSE(ButtonEnabled());
  KeyDown(edit->Handle(), VK_F2);
  EXPECT_EQ(saved, 0);
  allowed = true;
  KeyDown(edit->Handle(), VK_F2);
  EXPECT_EQ(saved, 1);
}

TEST_F(ActionFormTest, PopupMenuRunsTheChosenItemThroughTheService) {
  auto* popup = new TPopupMenu(form);
  auto* item = new TMenuItem(popup);
  item->SetAction(save);
  popup->Items()->Add(item);
  UINT offered = 0;
  // The service stands in for the platform's menu tracking. It receives the built menu and returns
  // the command to run, here the first item, save's.
  SetPopupMenuService([&](HMENU menu, POINT, HWND) {
    offered = GetMenuItemID(menu, 0);
    return offered;
  });
  popup->Popup(10, 10);
  // Reset so that later popups use the normal service.
  SetPopupMenuService(nullptr);
  EXPECT_EQ(offered, item->Command());
  EXPECT_EQ(saved, 1);
}

// A dialog-like form: a labelled edit, a check box and OK/Cancel.
class DialogForm : public TCustomForm {
 public:
  // OK is the default button with result mrOk, and Cancel is the cancel button with mrCancel. The
  // ampersands make R and O the mnemonic letters.
  explicit DialogForm(bool* freed) : TCustomForm(nullptr), freed_(freed) {
    SetText(L"Dialog");
    SetBounds(60, 60, 240, 120);
    edit = new TEdit(this);
    edit->SetParent(this);
    edit->SetBounds(8, 8, 100, 21);
    repeat = new TCheckBox(this);
    repeat->SetParent(this);
    repeat->SetText(L"&Repeat");
    repeat->SetBounds(8, 34, 100, 17);
    ok = new TButton(this);
    ok->SetParent(this);
    ok->SetText(L"&OK");
    ok->SetBounds(8, 60, 75, 25);
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    auto* cancel = new TButton(this);
    cancel->SetParent(this);
    cancel->SetText(L"Cancel");
    cancel->SetBounds(90, 60, 75, 25);
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
  }
  // freed_ may be null, as in the tests that pass nullptr. Otherwise it tells a test when the
  // destructor has run.
  ~DialogForm() override {
    if (freed_) *freed_ = true;
  }
  TEdit* edit;
  TCheckBox* repeat;
  TButton* ok;

 private:
  bool* freed_;
};

TEST(MnemonicTest, AltLetterPressesTheLabelledControl) {
  InitializeFramework();
  DialogForm form(nullptr);
  int clicks = 0;
  form.ok->OnClick = [&](TControl*) { ++clicks; };
  // WM_SYSCHAR sent to the edit acts as Alt plus the letter. 'r' checks the box, and 'o' clicks
  // OK, which also sets the form's result to mrOk.
  SendMessageW(form.edit->Handle(), WM_SYSCHAR, L'r', 1);
  EXPECT_TRUE(form.repeat->Checked());
  SendMessageW(form.edit->Handle(), WM_SYSCHAR, L'o', 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(form.ModalResult(), mrOk);
  SendMessageW(form.edit->Handle(), WM_SYSCHAR, L'x', 1);  // nobody's letter
  EXPECT_EQ(clicks, 1);
}

TEST(ModalTest, EnterEndsWithTheDefaultResultEscWithCancelAndOtherWindowsWait) {
  InitializeFramework();
  TCustomForm other(nullptr);
  other.SetBorderStyle(TFormBorderStyle::None);
  other.Show();
  DialogForm form(nullptr);
  bool otherEnabledMeanwhile = true;
  WORD key = VK_RETURN;
  // ShowModal runs its own loop. Each idle pass records whether the other form is disabled, then
  // sends the key that should end the dialog. Enter reaches the default button and ends with mrOk.
  Application().OnIdle = [&](bool&) {
    otherEnabledMeanwhile = IsWindowEnabled(other.Handle()) != 0;
    KeyDown(form.edit->Handle(), key);
  };
  EXPECT_EQ(form.ShowModal(), mrOk);
  EXPECT_FALSE(otherEnabledMeanwhile);
  EXPECT_TRUE(IsWindowEnabled(other.Handle()));
  EXPECT_FALSE(form.Visible());

  // Closing asks OnCloseQuery; the first refusal keeps the form open.
  int asked = 0;
  // canClose becomes true only once asked exceeds 1. The first Esc is refused, and the next idle
  // pass sends Esc again, so the loop ends with asked at 2.
  form.OnCloseQuery = [&](TCustomForm*, bool& canClose) { canClose = ++asked > 1; };
  key = VK_ESCAPE;
  EXPECT_EQ(form.ShowModal(), mrCancel);
  EXPECT_EQ(asked, 2);
  Application().OnIdle = nullptr;
}

TEST(ReleaseTest, AFormMayReleaseItselfInItsOwnHandler) {
  InitializeFramework();
  bool freed = false;
  auto* form = new DialogForm(&freed);
  // Release defers the deletion. The form still exists right after Click and is freed by the next
  // ProcessMessages.
  form->ok->OnClick = [form](TControl*) { form->Release(); };
  form->ok->Click();
  EXPECT_FALSE(freed) << "still inside the handler's message";
  Application().ProcessMessages();
  EXPECT_TRUE(freed);

  // Freed by someone else first, the pending release does nothing.
  freed = false;
  // This form is released and then deleted directly. The later ProcessMessages must not touch it
  // again, and freed comes from the delete.
  form = new DialogForm(&freed);
  form->Release();
  delete form;
  Application().ProcessMessages();
  EXPECT_TRUE(freed);
}

TEST(TimerTest, FiresFromTheLoopUntilDisabled) {
  InitializeFramework();
  TTimer timer(nullptr);
  timer.SetInterval(10);
  int ticks = 0;
  // The handler disables the timer on the third tick, so no fourth tick arrives while the loop
  // keeps pumping.
  timer.OnTimer = [&](TTimer* sender) {
    if (++ticks == 3) sender->SetEnabled(false);
  };
  tessaroxa::test_support::PumpMessagesUntil([&] { return ticks >= 3; }, 5000,
                                             [] { Application().ProcessMessages(); }, 5);
  EXPECT_EQ(ticks, 3);
}

}  // namespace
}  // namespace tessaroxa::framework
