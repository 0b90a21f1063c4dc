// The property window's layouts as data: for each kind of selection (and the second page
// of the two-page layouts) the rows in order, each naming its control, caption, placement
// rule, range, the property it shows and what its click does. One builder in the window
// reads these rows; the dependent enables, the captions that follow a value and the
// values that apply to one rule layout only are answered here too.
#pragma once

#include <cstdint>
#include <vector>

#include "designer/editor_binding.h"
#include "designer/editor_rows.h"

namespace tessaroxa::designer {

// The window's fixed set of controls.
// clang-format off
enum class Ctl : std::uint8_t {
  kTile1, kTile2, kTile3, kTile4, kTile5, kTile6,
  kEdt1, kEdt2, kEdt3, kEdt4, kEdt5, kEdt6, kEdt7, kEdt8, kEdt9, kEdt10, kEdt11, kEdt12,
  kCk0, kCk1, kCk2, kCk3, kCk4, kCk5, kCk6, kCk7, kCk8, kCk9,
  kCl1, kCl2, kCl3,
  kBtn1, kBtn2, kBtn3, kBtn4, kBtn5, kBtn6, kBtn7, kBtn8,
  kCombo1, kCombo2, kCombo3,
  kEdit1,
  kCount
};
// clang-format on
inline constexpr int kCtlCount = static_cast<int>(Ctl::kCount);
constexpr Ctl TileCtl(int n) { return static_cast<Ctl>(static_cast<int>(Ctl::kTile1) + n - 1); }
constexpr Ctl EdtCtl(int n) { return static_cast<Ctl>(static_cast<int>(Ctl::kEdt1) + n - 1); }
constexpr Ctl CkCtl(int n) { return static_cast<Ctl>(static_cast<int>(Ctl::kCk0) + n); }
constexpr Ctl ClCtl(int n) { return static_cast<Ctl>(static_cast<int>(Ctl::kCl1) + n - 1); }
constexpr Ctl BtnCtl(int n) { return static_cast<Ctl>(static_cast<int>(Ctl::kBtn1) + n - 1); }
constexpr Ctl ComboCtl(int n) { return static_cast<Ctl>(static_cast<int>(Ctl::kCombo1) + n - 1); }

enum class CtlClass : std::uint8_t { kTile, kSpin, kCheck, kColor, kButton, kCombo, kEdit };
CtlClass ClassOf(Ctl control);

// The drawn select-box styles the layouts use (the painting library's numbers).
inline constexpr int kSelectRules = 2;      // seven rule samples
inline constexpr int kSelectTriangles = 3;  // four triangle samples
inline constexpr int kSelectArcs = 4;       // three arc samples

// What a spin edit holds.
enum class EditKind : std::uint8_t { kNone, kFloat, kInteger, kAngle };

// What a click or change does beyond writing its binding.
enum class Act : std::uint8_t {
  kNone,
  kSealField,   // a seal position or size: the page is not told of the move back
  kSealLocked,  // the lock box, set directly on the seal
  kSealColor,   // PickColor, seal integer 43
  kSealRandom,  // RandomFingerprint(True) of the seal
  kSealTextureFile,
  kSealClearTexture,
  kSealNewFingerprint,  // checks the shared texture box, then RandomFingerprint(False)
  kTextEditing,         // the seal's keyboard text editing
  kDrawingColor,        // EditSetColor, shows integer 39
  kPickColor,           // PickColor on the element integer of the binding
  kRandomFingerprint,
  kTextureFile,
  kClearTexture,
  kRefreshImage,
  kPictureFile,
  kOtherPage,
  kKeyboard,
  kInsertPoint,
  kDeletePoint,
  kPathList,       // the path-point list
  kEdgePattern,    // switches layouts 5 and 6
  kRuleLayout,     // rebuilds layout 8
  kCharEdit,       // Edit1: replaces the selected character
  kAspect,         // layout 3's ckBox0
  kOutline,        // the text layouts' ckBox1: vEdt9's caption
  kLineTextFrame,  // layout 10's ckBox4: enables ckBox0
  kGroup,          // EditGroup
  kUngroup,        // EditUngroup
};

// When a row is enabled; r is the rule layout (field 83) of layout 8.
enum class Enable : std::uint8_t {
  kAlways,
  kRuleBelow3,
  kRule0Or3To6,
  kRule3To5,
  kRule5,
  kRule2Or4Or5,
  kArcStyleAbove0,  // field 83 > 0
  kNoAspect,        // code 53 off
  kCode64,
  kPathAbove2,    // more than two path points
  kField80,       // field 80 not 0
  kField80And81,  // field 80 = 1, or 2-3 with field 81 0 or 2
};

// Where the caption follows a value.
enum class CaptionRule : std::uint8_t { kFixed, kRuleLineWidth, kOutlineWidth };

struct EditorRow {
  Ctl control = Ctl::kTile1;
  int caption = -1;  // EDITOR_FORM index, -1 none
  RowRule rule = RowRule::kHeading;
  EditKind edit = EditKind::kNone;
  double minValue = 0, maxValue = 0;  // 0 to 0: no limit
  Binding binding{};
  Act action = Act::kNone;
  Enable enable = Enable::kAlways;
  // Layout 8: the value shows only under these rule layouts (kAlways: always).
  Enable applies = Enable::kAlways;
  CaptionRule captionRule = CaptionRule::kFixed;
  int extraTop = 0;
  int comboStyle = 0;           // select-box style; 0 plain
  int comboItems = 0;           // plain: items caption+1 .. caption+n
  bool onSeal = false;          // the binding is the seal's
  bool minusGeometry9 = false;  // minimum is minus the element's [9]
};

// The property window's layout kinds, by what is selected.
enum EditorLayoutKind : std::uint8_t {
  kLayoutNothing = 0,         // no seal, or several seals
  kLayoutFilmSeal = 1,        // a film seal and no element
  kLayoutSeal = 2,            // an ordinary seal and no element
  kLayoutPicture = 3,         // ekImage
  kLayoutStar = 4,            // ekStar
  kLayoutPlainShape = 5,      // ekEllipse to ekPointedEllipse without an edge pattern
  kLayoutPatternedShape = 6,  // the same kinds with one
  kLayoutArc = 7,             // ekArc
  kLayoutRuleLines = 8,       // ekRuleLines
  kLayoutArcText = 9,         // ekArcText without a selected character
  kLayoutLineText = 10,       // ekLineText without a selected character
  kLayoutPathText = 11,       // ekPathText without a selected character
  kLayoutCharacter = 12,      // a text element's selected character
  kLayoutPath = 13,           // ekPath
};

// The layouts of a seal without an element (and of nothing): their rows act on the seal.
constexpr bool IsSealLayout(int kind) { return kind <= kLayoutSeal; }
// The first pages of the three text elements.
constexpr bool IsTextElementLayout(int kind) {
  return kind >= kLayoutArcText && kind <= kLayoutPathText;
}

// What decides the rows beyond the layout kind.
struct LayoutQuery {
  int kind = 0;
  bool secondPage = false;
  int elementKind = 0;
  bool filmSeal = false;
};

// Layout kinds from the selection.
struct SelectionFacts {
  bool hasSeal = false;
  bool filmSeal = false;
  bool hasElement = false;
  int elementKind = 0;
  int edgePattern = 0;  // field 84
  int selChar = -1;     // the element's selected character
};
int LayoutKindOf(const SelectionFacts& facts);

// The rows of a layout page, in placement order. Layout 0 (groups) has none here.
std::vector<EditorRow> LayoutRows(const LayoutQuery& query);
// Whether a layout has a second page, and for layouts 5-6 whether Btn5 shows.
bool HasSecondPage(int kind, int elementKind);

struct ValueState {
  int ruleLayout = 0;  // field 83
  int field80 = 0, field81 = 0;
  bool keepAspect = false;  // a picture's keep-aspect style bit
  bool code64 = false, code69 = false;
  int pathPoints = 0;
};
bool RowEnabled(Enable rule, const ValueState& state);
int RowCaption(const EditorRow& row, const ValueState& state);
// The binding under the current rule layout (layout 8's vEdt3 reads [11] for r = 0).
Binding RowBinding(const EditorRow& row, int kind, const ValueState& state);

// The unit of a spin edit: "mm" (151) for full-row floats, the degree sign (152) for
// angles, "0-" + maximum for full-row integers, none beside another control.
enum class UnitKind : std::uint8_t { kNone, kMillimetre, kDegree, kIntegerRange };
UnitKind RowUnit(const EditorRow& row);

}  // namespace tessaroxa::designer
