// Runs the MDI example of docs/framework.md: keep the two in step.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "framework/actions_win.h"
#include "framework/controls_win.h"
#include "framework/application_win.h"
#include "framework/menus_win.h"
#include "framework/module_win.h"

namespace tessaroxa::framework {
namespace {

// ---- from docs/framework.md ----
// A frame that opens seal windows: File > New (Ctrl+N), Close and Tile, run by actions
// that both the menu and the keyboard reach.
class SealFrame : public TCustomForm {
 public:
  explicit SealFrame(TComponent* owner) : TCustomForm(owner) {
    SetText(L"Seals");
    SetFormStyle(TFormStyle::MDIForm);
    SetBounds(0, 0, 640, 480);

    auto* actions = new TActionList(this);  // the form runs the shortcuts of its lists
    newSeal = new TAction(actions);
    newSeal->SetCaption(L"&New");
    newSeal->SetShortCut(MakeShortCut('N', false, true, false));
    newSeal->OnExecute = [this](TAction*) { NewSeal(); };
    closeSeal = new TAction(actions);
    closeSeal->SetCaption(L"&Close");
    closeSeal->OnUpdate = [this](TAction* a) { a->SetEnabled(ActiveMDIChild() != nullptr); };
    closeSeal->OnExecute = [this](TAction*) { ActiveMDIChild()->Close(); };
    auto* tile = new TAction(actions);
    tile->SetCaption(L"&Tile");
    tile->OnExecute = [this](TAction*) { Tile(); };

    auto* menu = new TMainMenu(this);
    auto* file = new TMenuItem(menu);
    file->SetCaption(L"&File");
    menu->Items()->Add(file);
    for (TAction* action : {newSeal, closeSeal, tile}) {
      auto* item = new TMenuItem(menu);
      item->SetAction(action);  // caption, shortcut and state come from the action
      file->Add(item);
    }
    SetMenu(menu);
  }

  TCustomForm* NewSeal() {
    auto* seal = new TCustomForm(this);  // freed with the frame, or when closed
    seal->SetMDIParent(this);
    seal->SetFormStyle(TFormStyle::MDIChild);
    seal->SetText(L"Seal " + std::to_wstring(++count));
    seal->SetBounds(0, 0, 200, 150);
    seal->Show();  // and it becomes the active child
    return seal;
  }

  TAction* newSeal;
  TAction* closeSeal;
  int count = 0;
};
// ---- end of the example ----

bool Overlap(HWND a, HWND b) {
  RECT ra, rb, both;
  GetWindowRect(a, &ra);
  GetWindowRect(b, &rb);
  return IntersectRect(&both, &ra, &rb) != 0;
}

TEST(DocsMdiExampleTest, ChildrenOpenActivateTileAndClose) {
  InitializeFramework();
  SealFrame frame(nullptr);
  frame.Show();
  ASSERT_NE(frame.ClientHandle(), nullptr);

  BYTE keys[256], saved[256];
  GetKeyboardState(saved);
  GetKeyboardState(keys);
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  // Ctrl+N where the focus rests while the frame shows no child: the platform's client.
  SendMessageW(frame.ClientHandle(), WM_KEYDOWN, 'N', 1);
  SetKeyboardState(saved);
  ASSERT_EQ(frame.MDIChildCount(), 1) << "the key typed into the empty frame was lost";
  TCustomForm* second = frame.NewSeal();
  ASSERT_EQ(frame.MDIChildCount(), 2);
  TCustomForm* first = frame.MDIChildren(1);
  EXPECT_EQ(first->Text(), L"Seal 1");
  EXPECT_EQ(frame.ActiveMDIChild(), second);

  int activations = 0;
  first->OnActivate = [&](TControl*) { ++activations; };
  frame.Next();
  EXPECT_EQ(frame.ActiveMDIChild(), first);
  EXPECT_EQ(activations, 1);

  frame.Tile();
  EXPECT_FALSE(Overlap(first->Handle(), second->Handle()));
  frame.Cascade();
  EXPECT_TRUE(Overlap(first->Handle(), second->Handle()));

  frame.closeSeal->Execute();  // closes the active child, which frees itself
  Application().ProcessMessages();
  ASSERT_EQ(frame.MDIChildCount(), 1);
  EXPECT_EQ(frame.MDIChildren(0), second);
  frame.closeSeal->Execute();
  Application().ProcessMessages();
  EXPECT_EQ(frame.MDIChildCount(), 0);
  frame.closeSeal->Update();
  EXPECT_FALSE(frame.closeSeal->Enabled());
}

}  // namespace
}  // namespace tessaroxa::framework
