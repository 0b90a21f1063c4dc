// The property window's edge cases: undo steps of typed fields and clicks, the seal and
// group layouts, text editing, the on-screen keyboard and its placement, layouts that
// switch or rebuild themselves, dependent enables and captions, and path points.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "designer/tests/editor_fixture_win.h"
#include "geometry/element_kind.h"
#include "sealmodel/attribute_codes.h"

namespace tessaroxa::designer::test_support {
namespace {

using namespace geometry;
using sealmodel::TQelSeal32Basic;
using sealmodel::TQelSealObj;

// This builds the caption text expected for a caption index, for example Marker(41) gives
// L"EDITOR_FORM#41". Tests compare captions against it.
std::wstring Marker(int index) { return L"EDITOR_FORM#" + std::to_wstring(index); }

// The helpers drive the window's controls through window messages, the way a user's actions
// arrive.
class EditorEdgeTest : public EditorWindowTest {
 protected:
  // Changing the item index alone sends no CBN_SELCHANGE. The notification is therefore sent to
  // the editor by hand, after focusing the box, as a user's pick would be.
  void Select(TfrmEditor& editor, int combo, int index) {
    auto* box = editor.Combo(combo);
    box->SetFocus();
    box->SetItemIndex(index);
    // In WM_COMMAND, the low word of WPARAM is the control id and the high word is the
    // notification code. LPARAM is the combo box's handle.
    SendMessageW(editor.Handle(), WM_COMMAND,
                 MAKEWPARAM(GetDlgCtrlID(box->Handle()), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(box->Handle()));
    framework::Application().ProcessMessages();
  }
  // BM_CLICK makes the button act as if clicked by the user, so its click handler runs. Processing
  // messages afterwards lets any follow-up messages arrive.
  static void Click(framework::TWinControl& control) {
    SendMessageW(control.Handle(), BM_CLICK, 0, 0);
    framework::Application().ProcessMessages();
  }
  // Controls without a window of their own are clicked through the editor's mouse messages, aimed
  // at their centre in client coordinates. For example, a box at left 10 with width 30 is clicked
  // at x 25.
  static void ClickWindowless(TfrmEditor& editor, framework::TControl& control) {
    const LPARAM at =
        MAKELPARAM(control.Left() + control.Width() / 2, control.Top() + control.Height() / 2);
    SendMessageW(editor.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(editor.Handle(), WM_LBUTTONUP, 0, at);
    framework::Application().ProcessMessages();
  }
  // The element gets the text "ABCD" under code 32. The journal is then cleared so that this setup
  // is never an undo step.
  TQelSeal32Basic& TextElement(TQelSealObj& seal) {
    TQelSeal32Basic& e = *ElementOf(seal);
    e.SetString(32, L"ABCD");
    page->UndoManager().Clear();
    return e;
  }
};

// Three values are typed into one field in turn and the field is left once. The edit must come out
// as a single undo step.
TEST_F(EditorEdgeTest, ThreeValuesTypedIntoOneFieldAreOneUndoStep) {
  TQelSealObj& seal = AddSeal(-1);
  TfrmEditor& editor = Show(&seal, nullptr);
  ASSERT_EQ(editor.LayoutKind(), 2);
  for (const wchar_t* text : {L"10", L"10.5", L"11"}) Type(*editor.VEdt(1), text);
  Leave(editor);
  // The last value typed is the one stored.
  EXPECT_DOUBLE_EQ(seal.SealLeft(), 11);
  // Leaving the field turns recording back on.
  EXPECT_TRUE(page->UndoManager().Recording());
  EXPECT_FALSE(page->Undo());  // the only step
  // Undo goes all the way back to 20, the seal's starting left.
  EXPECT_DOUBLE_EQ(seal.SealLeft(), 20);
  EXPECT_FALSE(page->CanUndoRedo(false));
}

// Typed values outside a field's range must end up clamped to that range.
TEST_F(EditorEdgeTest, ValuesOutsideTheRangeAreClamped) {
  TQelSealObj& seal = AddSeal(ekStar);
  TQelSeal32Basic* star = ElementOf(seal);
  TfrmEditor& editor = Show(&seal, star);
  // Nothing is written while the text is out of range; leaving the field writes the
  // nearest value inside it, in the same undo step.
  Type(*editor.VEdt(3), L"20000");
  // The out-of-range text has not replaced the element's starting value of 12.
  EXPECT_DOUBLE_EQ(star->GetDouble(7), 12);
  Leave(editor);
  EXPECT_DOUBLE_EQ(star->GetDouble(7), 10000);
  Type(*editor.VEdt(3), L"-5");
  Leave(editor);
  EXPECT_DOUBLE_EQ(star->GetDouble(7), 0);
  Type(*editor.VEdt(6), L"250");  // texture strength, 0-100
  Leave(editor);
  EXPECT_EQ(star->GetInteger(41), 100);
  // The first Undo takes back the strength and the second takes back the -5. Each left field was
  // its own step, so 10000 remains.
  EXPECT_TRUE(page->Undo());
  EXPECT_TRUE(page->Undo());
  EXPECT_DOUBLE_EQ(star->GetDouble(7), 10000);
}

// Film and ordinary seals must each show exactly their own set of controls.
TEST_F(EditorEdgeTest, FilmSealsShowPositionSizeAndLockOrdinarySealsTheRest) {
  struct Case {
    bool film;
    std::vector<Ctl> shown;
  };
  const Case cases[] = {
      {true,
       {Ctl::kTile1, Ctl::kEdt1, Ctl::kEdt2, Ctl::kTile2, Ctl::kEdt3, Ctl::kEdt4, Ctl::kTile3,
        Ctl::kCk1}},
      {false,
       {Ctl::kTile1, Ctl::kEdt1, Ctl::kEdt2, Ctl::kTile2, Ctl::kEdt3,  Ctl::kEdt4,  Ctl::kTile3,
        Ctl::kCk1,   Ctl::kCk9,  Ctl::kCk5,  Ctl::kCk6,   Ctl::kTile4, Ctl::kCk3,   Ctl::kCk4,
        Ctl::kCl1,   Ctl::kEdt5, Ctl::kBtn1, Ctl::kBtn2,  Ctl::kBtn3,  Ctl::kTile5, Ctl::kBtn4}},
  };
  for (const Case& c : cases) {
    TQelSealObj& seal = AddSeal(-1);
    // Setting boolean code 0 on the seal makes it a film seal.
    if (c.film) seal.SetBoolean(0, true);
    TfrmEditor& editor = Show(&seal, nullptr);
    int visible = 0;
    // All kCtlCount controls are counted, so any control shown beyond the list fails the count.
    for (int i = 0; i < kCtlCount; ++i) visible += editor.ControlOf(static_cast<Ctl>(i))->Visible();
    EXPECT_EQ(visible, static_cast<int>(c.shown.size())) << c.film;
    for (Ctl control : c.shown)
      EXPECT_TRUE(editor.ControlOf(control)->Visible()) << static_cast<int>(control);
    // The lock is set on the seal itself, outside the journal.
    Click(*editor.CkBox(1));
    EXPECT_TRUE(seal.Locked());
    EXPECT_FALSE(page->CanUndoRedo(false));
    // The seal is hidden before the next case adds its own.
    seal.SetVisible(false);
  }
}

// Turning text editing on must zoom exactly once, and turning it off must clear the chosen
// character.
TEST_F(EditorEdgeTest, TextEditingOnZoomsOnceAndOffForgetsTheCharacter) {
  TQelSealObj& seal = AddSeal(ekArcText);
  TQelSeal32Basic& text = TextElement(seal);
  seal.SetCurrentElement(&text);
  TfrmEditor& editor = Show(&seal, &text, 2);
  ASSERT_EQ(editor.LayoutKind(), 9);
  editor.Btn(5)->Click();  // ckBox9 is on the second page
  ASSERT_TRUE(editor.CkBox(9)->Visible());
  Click(*editor.CkBox(9));
  EXPECT_TRUE(seal.TextEditing());
  // Turning text editing on asks the host for MaxDispSel once.
  EXPECT_EQ(host.Count("MaxDispSel"), 1);
  Click(*editor.CkBox(9));
  EXPECT_FALSE(seal.TextEditing());
  // A character index of -1 means no character is chosen any more.
  EXPECT_EQ(editor.CharIndex(), -1);
  // Turning text editing off does not zoom again.
  EXPECT_EQ(host.Count("MaxDispSel"), 1);
}

// The original text and character offsets are recorded before the on-screen keyboard is opened
// with Btn 6.
TEST_F(EditorEdgeTest, EscWithTheKeyboardOpenRestoresTextAndOffsets) {
  TQelSealObj& seal = AddSeal(ekLineText);
  TQelSeal32Basic& text = TextElement(seal);
  // Character 1 gets offset 700 under code 90. The journal is then cleared so that this is not an
  // undo step.
  text.SetTextDelta(1, 90, 700);
  page->UndoManager().Clear();
  const auto offsets = text.TextDeltaData();
  TfrmEditor& editor = Show(&seal, &text);
  ASSERT_EQ(editor.LayoutKind(), 10);
  editor.Btn(6)->Click();
  ASSERT_TRUE(editor.KeyboardOpen());
  EXPECT_TRUE(editor.Keybrd()->Visible());
  // The keyboard's memo opens on the element's text.
  EXPECT_EQ(editor.KeybrdMemo()->Text(), L"ABCD");
  editor.KeybrdMemo()->SetText(L"WXYZ");
  EXPECT_EQ(text.GetString(32), L"WXYZ");
  EXPECT_EQ(text.TextDeltaData(), offsets);  // same length: the offsets are kept
  editor.KeybrdMemo()->SetText(L"WX\r\nYZ");
  // A CR LF line break typed in the memo is stored as a single CR.
  EXPECT_EQ(text.GetString(32), L"WX\rYZ");
  // Esc arrives as a WM_CHAR in the memo and cancels the whole keyboard session.
  SendMessageW(editor.KeybrdMemo()->Handle(), WM_CHAR, VK_ESCAPE, 0);
  framework::Application().ProcessMessages();
  EXPECT_FALSE(editor.KeyboardOpen());
  EXPECT_FALSE(editor.Keybrd()->Visible());
  EXPECT_EQ(text.GetString(32), L"ABCD");
  EXPECT_EQ(text.TextDeltaData(), offsets);
  // With the keyboard closed, the client width returns to the base width it had been widened from.
  EXPECT_EQ(editor.ClientWidth(), editor.BaseWidth());
  EXPECT_TRUE(page->UndoManager().Recording());
  // Focus is handed to the host at least once.
  EXPECT_GE(host.focuses, 1);
}

// Each close-box press closes one thing. The first closes only the keyboard and the window stays;
// the second closes the window itself.
TEST_F(EditorEdgeTest, TheCloseBoxClosesTheKeyboardFirstThenTheWindow) {
  TQelSealObj& seal = AddSeal(ekArcText);
  TQelSeal32Basic& text = TextElement(seal);
  TfrmEditor& editor = Show(&seal, &text);
  editor.Btn(6)->Click();
  ASSERT_TRUE(editor.KeyboardOpen());
  SendMessageW(editor.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
  framework::Application().ProcessMessages();
  ASSERT_EQ(PropertyWindowInstance(), &editor);
  EXPECT_FALSE(editor.KeyboardOpen());
  SendMessageW(editor.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
  framework::Application().ProcessMessages();
  // Once the window is closed, no property window instance is left.
  EXPECT_EQ(PropertyWindowInstance(), nullptr);
}

TEST_F(EditorEdgeTest, WithATaskBarAtTheBottomTheKeyboardWindowSitsOnIt) {
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN),
            screenHeight = GetSystemMetrics(SM_CYSCREEN);
  // This creates a visible popup, 40 pixels tall and as wide as the screen, along the screen's
  // bottom edge. It stands in as the task bar that FindTaskBar returns.
  HWND bar =
      CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, screenHeight - 40,
                      screenWidth, 40, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(bar, nullptr);
  TQelSealObj& seal = AddSeal(ekPathText);
  TQelSeal32Basic& text = TextElement(seal);
  TfrmEditor& editor = Show(&seal, &text);
  editor.FindTaskBar = [bar] { return bar; };
  editor.Btn(6)->Click();
  RECT window{};
  GetWindowRect(editor.Handle(), &window);
  // With the keyboard open, the window's bottom sits on the bar's top edge.
  EXPECT_EQ(window.bottom, screenHeight - 40);
  // The window is centred horizontally. For example, a 1920-pixel screen and a 600-pixel window
  // give left 660.
  EXPECT_EQ(window.left, (screenWidth - (window.right - window.left)) / 2);
  // The keyboard's bottom is 4 pixels above the client area's.
  EXPECT_EQ(editor.Keybrd()->Top() + editor.Keybrd()->Height(), editor.ClientHeight() - 4);
  // The client area ends 4 pixels right of the keyboard.
  EXPECT_EQ(editor.ClientWidth(), editor.Keybrd()->Left() + editor.Keybrd()->Width() + 4);
  // The keyboard is closed and the popup destroyed so that neither is left over for later tests.
  editor.KeybrdClose();
  DestroyWindow(bar);
}

// Choosing an edge pattern in combo box 1 writes dword 84 on the element and switches between
// layouts 5 and 6. The steps go both ways: into layout 6, within it, back to 5 and in again.
TEST_F(EditorEdgeTest, AnEdgePatternSwitchesBetweenTheShapeLayouts) {
  TQelSealObj& seal = AddSeal(ekEllipse);
  TQelSeal32Basic* shape = ElementOf(seal);
  TfrmEditor& editor = Show(&seal, shape);
  ASSERT_EQ(editor.LayoutKind(), 5);
  struct Step {
    int pattern, layout;
  };
  for (const Step& step : {Step{2, 6}, Step{3, 6}, Step{0, 5}, Step{1, 6}}) {
    Select(editor, 1, step.pattern);
    EXPECT_EQ(shape->GetDWord(84), step.pattern);
    EXPECT_EQ(editor.LayoutKind(), step.layout) << step.pattern;
    // Layout 6's flag rows: the roughness value beside its box.
    EXPECT_EQ(editor.VEdt(9)->Visible(), step.layout == 6);
    // Each step leaves the field so that recording is back on before the next pick.
    Leave(editor);
  }
}

// Picking a rule layout in combo box 1 writes dword 83. The enables and the VEdt7 caption then
// follow the same table the layout rules give without a window.
TEST_F(EditorEdgeTest, RuleLayoutsGiveTheirEnablesAndLineWidthCaption) {
  TQelSealObj& seal = AddSeal(ekRuleLines);
  TQelSeal32Basic* rules = ElementOf(seal);
  TfrmEditor& editor = Show(&seal, rules);
  ASSERT_EQ(editor.LayoutKind(), 8);
  struct Case {
    int r;
    bool edt3, edt5, edt9;
    int caption;
  };
  for (const Case& c : {Case{3, false, true, false, 97}, Case{6, false, false, false, 98},
                        Case{2, true, false, true, 97}, Case{0, true, false, false, 41}}) {
    Select(editor, 1, c.r);
    EXPECT_EQ(rules->GetDWord(83), c.r);
    EXPECT_EQ(editor.VEdt(3)->Enabled(), c.edt3) << c.r;
    EXPECT_EQ(editor.VEdt(5)->Enabled(), c.edt5) << c.r;
    EXPECT_EQ(editor.VEdt(9)->Enabled(), c.edt9) << c.r;
    // Captions are compared through Marker, so the expected value is the caption index.
    EXPECT_EQ(editor.CaptionOf(Ctl::kEdt7), Marker(c.caption)) << c.r;
    Leave(editor);
  }
}

// Another rule element of the same seal brings its own line-width caption, though the
// layout is not rebuilt.
TEST_F(EditorEdgeTest, AnotherRuleElementOfTheSameSealRenewsTheCaption) {
  // The second rule element is given rule layout 6 and the journal is cleared, while the first
  // keeps its default.
  TQelSealObj& seal = AddSeal(ekRuleLines);
  TQelSeal32Basic* first = ElementOf(seal);
  TQelSeal32Basic* second = seal.NewElement(ekRuleLines);
  second->SetDWord(83, 6);
  page->UndoManager().Clear();
  TfrmEditor& editor = Show(&seal, first);
  // The first element's rule layout gives caption 41.
  EXPECT_EQ(editor.CaptionOf(Ctl::kEdt7), Marker(41));
  // Switching to the other element and refreshing without a rebuild still renews the caption to 98
  // and disables VEdt3, as rule layout 6 does.
  editor.SetSelection(&seal, second, -1);
  editor.Refresh(false);
  EXPECT_EQ(editor.CaptionOf(Ctl::kEdt7), Marker(98));
  EXPECT_FALSE(editor.VEdt(3)->Enabled());
}

TEST_F(EditorEdgeTest, KeepingThePicturesAspectDisablesAndFollowsTheHeight) {
  TQelSealObj& seal = AddSeal(ekImage);
  TQelSeal32Basic* picture = ElementOf(seal);
  TfrmEditor& editor = Show(&seal, picture);
  ASSERT_EQ(editor.LayoutKind(), 3);
  // A new picture keeps its aspect.
  ASSERT_TRUE(picture->GetBoolean(sealmodel::kKeepAspectCode));
  EXPECT_TRUE(editor.CkBox(0)->Checked());
  // While the aspect is kept, the height field is disabled and follows the width.
  EXPECT_FALSE(editor.VEdt(4)->Enabled());
  Click(*editor.CkBox(0));
  EXPECT_FALSE(picture->GetBoolean(sealmodel::kKeepAspectCode));
  EXPECT_TRUE(editor.VEdt(4)->Enabled());
  // Once the box is unchecked, the height can be typed freely.
  Type(*editor.VEdt(4), L"9");
  Leave(editor);
  Click(*editor.CkBox(0));
  EXPECT_TRUE(picture->GetBoolean(sealmodel::kKeepAspectCode));
  EXPECT_FALSE(editor.VEdt(4)->Enabled());
  // Re-checking the box disables the height again and shows the height the element now stores.
  EXPECT_DOUBLE_EQ(editor.VEdt(4)->Value(), picture->GetDouble(8));
  Type(*editor.VEdt(3), L"18");
  // A typed width is written at once, and the shown height follows the element's code 8.
  EXPECT_DOUBLE_EQ(picture->GetDouble(7), 18);
  EXPECT_DOUBLE_EQ(editor.VEdt(4)->Value(), picture->GetDouble(8));
}

// The picture dialog leaves the documents usable: when the selection changes or goes
// while it is open, the chosen file goes nowhere.
TEST_F(EditorEdgeTest, APictureChosenAfterTheSelectionChangedIsDropped) {
  // Two picture seals, each with its text under acText recorded, show whether either picture took
  // a file.
  TQelSealObj& seal = AddSeal(ekImage);
  TQelSeal32Basic* picture = ElementOf(seal);
  TQelSealObj& other = AddSeal(ekImage, 80, 20);
  TQelSeal32Basic* otherPicture = ElementOf(other);
  const std::wstring before = picture->GetString(sealmodel::acText),
                     otherBefore = otherPicture->GetString(sealmodel::acText);
  struct Case {
    const char* name;
    TQelSealObj* seal;
    TQelSeal32Basic* element;
  } cases[] = {{"document closed", nullptr, nullptr}, {"another element", &other, otherPicture}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TfrmEditor& editor = Show(&seal, picture);
    ASSERT_EQ(editor.LayoutKind(), 3);
    bool asked = false;
    editor.ChoosePictureFile = [&](std::wstring& name) {
      asked = true;
      editor.SetSelection(c.seal, c.element, -1);
      editor.Refresh(false);
      name = L"C:\\chosen.bmp";
      return true;
    };
    editor.Btn(5)->Click();
    EXPECT_TRUE(asked);
    // Neither the picture the dialog was opened for nor the newly selected one takes the chosen
    // file.
    EXPECT_EQ(picture->GetString(sealmodel::acText), before);
    EXPECT_EQ(otherPicture->GetString(sealmodel::acText), otherBefore);
    // The hook is reset so that it does not carry over to the next case.
    editor.ChoosePictureFile = nullptr;
  }
}

TEST_F(EditorEdgeTest, DeletingPointsDownToTwoThenOnceMoreDeletesTheElement) {
  TQelSealObj& seal = AddSeal(ekPath);
  TQelSeal32Basic* path = ElementOf(seal);
  // The second point's x of 12062 is shown as 12.062 millimetres, a scale of 1000.
  geometry::TPoints points{{1000, 1000}, {12062, 2000}, {5000, 9000}, {8000, 3000}};
  path->SetPathPoints(points);
  page->UndoManager().Clear();
  TfrmEditor& editor = Show(&seal, path);
  ASSERT_EQ(editor.LayoutKind(), 13);
  ASSERT_EQ(editor.Combo(1)->ItemCount(), 4);
  // Items are numbered from one, so index 3 shows " 4" after the caption.
  EXPECT_EQ(editor.Combo(1)->Item(3), Marker(146) + L" 4");
  EXPECT_TRUE(editor.CkBox(4)->Enabled());  // closed path: more than two points
  Select(editor, 1, 1);
  EXPECT_DOUBLE_EQ(editor.VEdt(3)->Value(), 12.062);
  // 12.1875 times 1000 is 12187.5, which rounds half to even and is stored as 12188.
  Type(*editor.VEdt(3), L"12.1875");
  POINT p{};
  ASSERT_TRUE(path->GetPathPoint(1, p));
  EXPECT_EQ(p.x, 12188);
  Leave(editor);
  // Btn 8 deletes the selected point, and the point list shrinks with the path.
  editor.Btn(8)->Click();
  EXPECT_EQ(path->PathPointCount(), 3);
  EXPECT_EQ(editor.Combo(1)->ItemCount(), 3);
  editor.Btn(8)->Click();
  EXPECT_EQ(path->PathPointCount(), 2);
  // A refresh is needed before the closed-path box shows the new point count.
  editor.Refresh(false);
  EXPECT_FALSE(editor.CkBox(4)->Enabled());
  // Deleting a point when only two are left deactivates the whole element.
  editor.Btn(8)->Click();
  EXPECT_FALSE(path->Active());
}

// Btn 7 inserts a point after the selected point, index 2.
TEST_F(EditorEdgeTest, InsertingAPointZoomsAndStartsTheDrawingMode) {
  TQelSealObj& seal = AddSeal(ekPath);
  TQelSeal32Basic* path = ElementOf(seal);
  path->SetPathPoints({{1000, 1000}, {5000, 2000}, {9000, 1000}});
  TfrmEditor& editor = Show(&seal, path);
  Select(editor, 1, 2);
  editor.Btn(7)->Click();
  ASSERT_EQ(host.zooms.size(), 1u);
  // The host is asked to zoom once, with 2 matching the selected point's index.
  EXPECT_EQ(host.zooms[0], std::make_pair(0, 2));
  EXPECT_EQ(page->ToolMode(), 7);
  // The expected drawing mode is the point index times 65536 plus tool mode 7: 2 * 65536 + 7 =
  // 131079.
  EXPECT_EQ(page->DrawingMode(), 2 * 65536 + 7);
}

// For each text kind and outline setting, code 69 is set before the window is built.
TEST_F(EditorEdgeTest, TheSpacingCaptionFollowsTheOutlineFlagRightAfterBuilding) {
  for (int kind : {ekArcText, ekLineText, ekPathText}) {
    for (bool outline : {true, false}) {
      TQelSealObj& seal = AddSeal(kind);
      TQelSeal32Basic& text = TextElement(seal);
      text.SetBoolean(69, outline);
      // The old window is deleted so that Show builds a new one. The caption is therefore checked
      // straight after building, not after a refresh.
      delete PropertyWindowInstance();
      TfrmEditor& editor = Show(&seal, &text);
      EXPECT_EQ(editor.CaptionOf(Ctl::kEdt9), Marker(outline ? 37 : 126)) << kind;
      // Clicking ckBox1 switches the caption to the other text without rebuilding the layout.
      Click(*editor.CkBox(1));
      EXPECT_EQ(editor.CaptionOf(Ctl::kEdt9), Marker(outline ? 126 : 37)) << kind;
      seal.SetVisible(false);
    }
  }
}

// The angle under dword 85 is held in tenths: 455 is shown as 45.5.
TEST_F(EditorEdgeTest, AnArcTextShowsTenthsOfADegreeAndStoresTypedDegreesInTenths) {
  TQelSealObj& seal = AddSeal(ekArcText);
  TQelSeal32Basic& text = TextElement(seal);
  text.SetDWord(85, 455);
  TfrmEditor& editor = Show(&seal, &text);
  EXPECT_DOUBLE_EQ(editor.VEdt(7)->Value(), 45.5);
  Type(*editor.VEdt(7), L"30");
  // Typing writes at once, before the field is left: 30 is stored as 300.
  EXPECT_EQ(text.GetDWord(85), 300);
}

// A click on a control that takes no focus (or whose focus does not end the field's
// edit first) while a typed field still holds recording off is an undo step of its own.
TEST_F(EditorEdgeTest, AClickAfterTypingIsItsOwnUndoStep) {
  // Each case gives the click to make and how to read the value that click changes on the star.
  struct Case {
    const char* name;
    std::function<void(EditorEdgeTest&, TfrmEditor&)> click;
    std::function<int(TQelSeal32Basic&)> read;
  };
  const Case cases[] = {
      {"scratch colour box",
       [](EditorEdgeTest& t, TfrmEditor& e) { t.ClickWindowless(e, *e.ClBox(2)); },
       [](TQelSeal32Basic& star) { return star.GetInteger(40); }},
      {"drawing colour box",
       [](EditorEdgeTest& t, TfrmEditor& e) { t.ClickWindowless(e, *e.ClBox(1)); },
       [](TQelSeal32Basic& star) { return star.GetInteger(39); }},
      {"filled check box", [](EditorEdgeTest&, TfrmEditor& e) { e.CkBox(1)->OnClick(e.CkBox(1)); },
       [](TQelSeal32Basic& star) { return star.GetBoolean(52) ? 1 : 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TQelSealObj& seal = AddSeal(ekStar);
    TQelSeal32Basic* star = ElementOf(seal);
    // This records the star's code 5 before anything is typed, for comparison after both undos.
    const double left = star->GetDouble(5);
    const int before = c.read(*star);
    TfrmEditor& editor = Show(&seal, star);
    Type(*editor.VEdt(1), L"7");
    // After typing 7 into VEdt1 without leaving the field, recording is still off.
    ASSERT_FALSE(page->UndoManager().Recording());
    // Calling OnClick directly does not toggle the box, so it is toggled first, as a real click
    // would.
    if (std::string(c.name) == "filled check box")
      editor.CkBox(1)->SetChecked(!editor.CkBox(1)->Checked());
    c.click(*this, editor);
    EXPECT_NE(c.read(*star), before);
    // The first Undo takes back only the click and keeps the typed value.
    page->Undo();
    EXPECT_EQ(c.read(*star), before);
    EXPECT_DOUBLE_EQ(star->GetDouble(5), 7);
    // The second Undo takes back the typing.
    page->Undo();
    EXPECT_DOUBLE_EQ(star->GetDouble(5), left);
    // Each case leaves the field, hides its seal and clears the journal so the next case starts
    // alone.
    Leave(editor);
    seal.SetVisible(false);
    page->UndoManager().Clear();
  }
}

// With nothing selected, the window shows the group layout. Only the group and ungroup commands
// the host reports as enabled are offered.
TEST_F(EditorEdgeTest, TheGroupLayoutOffersTheEnabledCommands) {
  host.enabled["EditGroup"] = false;
  host.enabled["EditUngroup"] = true;
  TfrmEditor& editor = Show(nullptr, nullptr);
  EXPECT_EQ(editor.LayoutKind(), 0);
  EXPECT_FALSE(editor.Btn(1)->Visible());
  ASSERT_TRUE(editor.Btn(2)->Visible());
  // With EditGroup disabled, the ungroup button alone sits at the top-left corner, 8 pixels in.
  EXPECT_EQ(editor.Btn(2)->Left(), 8);
  EXPECT_EQ(editor.Btn(2)->Top(), 8);
  editor.Btn(2)->Click();
  EXPECT_EQ(host.Count("EditUngroup"), 1);
  host.enabled["EditGroup"] = true;
  // A full refresh reads the enables again and puts both buttons back.
  editor.Refresh(true);
  ASSERT_TRUE(editor.Btn(1)->Visible());
  // The ungroup button stacks 8 pixels below the group button.
  EXPECT_EQ(editor.Btn(2)->Top(), editor.Btn(1)->Top() + editor.Btn(1)->Height() + 8);
  // Each button is half the client width less 16. For example, a 240-pixel client gives 104.
  EXPECT_EQ(editor.Btn(1)->Width(), editor.ClientWidth() / 2 - 16);
  // At most one window.
  EXPECT_EQ(CreatePropertyWindow(form, host), &editor);
}

// The second page must be reset to the first by any refresh, and hidden for kinds that have none.
TEST_F(EditorEdgeTest, TheSecondPageReturnsToTheFirstOnAnyRefresh) {
  TQelSealObj& seal = AddSeal(ekRoundRect);
  TfrmEditor& editor = Show(&seal, ElementOf(seal));
  ASSERT_TRUE(editor.Btn(5)->Visible());
  editor.Btn(5)->Click();
  EXPECT_TRUE(editor.SecondPage());
  EXPECT_TRUE(editor.VEdt(10)->Visible());
  // On the second page, Tile6 sits 4 pixels below VEdt4.
  EXPECT_EQ(editor.Tile(6)->Top(), editor.VEdt(4)->Top() + editor.VEdt(4)->Height() + 4);
  editor.Refresh(false);
  EXPECT_FALSE(editor.SecondPage());
  EXPECT_FALSE(editor.VEdt(10)->Visible());
  // An ellipse has no second page: the same layout without its button.
  TQelSealObj& round = AddSeal(ekEllipse);
  // An ellipse selected in place of the rounded rectangle keeps layout 5 but hides the page
  // button.
  editor.SetSelection(&round, ElementOf(round), -1);
  editor.Refresh(false);
  EXPECT_EQ(editor.LayoutKind(), 5);
  EXPECT_FALSE(editor.Btn(5)->Visible());
}

TEST_F(EditorEdgeTest, ThePagesSelectionAndANewPackReachTheWindow) {
  TQelSealObj& seal = AddSeal(ekStar);
  TfrmEditor& editor = Show(nullptr, nullptr);
  ASSERT_EQ(page->CurrentSeal(), &seal);
  // FollowPage returns true when it takes up the page's current seal, and false at once after when
  // nothing has changed.
  EXPECT_TRUE(editor.FollowPage(*page));
  EXPECT_EQ(editor.Seal(), &seal);
  // The star layout 4 applies when the page also has a current element, otherwise the seal layout
  // 2.
  EXPECT_EQ(editor.LayoutKind(), page->CurrentElement() ? 4 : 2);
  EXPECT_FALSE(editor.FollowPage(*page));
  // After a new language pack, the window's text and Tile1's caption come from the host's texts:
  // index 20 under layout 4, index 1 otherwise.
  UsePack(TESSAROXA_ENGLISH_PACK);
  editor.LanguageChanged();
  EXPECT_EQ(editor.Text(), host.texts[0]);
  EXPECT_EQ(editor.CaptionOf(Ctl::kTile1), host.texts[editor.LayoutKind() == 4 ? 20 : 1]);
}

TEST_F(EditorEdgeTest, LeavingTheWindowClosesTheKeyboardDocksAndRecordsAgain) {
  // SmartFloatWnd is checked in the host so that losing activation docks the window.
  host.checked["SmartFloatWnd"] = true;
  TQelSealObj& seal = AddSeal(ekLineText);
  TQelSeal32Basic& text = TextElement(seal);
  TfrmEditor& editor = Show(&seal, &text);
  editor.Btn(6)->Click();
  editor.KeybrdMemo()->SetText(L"AB");
  ASSERT_FALSE(page->UndoManager().Recording());
  const int docks = host.docks;
  // Deactivating the window closes the keyboard, docks it and turns recording back on.
  SendMessageW(editor.Handle(), WM_ACTIVATE, WA_INACTIVE, 0);
  EXPECT_FALSE(editor.KeyboardOpen());
  EXPECT_GT(host.docks, docks);
  EXPECT_TRUE(page->UndoManager().Recording());
  // The typed text is one undo step.
  EXPECT_EQ(text.GetString(32), L"AB");
  // A single Undo takes back everything typed in the keyboard's memo.
  page->Undo();
  EXPECT_EQ(text.GetString(32), L"ABCD");
}

TEST_F(EditorEdgeTest, TheWindowIsDraggedByAnyFreeSpotButNotByAColourBox) {
  TQelSealObj& seal = AddSeal(-1);
  TfrmEditor& editor = Show(&seal, nullptr);
  framework::Application().ProcessMessages();
  // This sends a WM_NCHITTEST for a client point, converted to the screen coordinates the message
  // expects.
  const auto hit = [&editor](int x, int y) {
    POINT p{x, y};
    ClientToScreen(editor.Handle(), &p);
    return SendMessageW(editor.Handle(), WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
  };
  framework::TControl* box = editor.ClBox(1);
  ASSERT_TRUE(box->Visible());
  // A spot near the colour box's top-right corner must stay a client hit so the box can be
  // clicked.
  EXPECT_EQ(hit(box->Left() + box->Width() - 2, box->Top() + 2), HTCLIENT);
  // A free spot near the top middle is reported as caption, so dragging it moves the window.
  EXPECT_EQ(hit(editor.ClientWidth() / 2, 10), HTCAPTION);
  // Every row stays inside the client area.
  for (const EditorRow& row : editor.Rows()) {
    const framework::TControl* c = editor.ControlOf(row.control);
    // Each row's control ends at least 4 pixels inside the client's right edge.
    EXPECT_LE(c->Left() + c->Width(), editor.ClientWidth() - 4) << row.caption;
  }
}

}  // namespace
}  // namespace tessaroxa::designer::test_support
