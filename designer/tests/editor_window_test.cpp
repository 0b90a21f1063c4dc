// The property window on a real page with real seals, driven through its own controls:
// every layout and second page, each shown value changed, read back, undone and redone;
// the edge cases of the window; contact sheets of every layout.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "common/tests/dialog_labels.h"
#include "common/tests/real_input_win.h"
#include "controls/tests/screenshot_win.h"
#include "designer/editor_targets_win.h"
#include "designer/tests/editor_fixture_win.h"
#include "geometry/element_kind.h"
#include "imaging/pixmap.h"

namespace tessaroxa::designer::test_support {
namespace {

using sealmodel::TQelSeal32Basic;
using sealmodel::TQelSealObj;

// Formats a spin edit's value as the text typed into it: integer rows get no decimals, so 7
// becomes "7", and other rows get three, so 1.5 becomes "1.500".
std::wstring Format(double value, bool integer) {
  wchar_t text[64];
  std::swprintf(text, 64, integer ? L"%.0f" : L"%.3f", value);
  return text;
}

void SetTextOf(TQelSeal32Basic& element, const std::wstring& text) { element.SetString(32, text); }

// Lays out `count` points in a zigzag 5000 apart in x, with y alternating between 3000 and 5000;
// for 4 points that is (2000,3000), (7000,5000), (12000,3000), (17000,5000).
void GivePoints(TQelSeal32Basic& element, int count) {
  geometry::TPoints points;
  for (int i = 0; i < count; ++i) points.push_back({2000 + 5000 * i, 3000 + 2000 * (i % 2)});
  element.SetPathPoints(points);
}

// One row of the layout table: `layoutKind` is what the editor's LayoutKind() must report once the
// case is shown, and `setup` runs on the new seal and element before the window opens.
struct LayoutCase {
  const char* name;
  int elementKind;  // -1: a seal without a current element
  int layoutKind;
  bool secondPage;
  std::function<void(TQelSealObj&, TQelSeal32Basic*)> setup;
};

// Built once on first call, so every test iterates the same cases in the same order. Cases with
// elementKind -1 pass a null element to `setup`, so only setups that ignore it are paired with
// them.
const std::vector<LayoutCase>& LayoutCases() {
  using namespace geometry;
  // The film seal differs from the plain seal only by this flag, and the table expects layout 1
  // for it instead of 2.
  static const auto film = [](TQelSealObj& s, TQelSeal32Basic*) { s.SetBoolean(0, true); };
  // The same element kind is expected to show layout 6 with this value set and layout 5 without
  // it.
  static const auto pattern = [](TQelSealObj&, TQelSeal32Basic* e) { e->SetDWord(84, 2); };
  static const auto text = [](TQelSealObj&, TQelSeal32Basic* e) { SetTextOf(*e, L"ABCD"); };
  static const auto path = [](TQelSealObj&, TQelSeal32Basic* e) { GivePoints(*e, 4); };
  static const auto pathText = [](TQelSealObj&, TQelSeal32Basic* e) {
    GivePoints(*e, 4);
    SetTextOf(*e, L"ABCD");
  };
  // Makes the element current with text editing on, the state the table pairs with layout 12.
  static const auto character = [](TQelSealObj& s, TQelSeal32Basic* e) {
    SetTextOf(*e, L"ABCD");
    s.SetCurrentElement(e);
    s.SetTextEditing(true);
  };
  // The contact sheet counts one shot per entry here plus two, so adding a case changes its
  // expected total.
  static const std::vector<LayoutCase> cases{
      {"film seal", -1, 1, false, film},
      {"seal", -1, 2, false, nullptr},
      {"picture", ekImage, 3, false, nullptr},
      {"star", ekStar, 4, false, nullptr},
      {"ellipse", ekEllipse, 5, false, nullptr},
      {"round rectangle, second page", ekRoundRect, 5, true, nullptr},
      {"triangle, second page", ekTriangle, 5, true, nullptr},
      {"patterned ellipse", ekEllipse, 6, false, pattern},
      {"patterned pointed ellipse, second page", ekPointedEllipse, 6, true, pattern},
      {"arc", ekArc, 7, false, nullptr},
      {"rules", ekRuleLines, 8, false, nullptr},
      {"arc text", ekArcText, 9, false, text},
      {"arc text, second page", ekArcText, 9, true, text},
      {"line text", ekLineText, 10, false, text},
      {"line text, second page", ekLineText, 10, true, text},
      {"path text", ekPathText, 11, false, pathText},
      {"path text, second page", ekPathText, 11, true, pathText},
      {"character", ekLineText, 12, false, character},
      {"path", ekPath, 13, false, path},
  };
  return cases;
}

// Shows one layout case at a time on the fixture's page and reads, changes and picks values
// through the window's own controls.
class EditorLayoutTest : public EditorWindowTest {
 protected:
  // Pointers into objects the fixture owns; `element` is null for the cases without an element.
  struct Shown {
    TQelSealObj* seal;
    TQelSeal32Basic* element;
    TfrmEditor* editor;
  };

  // Adds a fresh seal, runs the case's setup, then clears the undo history, so the first undo a
  // test performs can only undo the test's own change.
  Shown ShowCase(const LayoutCase& c) {
    TQelSealObj& seal = AddSeal(c.elementKind);
    TQelSeal32Basic* element = c.elementKind >= 0 ? ElementOf(seal) : nullptr;
    if (c.setup) c.setup(seal, element);
    page->UndoManager().Clear();
    // Only the character layout opens on a character; every other case passes -1.
    const int charIndex = element && c.layoutKind == 12 ? element->SelCharIndex() : -1;
    TfrmEditor& editor = Show(&seal, element, charIndex);
    // The second page is reached by its button, and the queued messages are run so the page switch
    // is finished before the caller inspects the window.
    if (c.secondPage) {
      editor.Btn(5)->Click();
      framework::Application().ProcessMessages();
    }
    return {&seal, element, &editor};
  }

  // The property's value as its getter reads it.
  double Read(const Shown& s, const EditorRow& row) {
    // Seal rows and layouts 1 and 2, which have no element, read from the seal; all others read
    // from the element at the editor's character index.
    std::unique_ptr<EditorTarget> target;
    if (row.onSeal || s.editor->LayoutKind() <= 2)
      target = std::make_unique<SealTarget>(*s.seal);
    else
      target = std::make_unique<ElementTarget>(*s.element, s.editor->CharIndex());
    ValueState state;
    // The element's DWord 83 goes into the binding state, so a row can bind differently for
    // different values of it.
    if (s.element) state.ruleLayout = s.element->GetDWord(83);
    const Binding b = RowBinding(row, s.editor->LayoutKind(), state);
    // Checks read as 1 or 0 and colours as their raw integer, so the test compares them to the
    // numbers NewValue gives.
    if (ClassOf(row.control) == CtlClass::kCheck) return ShownCheck(b, *target) ? 1 : 0;
    if (ClassOf(row.control) == CtlClass::kColor) {
      if (row.action == Act::kSealColor) return s.seal->SealColor();
      return s.element->GetInteger(b.code);
    }
    // Spin and combo rows go through ShownValue, with the first combo's current item passed along.
    return ShownValue(b, *target, s.editor->Combo(1)->ItemIndex());
  }

  // Changes one control the way a user would.
  void Change(const Shown& s, const EditorRow& row, double value) {
    TfrmEditor& e = *s.editor;
    // Each branch drives the control by the messages a user's action produces, then the queue is
    // run so the editor's handlers finish before anything is read back.
    switch (ClassOf(row.control)) {
      case CtlClass::kSpin: {
        auto* edit = static_cast<controls::TQelUnicodeLabelSpinEdit*>(e.ControlOf(row.control));
        Type(*edit, Format(value, row.edit == EditKind::kInteger));
        break;
      }
      case CtlClass::kCheck:
        SendMessageW(static_cast<framework::TWinControl*>(e.ControlOf(row.control))->Handle(),
                     BM_CLICK, 0, 0);
        break;
      case CtlClass::kCombo: {
        auto* combo = static_cast<controls::TQelUnicodeLabelComboBoxEx*>(e.ControlOf(row.control));
        combo->SetFocus();
        // Setting the item from code is followed by the CBN_SELCHANGE notification the combo sends
        // its parent on a user's pick, so the editor's change handler runs.
        combo->SetItemIndex(static_cast<int>(value));
        SendMessageW(e.Handle(), WM_COMMAND,
                     MAKEWPARAM(GetDlgCtrlID(combo->Handle()), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(combo->Handle()));
        break;
      }
      case CtlClass::kColor: {
        // Presses and releases the mouse at the colour box's centre, in the editor's client
        // coordinates, sent to the editor window itself.
        framework::TControl* box = e.ControlOf(row.control);
        const LPARAM at =
            MAKELPARAM(box->Left() + box->Width() / 2, box->Top() + box->Height() / 2);
        SendMessageW(e.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(e.Handle(), WM_LBUTTONUP, 0, at);
        break;
      }
      default:
        break;
    }
    framework::Application().ProcessMessages();
  }

  // A new value inside the control's range.
  double NewValue(const Shown& s, const EditorRow& row, double old) {
    // Returns the value Change should produce, so Read can be compared with it afterwards.
    switch (ClassOf(row.control)) {
      case CtlClass::kSpin: {
        auto* edit =
            s.editor->VEdt(static_cast<int>(row.control) - static_cast<int>(Ctl::kEdt1) + 1);
        const double step = row.edit == EditKind::kInteger ? 1 : 1.5;
        const double lo = edit->MinValue(), hi = edit->MaxValue();
        double value = old + step;
        // Steps down when the step up would leave the range, and clamps to the minimum after that;
        // e.g. an integer range 0..10 with old 10 gives 9. With hi not above lo the range is taken
        // as open. A narrow range such as 0..0.5 with old 0 gives 1.5, then -1.5, then 0, equal to
        // old, so the caller skips the row.
        if (hi > lo && value > hi) value = old - step;
        if (hi > lo && value < lo) value = lo;
        return value;
      }
      case CtlClass::kCheck:
        return old != 0 ? 0 : 1;
      case CtlClass::kCombo: {
        auto* combo =
            s.editor->Combo(static_cast<int>(row.control) - static_cast<int>(Ctl::kCombo1) + 1);
        // Next item with wrap-around: with 3 items, item 2 goes to 0; an empty combo gives 0.
        return combo->ItemCount() > 0 ? (static_cast<int>(old) + 1) % combo->ItemCount() : 0;
      }
      case CtlClass::kColor:
        // Drawing-colour rows expect the host's set colour, every other colour row the host's
        // picked colour.
        return row.action == Act::kDrawingColor ? host.setColor : host.pickedColor;
      default:
        return old;
    }
  }

  // Decides which rows the value round trip covers: only visible, enabled controls, not the listed
  // actions, spins and combos only when bound, and checks only when bound to a boolean.
  static bool ExercisedRow(const framework::TControl& control, const EditorRow& row) {
    if (!control.Visible() || !control.Enabled()) return false;
    switch (row.action) {
      case Act::kEdgePattern:  // they rebuild the layout: their own cases below
      case Act::kRuleLayout:
      case Act::kPathList:
      case Act::kSealLocked:  // neither is journaled
      case Act::kTextEditing:
        return false;
      default:
        break;
    }
    switch (ClassOf(row.control)) {
      case CtlClass::kSpin:
      case CtlClass::kCombo:
        return row.binding.kind != BindKind::kNone;
      case CtlClass::kCheck:
        return row.binding.kind == BindKind::kBoolean;
      case CtlClass::kColor:
        return true;
      default:
        return false;
    }
  }
};

// What the control the label table names ("ckBox3", "Combo2.label", "Combo2.1" for its
// second item, "vEdt7.label") shows.
std::wstring ShownText(const TfrmEditor& editor, std::string_view control) {
  // Without a dot, `part` stays empty and `name` is the whole text, e.g. "ckBox3" gives number 3
  // through the 5-letter prefix.
  const size_t dot = control.find('.');
  const std::string_view name = control.substr(0, dot);
  const std::string_view part = dot == std::string_view::npos ? "" : control.substr(dot + 1);
  const auto number = [&](size_t prefix) { return std::stoi(std::string(name.substr(prefix))); };
  if (name.starts_with("ckBox")) return editor.CkBox(number(5))->Text();
  if (name.starts_with("vEdt")) return editor.VEdt(number(4))->SpinEditLabel()->Text();
  if (name.starts_with("Combo")) {
    auto* combo = editor.Combo(number(5));
    if (part == "label") return combo->ComboBoxLabel()->Text();
    // Any part other than "label" is parsed as an item index, so "Combo2.1" gives item 1 of combo
    // 2.
    return combo->Item(std::stoi(std::string(part)));
  }
  // An unknown control yields text that matches no key, so the label check fails and names it.
  return L"(no control " + WideAscii(control) + L")";
}

// The layouts' controls show the keys the label table gives them.
TEST_F(EditorLayoutTest, EveryLabelShowsItsKey) {
  // Each pair ties a layout case, found by its name, to the form of the label table that describes
  // it.
  const std::pair<const char*, std::string_view> layouts[] = {
      {"picture", "TfrmEditor.picture"},    {"arc text", "TfrmEditor.arcText"},
      {"line text", "TfrmEditor.lineText"}, {"path text", "TfrmEditor.pathText"},
      {"path", "TfrmEditor.path"},          {"patterned ellipse", "TfrmEditor.edge"}};
  for (const auto& [name, form] : layouts) {
    SCOPED_TRACE(name);
    const auto& cases = LayoutCases();
    const auto c = std::find_if(cases.begin(), cases.end(), [&](const LayoutCase& l) {
      return std::string_view(l.name) == name;
    });
    ASSERT_NE(c, cases.end());
    const Shown shown = ShowCase(*c);
    tessaroxa::test_support::ShownLabels labels;
    // The lambdas capture `shown` by reference; they are only called inside
    // ExpectEveryLabelShowsItsKey, while `shown` still exists.
    for (const auto& row : tessaroxa::test_support::DialogLabelsOf(form))
      labels[row.control] = [&shown, control = row.control] {
        return ShownText(*shown.editor, control);
      };
    tessaroxa::test_support::ExpectEveryLabelShowsItsKey(form, labels);
  }
}

TEST_F(EditorLayoutTest, EveryShownValueIsWrittenReadBackUndoneAndRedone) {
  for (const LayoutCase& c : LayoutCases()) {
    SCOPED_TRACE(c.name);
    const Shown s = ShowCase(c);
    ASSERT_EQ(s.editor->LayoutKind(), c.layoutKind);
    ASSERT_EQ(s.editor->SecondPage(), c.secondPage);
    const std::vector<EditorRow> rows = s.editor->Rows();
    for (const EditorRow& row : rows) {
      const framework::TControl* control = s.editor->ControlOf(row.control);
      // Each control must end at least 4 pixels inside the base width and the client height.
      EXPECT_LE(control->Left() + control->Width(), s.editor->BaseWidth() - 4) << row.caption;
      EXPECT_LE(control->Top() + control->Height(), s.editor->ClientHeight() - 4) << row.caption;
    }
    int exercised = 0;
    for (const EditorRow& row : rows) {
      if (!ExercisedRow(*s.editor->ControlOf(row.control), row)) continue;
      SCOPED_TRACE("caption " + std::to_string(row.caption));
      const double old = Read(s, row);
      const double value = NewValue(s, row, old);
      // A row whose new value equals the old one, like a spin pinned at its minimum, cannot show a
      // change and is skipped.
      if (value == old) continue;
      Change(s, row, value);
      const double tolerance = 1e-6;
      EXPECT_NEAR(Read(s, row), value, tolerance);
      // Moving the focus away ends the field's edit, which is what turns it into an undo step.
      Leave(*s.editor);
      EXPECT_TRUE(page->CanUndoRedo(false));
      page->Undo();
      EXPECT_NEAR(Read(s, row), old, tolerance);
      page->Redo();
      EXPECT_NEAR(Read(s, row), value, tolerance);
      ++exercised;
    }
    // Each layout must have at least one row that went through the full round trip.
    EXPECT_GT(exercised, 0);
    // Hiding the seal and clearing the history keep this case from affecting the next one.
    s.seal->SetVisible(false);
    page->UndoManager().Clear();
  }
}

// Each combo box of each layout changed as a user does, with the mouse and with the Down
// key: the value follows the picked item and is one undo step.
TEST_F(EditorLayoutTest, EveryComboChangesItsValueWithTheMouseAndTheKeysAsOneUndoStep) {
  using tessaroxa::test_support::ComboPick;
  for (ComboPick how : {ComboPick::kMouse, ComboPick::kDownKey}) {
    for (const LayoutCase& c : LayoutCases()) {
      SCOPED_TRACE(testing::Message()
                   << tessaroxa::test_support::ComboPickName(how) << ", " << c.name);
      const Shown s = ShowCase(c);
      for (const EditorRow& row : s.editor->Rows()) {
        if (ClassOf(row.control) != CtlClass::kCombo ||
            !ExercisedRow(*s.editor->ControlOf(row.control), row))
          continue;
        SCOPED_TRACE("caption " + std::to_string(row.caption));
        auto* combo =
            static_cast<controls::TQelUnicodeLabelComboBoxEx*>(s.editor->ControlOf(row.control));
        const int from = combo->ItemIndex();
        // The Down key cannot wrap past the last item, so only the mouse pick wraps around to item
        // 0.
        const int to = how == ComboPick::kDownKey ? from + 1 : (from + 1) % combo->ItemCount();
        // With a single item the mouse pick would land on the current one, so that combo is
        // skipped too.
        if (to >= combo->ItemCount() || to == from) continue;  // the last item: no Down
        const double old = Read(s, row);
        // Cleared per row, so the check after the undo proves the pick and the focus change formed
        // exactly one step.
        page->UndoManager().Clear();
        // Real keys and clicks go to the foreground window.
        SetForegroundWindow(s.editor->Handle());
        ASSERT_TRUE(tessaroxa::test_support::RealPickInCombo(
            combo->Handle(), how, to, [] { framework::Application().ProcessMessages(); }));
        // A combo row's value is the index of the picked item.
        EXPECT_NEAR(Read(s, row), to, 1e-6);
        Leave(*s.editor);  // the field's edit, one step, ends with its focus
        ASSERT_TRUE(page->CanUndoRedo(false));
        page->Undo();
        EXPECT_NEAR(Read(s, row), old, 1e-6);
        EXPECT_FALSE(page->CanUndoRedo(false)) << "more than one undo step";
        // Refresh resyncs the controls with the undone value before the next row is picked.
        s.editor->Refresh(false);
        framework::Application().ProcessMessages();
      }
      s.seal->SetVisible(false);
      page->UndoManager().Clear();
    }
  }
}

// A 24-bit picture into the sheet at (x, y), cut at the sheet's edges.
void PasteCell(const imaging::Pixmap& cell, imaging::Pixmap& sheet, int x, int y) {
  // The sheet is 24 bits per pixel, so each pixel is 3 bytes; a cell at x 90 on a 100-wide sheet
  // copies 10 pixels, or 30 bytes, per row.
  const int width = std::min(cell.width, sheet.width - x);
  if (x < 0 || width <= 0) return;
  for (int row = 0; row < cell.height && y + row < sheet.height; ++row)
    std::copy_n(cell.Row(row), static_cast<size_t>(width) * 3,
                sheet.Row(y + row) + static_cast<size_t>(x) * 3);
}

// Every layout, second page and the open keyboard, one picture per cell, in the pack's
// captions: the marker pack's "EDITOR_FORM#n" show which text labels which control.
class EditorContactSheetTest : public EditorLayoutTest,
                               public testing::WithParamInterface<const char*> {};

TEST_P(EditorContactSheetTest, ShowsEveryLayoutPageAndTheKeyboard) {
  // Only the parameter "marker" selects the marker pack; any other value selects the English one.
  const bool marker = std::string(GetParam()) == "marker";
  UsePack(marker ? TESSAROXA_MARKER_PACK : TESSAROXA_ENGLISH_PACK);
  std::vector<imaging::Pixmap> shots;
  const auto capture = [&shots](TfrmEditor& editor) {
    // The window is redrawn right away, children and frame included, because the picture is taken
    // from the screen area the window covers.
    RedrawWindow(editor.Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    framework::Application().ProcessMessages();
    RECT r{};
    GetWindowRect(editor.Handle(), &r);
    imaging::Pixmap shot;
    EXPECT_TRUE(controls::test_support::CaptureScreen(r, shot));
    shots.push_back(std::move(shot));
  };
  // The group layout with both of its commands.
  host.enabled["EditGroup"] = host.enabled["EditUngroup"] = true;
  // With no seal and no element the window shows the group layout, the first shot.
  capture(Show(nullptr, nullptr));
  for (const LayoutCase& c : LayoutCases()) {
    const Shown s = ShowCase(c);
    // Moves the window to the screen origin before it is captured.
    s.editor->SetBounds(0, 0, s.editor->Width(), s.editor->Height());
    capture(*s.editor);
    // The keyboard is opened only for line text on its first page, adding the one extra shot
    // beyond the group layout.
    if (c.layoutKind == 10 && !c.secondPage) {
      s.editor->Btn(6)->Click();
      ASSERT_TRUE(s.editor->KeyboardOpen());
      capture(*s.editor);
      s.editor->KeybrdClose();
    }
    s.seal->SetVisible(false);
  }
  int cellWidth = 0, cellHeight = 0;
  for (const auto& shot : shots) {
    ASSERT_GT(shot.width, 0);
    cellWidth = std::max(cellWidth, shot.width);
    cellHeight = std::max(cellHeight, shot.height);
  }
  // The keyboard's wide cell goes in a row of its own at the end.
  const int columns = 7;
  // 21 shots over 7 columns give 3 rows.
  const int rows = static_cast<int>((shots.size() + columns - 1) / columns);
  imaging::Pixmap sheet;
  ASSERT_TRUE(
      imaging::AllocatePixmap(sheet, static_cast<std::uint64_t>(columns * (cellWidth / 2 + 4)),
                              static_cast<std::uint64_t>(rows * (cellHeight + 4)), 24, 0xFF));
  int x = 0, y = 0;
  for (const auto& shot : shots) {
    // A shot that would pass the right edge starts a new row one cell height plus 4 lower.
    if (x + shot.width > sheet.width) {
      x = 0;
      y += cellHeight + 4;
    }
    PasteCell(shot, sheet, x, y);
    x += shot.width + 4;
  }
  const std::string path =
      std::string(TESSAROXA_EDITOR_SHOT_DIR) + "/designer_editor_layouts_" + GetParam() + ".png";
  EXPECT_TRUE(controls::test_support::WritePng(sheet, path));
  // One shot per case, plus the group layout and the keyboard.
  EXPECT_EQ(shots.size(), LayoutCases().size() + 2);
}

// Writes one sheet per pack, named after the parameter.
INSTANTIATE_TEST_SUITE_P(Packs, EditorContactSheetTest, testing::Values("marker", "english"));

// Where a shown row lies in the window: its control with its bound label.
RECT RowArea(const TfrmEditor& editor, Ctl control) {
  // Starts from the control's own bounds; a visible label widens the area to the union of both.
  RECT area = editor.ControlOf(control)->BoundsRect();
  const int n = static_cast<int>(control);
  framework::TControl* label = nullptr;
  switch (ClassOf(control)) {
    case CtlClass::kSpin:
      label = editor.VEdt(n - static_cast<int>(Ctl::kEdt1) + 1)->SpinEditLabel();
      break;
    case CtlClass::kCombo:
      label = editor.Combo(n - static_cast<int>(Ctl::kCombo1) + 1)->ComboBoxLabel();
      break;
    case CtlClass::kColor:
      label = editor.ClBox(n - static_cast<int>(Ctl::kCl1) + 1)->ColorBoxLabel();
      break;
    // Every edit-class control takes its label from Edit1.
    case CtlClass::kEdit:
      label = editor.Edit1()->EditLabel();
      break;
    default:
      break;
  }
  if (label != nullptr && label->Visible()) {
    const RECT bounds = label->BoundsRect();
    UnionRect(&area, &area, &bounds);
  }
  return area;
}

// Every caption of every layout page in each shipped pack, measured by its control,
// against every other row of the page: no caption runs into a neighbour.
class EditorCaptionTest : public EditorLayoutTest,
                          public testing::WithParamInterface<const char*> {};

TEST_P(EditorCaptionTest, NoCaptionRunsIntoItsNeighbour) {
  UsePack(GetParam());
  for (const LayoutCase& c : LayoutCases()) {
    SCOPED_TRACE(c.name);
    const Shown s = ShowCase(c);
    std::vector<std::pair<Ctl, RECT>> areas;
    for (const EditorRow& row : s.editor->Rows())
      if (s.editor->ControlOf(row.control)->Visible())
        areas.emplace_back(row.control, RowArea(*s.editor, row.control));
    // Each shown page must have more than three visible rows, so the overlap check has rows to
    // compare.
    EXPECT_GT(areas.size(), 3u);
    // Every pair of rows is compared once; IntersectRect reports only an overlap with area, so
    // rows that just touch pass.
    for (size_t i = 0; i < areas.size(); ++i)
      for (size_t j = i + 1; j < areas.size(); ++j) {
        RECT overlap{};
        EXPECT_FALSE(IntersectRect(&overlap, &areas[i].second, &areas[j].second))
            << "\"" << s.editor->CaptionOf(areas[i].first) << "\" runs into \""
            << s.editor->CaptionOf(areas[j].first) << "\"";
      }
    s.seal->SetVisible(false);
  }
}

// Runs the overlap check for the English and the Chinese pack.
INSTANTIATE_TEST_SUITE_P(ShippedPacks, EditorCaptionTest,
                         testing::Values(TESSAROXA_ENGLISH_PACK, TESSAROXA_CHINESE_PACK));

}  // namespace
}  // namespace tessaroxa::designer::test_support
