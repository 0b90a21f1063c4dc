// The combo and select boxes on a shown form: the wheel, the drawn styles, item
// painting through the reflected owner-draw message, the editable box and the label.
#include <windows.h>

#include <vector>

#include "common/gdi_holders_win.h"
#include "common/tests/real_input_win.h"
#include "controls/combo_box_win.h"
#include "controls/tests/window_fixture_win.h"

namespace tessaroxa::controls {
namespace {

using framework::TControl;

class ComboBoxTest : public test_support::FormTest {
 protected:
  // Every box sits at x 10 with size 150 x 24; only the top varies.
  template <class Box>
  Box* Add(int top) {
    auto* box = new Box(&form);
    box->SetParent(&form);
    box->SetBounds(10, top, 150, 24);
    return box;
  }

  // Paints item `index` through WM_DRAWITEM sent to the form, as the platform does,
  // into a white 60 x 20 bitmap; returns its pixels.
  std::vector<COLORREF> DrawItem(framework::TComboBox* box, int index, UINT state) {
    MemoryDC dc;
    // The 60 x 20 bitmap is filled white first, so any pixel the painting leaves alone reads
    // white.
    OwnedGdi<HBITMAP> bitmap(CreateBitmap(60, 20, 1, 32, nullptr));
    DcSelection selected(dc.get(), bitmap.get());
    RECT all{0, 0, 60, 20};
    FillRect(dc.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_COMBOBOX;
    draw.itemID = static_cast<UINT>(index);
    draw.itemAction = ODA_DRAWENTIRE;
    draw.itemState = state;
    draw.hwndItem = box->Handle();
    draw.hDC = dc.get();
    draw.rcItem = all;
    // wParam 1 is the control identifier. Sending to the form rather than the box tests the
    // reflection path. The pixels come back row by row, 1200 in all.
    SendMessageW(form.Handle(), WM_DRAWITEM, 1, reinterpret_cast<LPARAM>(&draw));
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 60; ++x) pixels.push_back(GetPixel(dc.get(), x, y));
    return pixels;
  }
};

TEST_F(ComboBoxTest, TheWheelLeavesAClosedBoxAlone) {
  auto* box = Add<TQelUnicodeCustomComboBox>(10);
  for (const wchar_t* item : {L"one", L"two", L"three"}) box->AddItem(item);
  ShowForm();
  box->SetItemIndex(1);
  RECT bounds;
  GetWindowRect(box->Handle(), &bounds);
  // WM_MOUSEWHEEL carries screen coordinates, so the window rectangle gives a point inside the
  // box. The three deltas net one step, so a moving selection would not end on 1.
  for (int delta : {-WHEEL_DELTA, WHEEL_DELTA, -WHEEL_DELTA}) {
    SendMessageW(box->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, delta),
                 MAKELPARAM(bounds.left + 5, bounds.top + 5));
  }
  EXPECT_EQ(box->ItemIndex(), 1);
}

TEST_F(ComboBoxTest, ANewBoxIsOwnerDrawnWithNineRowsAndItsFontsItemHeight) {
  auto* box = Add<TQelUnicodeCustomComboBox>(10);
  EXPECT_TRUE(box->OwnerDrawFixed());
  EXPECT_EQ(box->DropDownCount(), 9);
  EXPECT_EQ(box->ItemHeight(), ComboBoxFixItemHeight(box->Font().Handle()));
  framework::TFont big = box->Font();
  big.SetHeight(-24);
  box->SetFont(big);
  // Setting a new font recomputes the item height from that font.
  EXPECT_EQ(box->ItemHeight(), ComboBoxFixItemHeight(big.Handle()));
  ShowForm();
  // Masking with 3 isolates the combo type bits of the window style.
  EXPECT_EQ(GetWindowLongW(box->Handle(), GWL_STYLE) & 3, CBS_DROPDOWNLIST);
}

TEST_F(ComboBoxTest, TheEditableBoxTakesTypedText) {
  auto* box = Add<TQelUnicodeComboBox>(10);
  box->AddItem(L"first");
  int changes = 0;
  box->OnChange = [&](TControl*) { ++changes; };
  ShowForm();
  EXPECT_TRUE(box->Editable());
  EXPECT_EQ(GetWindowLongW(box->Handle(), GWL_STYLE) & 3, CBS_DROPDOWN);
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(box->Handle(), &info));
  ASSERT_NE(info.hwndItem, nullptr);
  // Each character typed into the edit field changes the text once, giving two change events.
  for (wchar_t c : std::wstring(L"ab")) SendMessageW(info.hwndItem, WM_CHAR, c, 1);
  EXPECT_EQ(box->Text(), L"ab");
  EXPECT_EQ(changes, 2);
}

using tessaroxa::test_support::ComboPick;
using tessaroxa::test_support::ComboPickName;

class ComboBoxPickTest : public ComboBoxTest {
 protected:
  // The editable box gets four items, and the select box takes its items from the line style. Both
  // record their text at every change in seen.
  void SetUp() override {
    ComboBoxTest::SetUp();
    editable = Add<TQelUnicodeComboBox>(10);
    list = Add<TQelLineSelectBox>(60);
    list->SetStyle(bsLineBox);
    for (const wchar_t* item : {L"Alpha", L"Beta", L"Gamma", L"Delta"}) editable->AddItem(item);
    for (framework::TComboBox* box : Boxes())
      box->OnChange = [this](TControl* sender) {
        seen.push_back(static_cast<framework::TComboBox*>(sender)->Text());
      };
    ShowForm();
  }
  std::vector<framework::TComboBox*> Boxes() const { return {editable, list}; }

  static COMBOBOXINFO InfoOf(framework::TComboBox* box) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    EXPECT_TRUE(GetComboBoxInfo(box->Handle(), &info));
    return info;
  }
  // The focus where a user's click leaves it: the edit field of an editable box.
  static void FocusBox(framework::TComboBox* box) {
    const COMBOBOXINFO info = InfoOf(box);
    ::SetFocus(info.hwndItem ? info.hwndItem : box->Handle());
  }

  // Real input; true when the box's selection moved to `index`.
  bool Pick(framework::TComboBox* box, ComboPick how, int index) {
    // Real input goes to the foreground window, so the form is brought forward before each pick.
    SetForegroundWindow(form.Handle());
    return tessaroxa::test_support::RealPickInCombo(
        box->Handle(), how, index, [] { framework::Application().ProcessMessages(); });
  }

  TQelUnicodeComboBox* editable = nullptr;
  TQelLineSelectBox* list = nullptr;
  std::vector<std::wstring> seen;  // the box's text at each change event
};

TEST_F(ComboBoxPickTest, TheBoxHasTheFocusWhileItsEditFieldHasIt) {
  for (framework::TComboBox* box : Boxes()) {
    FocusBox(box);
    EXPECT_TRUE(box->Focused());
    framework::TComboBox* other = box == editable ? static_cast<framework::TComboBox*>(list)
                                                  : static_cast<framework::TComboBox*>(editable);
    EXPECT_FALSE(other->Focused());
  }
  ::SetFocus(form.Handle());
  EXPECT_FALSE(editable->Focused());
}

// The change event fires once for a user's pick and reads the picked item's text.
TEST_F(ComboBoxPickTest, APickWithTheMouseOrTheKeyboardIsSeenOnceWithItsText) {
  for (ComboPick how : {ComboPick::kMouse, ComboPick::kDownKey}) {
    for (framework::TComboBox* box : Boxes()) {
      SCOPED_TRACE(testing::Message() << ComboPickName(how) << ", "
                                      << (box == editable ? "editable box" : "select box"));
      box->SetItemIndex(1);
      seen.clear();
      // Each pass starts at index 1 and picks index 2. For the editable box that is Gamma among
      // Alpha, Beta, Gamma, Delta. The select box's item text depends on its style, so only the
      // count is checked.
      ASSERT_TRUE(Pick(box, how, 2));
      ASSERT_EQ(seen.size(), 1u);
      if (box == editable) {
        EXPECT_EQ(seen.front(), L"Gamma");
        EXPECT_EQ(box->Text(), L"Gamma");
      }
    }
  }
}

TEST_F(ComboBoxPickTest, TheProgramsOwnChangesFireNoChangeEvenWithTheFocus) {
  for (framework::TComboBox* box : Boxes()) {
    FocusBox(box);
    ASSERT_TRUE(box->Focused());
    seen.clear();
    // Selection, text, clearing and refilling all come from code, and none of them may raise a
    // change event.
    box->SetItemIndex(3);
    if (box == editable) {
      box->SetText(L"Typed elsewhere");
      box->ClearItems();
      box->AddItem(L"Refilled");
      box->SetText(L"Refilled");
    }
    // Pending messages are drained so any late change notification would show in seen.
    framework::Application().ProcessMessages();
    EXPECT_TRUE(seen.empty()) << (box == editable ? "editable box" : "select box");
  }
}

template <class Box>
class SelectBoxTest : public ComboBoxTest {};
using SelectBoxKinds = testing::Types<TQelLineSelectBox, TQelUnicodeLabelComboBoxEx>;
// Each select box test runs once for each of the two kinds.
TYPED_TEST_SUITE(SelectBoxTest, SelectBoxKinds);

TYPED_TEST(SelectBoxTest, ADrawnStyleReplacesTheItemsOnce) {
  auto* box = this->template Add<TypeParam>(10);
  this->ShowForm();
  box->AddItem(L"mine");
  box->AddItem(L"yours");
  // A drawn style replaces the items with its own unnamed entries (three here) and selects the
  // first.
  box->SetStyle(bsArc);
  ASSERT_EQ(box->ItemCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(box->Item(i), L"");
  EXPECT_EQ(box->ItemIndex(), 0);
  box->AddItem(L"later");
  box->SetItemIndex(3);
  box->SetStyle(bsArc);  // the same style: nothing changes
  EXPECT_EQ(box->ItemCount(), 4);
  EXPECT_EQ(box->ItemIndex(), 3);
  // counts is indexed by the style's value, so the loop expects the styles from bsNormal to
  // bsLocMode to number 0 to 6. Plain style clears the list and leaves no selection.
  const int counts[] = {0, 5, 7, 4, 3, 8, 9};
  for (int style = bsNormal; style <= bsLocMode; ++style) {
    box->SetStyle(static_cast<TSelectBoxStyle>(style));
    EXPECT_EQ(box->ItemCount(), counts[style]) << style;
    EXPECT_EQ(box->ItemIndex(), style == bsNormal ? -1 : 0) << style;
  }
}

TYPED_TEST(SelectBoxTest, ThePlainStylePaintsLikeTheBaseBox) {
  auto* select = this->template Add<TypeParam>(10);
  auto* base = this->template Add<TQelUnicodeCustomComboBox>(50);
  for (auto* box : std::initializer_list<framework::TComboBox*>{select, base})
    box->AddItem(L"Wide text");
  this->ShowForm();
  const auto plain = this->DrawItem(base, 0, ODS_SELECTED);
  // With no drawn style set, a select box paints the same pixels as the base box.
  EXPECT_EQ(this->DrawItem(select, 0, ODS_SELECTED), plain);
  select->SetStyle(bsLineBox);
  EXPECT_NE(this->DrawItem(select, 0, ODS_SELECTED), plain);
}

TEST_F(ComboBoxTest, AnOnDrawItemHandlerReplacesAllPainting) {
  for (bool select : {false, true}) {
    framework::TComboBox* box = select
                                    ? static_cast<framework::TComboBox*>(Add<TQelLineSelectBox>(50))
                                    : Add<TQelUnicodeCustomComboBox>(10);
    box->AddItem(L"text");
    if (select) static_cast<TQelLineSelectBox*>(box)->SetStyle(bsFrame);
    int calls = 0;
    box->OnDrawItem = [&](framework::TComboBox*, int, const RECT& rect, UINT,
                          framework::TCanvas& canvas) {
      ++calls;
      canvas.Brush().color = RGB(255, 0, 0);
      canvas.FillRect(rect);
    };
    ShowForm();
    calls = 0;  // the shown box has painted its face already
    // With the focus state the built-in painting would also frame the item.
    const auto pixels = DrawItem(box, 0, ODS_SELECTED | ODS_FOCUS);
    EXPECT_EQ(calls, 1);
    for (COLORREF pixel : pixels) ASSERT_EQ(pixel, RGB(255, 0, 0)) << "select " << select;
    // The handler captures this pass's counter by reference, so it is cleared before the counter
    // goes out of scope.
    box->OnDrawItem = nullptr;
  }
}

TEST_F(ComboBoxTest, TheBuiltInPaintingFramesTheFocusedItem) {
  auto* box = Add<TQelUnicodeCustomComboBox>(10);
  box->AddItem(L"text");
  ShowForm();
  const auto unfocused = DrawItem(box, 0, 0);
  // The only difference between the two calls is ODS_FOCUS, so unequal pixels show a frame drawn
  // for it.
  const auto focused = DrawItem(box, 0, ODS_FOCUS);
  EXPECT_NE(unfocused, focused);
}

TEST_F(ComboBoxTest, ThemesSwitchTheBevel) {
  auto* box = Add<TQelUnicodeCustomComboBox>(10);
  box->BeginLoading();
  box->EndLoading();
  EXPECT_EQ(box->Frame().bevelKind, framework::TBevelKind::Flat);
  EXPECT_FALSE(box->Frame().ctl3d);
  ShowForm();
  RECT window, client;
  GetWindowRect(box->Handle(), &window);
  GetClientRect(box->Handle(), &client);
  // The fixture's theme flag is raised before the theme message, so the box rereads it and drops
  // its flat bevel for the 3D edge.
  themes = true;
  box->Perform(WM_THEMECHANGED, 0, 0);
  EXPECT_EQ(box->Frame().bevelKind, framework::TBevelKind::None);
  EXPECT_TRUE(box->Frame().ctl3d);
  RECT themedClient;
  GetClientRect(box->Handle(), &themedClient);
  EXPECT_EQ(themedClient.right, client.right + 2);  // the flat bevel's pixel on each side
}

TEST_F(ComboBoxTest, TheLabelledBoxShowsAtItsLabelsLeft) {
  auto* box = Add<TQelUnicodeCustomLabelComboBox>(10);
  TQelUnicodeBoundLabel* label = box->ComboBoxLabel();
  label->SetAutoSize(false);
  label->SetBounds(0, 0, 40, 13);
  box->SetLabelSpacing(4);
  box->Hide();
  box->ShowAt(10, 20, 200, 24);
  EXPECT_TRUE(box->Visible());
  // The 40-wide label at 10, plus a spacing of 4, puts the box at 54. Its width is the remaining
  // 200 - 44 = 156.
  EXPECT_EQ(box->Left(), 54);
  EXPECT_EQ(box->Width(), 156);
  EXPECT_EQ(label->Left(), 10);
  EXPECT_EQ(label->Parent(), &form);
}

}  // namespace
}  // namespace tessaroxa::controls
