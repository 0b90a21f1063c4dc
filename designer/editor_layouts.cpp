/*
 * Builds the property window's layout tables. Each layout kind gets a list of EditorRow records,
 * and each record names a control, a caption index, a placement rule, a value range, a binding, an
 * action and an enable rule. LayoutKindOf turns the facts of a selection into a layout kind.
 * LayoutRows then returns the rows for that kind and page, assembled from shared blocks.
 * RowEnabled, RowCaption, RowBinding and RowUnit work out a row's enable state, caption, binding
 * and unit from a ValueState.
 */
#include "designer/editor_layouts.h"

#include "geometry/element_kind.h"
#include "sealmodel/size_bounds.h"

namespace tessaroxa::designer {

namespace {

using Rows = std::vector<EditorRow>;

constexpr double kNoLimit = 0;
// The upper limit for lengths and widths, and the range limit for character offsets in either
// direction.
constexpr double kMaxLength = 10000;
// Places and text spacings are typed beyond any page, but not beyond what a document may
// hold: a value the reader refuses would make the saved document unreadable.
constexpr double kMaxPlace = sealmodel::kMaxPlaceMm;
constexpr double kMaxSpacing = sealmodel::kMaxLengthMm;

// The third value is 1 for plain fields, 10 for the Tenths forms and 1000 for character offsets
// and path points. The fourth is true only for BInv.
constexpr Binding D(int n) { return {BindKind::kDouble, n, 1, false}; }
constexpr Binding I(int n) { return {BindKind::kInteger, n, 1, false}; }
constexpr Binding B(int n) { return {BindKind::kBoolean, n, 1, false}; }
constexpr Binding BInv(int n) { return {BindKind::kBoolean, n, 1, true}; }
constexpr Binding W(int n) { return {BindKind::kDWord, n, 1, false}; }
constexpr Binding WTenths(int n) { return {BindKind::kDWord, n, 10, false}; }
constexpr Binding Offset(int n) { return {BindKind::kCharOffset, n, 1000, false}; }
constexpr Binding OffsetTenths(int n) { return {BindKind::kCharOffset, n, 10, false}; }
constexpr Binding kPathX{BindKind::kPathX, 0, 1000, false};
constexpr Binding kPathY{BindKind::kPathY, 0, 1000, false};

// A heading tile. extraTop adds space above it, as for the fingerprint heading of the seal layout.
EditorRow Head(int tile, int caption, int extraTop = 0) {
  EditorRow r;
  r.control = TileCtl(tile);
  r.caption = caption;
  r.rule = RowRule::kHeading;
  r.extraTop = extraTop;
  return r;
}

// The general spin row. Full makes a full-row float, Angle spans -360 to 360, and BesideInt and
// BesideFloat sit beside a check with a lower limit of 0.
EditorRow Spin(RowRule rule, int edt, int caption, EditKind kind, double lo, double hi,
               Binding binding, Enable enable = Enable::kAlways) {
  EditorRow r;
  r.control = EdtCtl(edt);
  r.caption = caption;
  r.rule = rule;
  r.edit = kind;
  r.minValue = lo;
  r.maxValue = hi;
  r.binding = binding;
  r.enable = enable;
  return r;
}
EditorRow Full(int edt, int caption, double lo, double hi, Binding binding,
               Enable enable = Enable::kAlways) {
  return Spin(RowRule::kFullRow, edt, caption, EditKind::kFloat, lo, hi, binding, enable);
}
EditorRow Angle(int edt, int caption, Binding binding) {
  return Spin(RowRule::kFullRow, edt, caption, EditKind::kAngle, -360, 360, binding);
}
EditorRow BesideInt(int edt, int caption, double hi, Binding binding) {
  return Spin(RowRule::kValueBeside, edt, caption, EditKind::kInteger, 0, hi, binding);
}
EditorRow BesideFloat(int edt, int caption, Binding binding) {
  return Spin(RowRule::kValueBeside, edt, caption, EditKind::kFloat, 0, kMaxLength, binding);
}

// A check box in any column. Left is the left-column form, used most often.
EditorRow Check(RowRule rule, int ck, int caption, Binding binding, Act action = Act::kNone,
                Enable enable = Enable::kAlways) {
  EditorRow r;
  r.control = CkCtl(ck);
  r.caption = caption;
  r.rule = rule;
  r.binding = binding;
  r.action = action;
  r.enable = enable;
  return r;
}
EditorRow Left(int ck, int caption, Binding binding, Act action = Act::kNone,
               Enable enable = Enable::kAlways) {
  return Check(RowRule::kCheckLeft, ck, caption, binding, action, enable);
}

// A colour box. A default Binding leaves it unbound, as for the seal colour.
EditorRow Color(RowRule rule, int cl, int caption, Act action, Binding binding = {}) {
  EditorRow r;
  r.control = ClCtl(cl);
  r.caption = caption;
  r.rule = rule;
  r.action = action;
  r.binding = binding;
  return r;
}
// Colour box 1 with the drawing-colour action, bound to I(39). By default it sits beside a check
// with caption 28.
EditorRow DrawingColor(RowRule rule = RowRule::kColorBeside, int caption = 28) {
  return Color(rule, 1, caption, Act::kDrawingColor, I(39));
}

EditorRow Button(RowRule rule, int btn, int caption, Act action) {
  EditorRow r;
  r.control = BtnCtl(btn);
  r.caption = caption;
  r.rule = rule;
  r.action = action;
  return r;
}

EditorRow Combo(int n, int caption, int style, int plainItems, Binding binding,
                Act action = Act::kNone) {
  EditorRow r;
  r.control = ComboCtl(n);
  r.caption = caption;
  r.rule = RowRule::kFullRow;
  r.comboStyle = style;
  r.comboItems = plainItems;
  r.binding = binding;
  r.action = action;
  return r;
}

// Sets onSeal on a copy of the row. The seal rows and the character layout's check 6 use it.
EditorRow OnSeal(EditorRow row) {
  row.onSeal = true;
  return row;
}

// Rows are kept in the order they are appended, so the tables read in display order.
void Append(Rows& rows, const Rows& more) { rows.insert(rows.end(), more.begin(), more.end()); }

// The tables keep one row to a line where a row is long, and the rows of one block
// together where they are short.
// clang-format off

// ---- Blocks shared by several layouts ----

Rows PositionBlock() {
  // Edits 1 and 2 span plus and minus kMaxPlace, and edits 3 and 4 run from 0 to kMaxLength.
  return {Head(1, 20), Full(1, 21, -kMaxPlace, kMaxPlace, D(5)), Full(2, 22, -kMaxPlace, kMaxPlace, D(6)),
          Full(3, 23, 0, kMaxLength, D(7)), Full(4, 24, 0, kMaxLength, D(8))};
}

Rows TextureBlock(int tile, int ck, int edt, int extraTop = 0) {
  // The tile, check and edit numbers are parameters, so the block fits each layout's own
  // numbering. Buttons 1 to 3 share one line in thirds.
  return {Head(tile, 31, extraTop),
          Button(RowRule::kThirdLeft, 1, 15, Act::kRandomFingerprint),
          Button(RowRule::kThirdMiddle, 2, 16, Act::kTextureFile),
          Button(RowRule::kThirdRight, 3, 17, Act::kClearTexture),
          Left(ck, 27, B(74)),
          BesideInt(edt, 32, 100, I(41))};
}

Rows ScratchBlock(int tile, int amount, int scratchCk, int width, int colorCk, int cl) {
  // The amount ranges from 0 to 500. Button 4 takes the left third of its line.
  return {Head(tile, 33),
          Button(RowRule::kThirdLeft, 4, 34, Act::kRefreshImage),
          BesideInt(amount, 35, 500, W(87)),
          Left(scratchCk, 36, B(71)),
          BesideFloat(width, 37, D(10)),
          Left(colorCk, 38, B(72)),
          Color(RowRule::kColorBeside, cl, 28, Act::kPickColor, I(40))};
}

Rows OutlineBlock(int tile) {  // a line, its colour and its width
  return {Head(tile, 39), Left(1, 40, B(52)), DrawingColor(),
          Full(5, 41, 0, kMaxLength, D(9))};
}

// ---- Seal layouts ----

Rows SealRows(bool film) {
  const auto field = [](int edt, int caption, double lo, double hi, int code) {
    // Each seal field also carries kSealField, besides its binding on the seal.
    EditorRow r = OnSeal(Full(edt, caption, lo, hi, D(code)));
    r.action = Act::kSealField;
    return r;
  };
  Rows rows{Head(1, 1), field(1, 2, -kMaxPlace, kMaxPlace, 1), field(2, 3, -kMaxPlace, kMaxPlace, 2),
            Head(2, 4), field(3, 5, 0, kMaxLength, 3), field(4, 6, 0, kMaxLength, 4),
            Head(3, 7), Left(1, 8, {}, Act::kSealLocked)};
  // A film seal stops after the lock check, so it shows only place, size and that check.
  if (film) return rows;
  Append(rows, {Check(RowRule::kCheckRight, 9, 9, {}, Act::kTextEditing),
                OnSeal(Left(5, 155, B(49))),
                OnSeal(Left(6, 156, B(48))),
                Head(4, 10),
                OnSeal(Left(3, 11, B(76))),
                OnSeal(Check(RowRule::kCheckRight, 4, 12, B(75))),
                Color(RowRule::kFullColor, 1, 13, Act::kSealColor),
                OnSeal(Spin(RowRule::kFullRow, 5, 14, EditKind::kInteger, 0, 100, I(42))),
                Button(RowRule::kThirdLeft, 1, 15, Act::kSealRandom),
                Button(RowRule::kThirdMiddle, 2, 16, Act::kSealTextureFile),
                Button(RowRule::kThirdRight, 3, 17, Act::kSealClearTexture),
                Head(5, 18, 4),
                Button(RowRule::kHalfLeft, 4, 19, Act::kSealNewFingerprint)});
  return rows;
}

// ---- Element layouts ----

Rows ImageRows() {
  Rows rows = PositionBlock();
  // The block's last row, edit 4, is enabled only while the aspect check (check 0, right after it)
  // is clear.
  rows.back().enable = Enable::kNoAspect;
  Append(rows, {Left(0, 25, B(53), Act::kAspect), Head(2, 26), Left(1, 27, B(54)), DrawingColor(),
                Left(2, 29, B(56)), Color(RowRule::kColorBeside, 2, 28, Act::kPickColor, I(38)),
                Left(3, 30, B(52))});
  Append(rows, TextureBlock(3, 4, 6));
  Append(rows, ScratchBlock(4, 7, 5, 8, 6, 3));
  Append(rows, {Head(5, 153), Button(RowRule::kHalfLeft, 5, 154, Act::kPictureFile)});
  return rows;
}

Rows StarAndShapeStart() {
  Rows rows = PositionBlock();
  Append(rows, OutlineBlock(2));
  Append(rows, TextureBlock(3, 2, 6));
  return rows;
}

Rows ShapeRows(bool edgePattern) {
  Rows rows = StarAndShapeStart();
  Append(rows, {Head(4, 42), Combo(1, 43, 0, 5, W(84), Act::kEdgePattern)});
  // A plain shape gets a scratch block, three checks and the page button on the left half. A
  // patterned shape gets its own pattern block instead, with the page button on the right half.
  if (!edgePattern) {
    Append(rows, ScratchBlock(5, 7, 3, 8, 4, 2));
    Append(rows, {Left(5, 49, BInv(63)), Check(RowRule::kCheckMiddle, 6, 50, B(62)),
                  Check(RowRule::kCheckRight, 7, 51, B(61)),
                  Button(RowRule::kHalfLeft, 5, 62, Act::kOtherPage)});
    return rows;
  }
  Append(rows, {Head(5, 52), Left(3, 53, B(71)), BesideInt(7, 54, 500, W(87)),
                Left(4, 55, BInv(57)), BesideFloat(8, 37, D(10)),
                Left(5, 56, B(58)), BesideFloat(9, 57, D(11)),
                Left(6, 58, B(56)), Check(RowRule::kCheckMiddle, 7, 59, B(59)),
                Check(RowRule::kCheckRight, 8, 60, B(60)),
                Left(0, 61, B(72)), Button(RowRule::kHalfRight, 5, 62, Act::kOtherPage)});
  return rows;
}

Rows ShapeSecondPage(int elementKind) {
  Rows rows = PositionBlock();
  // The triangle's heading reads 70 and the other shapes' 64. Button 5 with caption 63 leads back
  // to the first page.
  rows.push_back(Head(6, elementKind == geometry::ekTriangle ? 70 : 64));
  switch (elementKind) {
    case geometry::ekRoundRect: rows.push_back(Full(10, 66, 0, kMaxLength, D(12))); break;
    case geometry::ekChamferRect: rows.push_back(Full(10, 65, 0, kMaxLength, D(12))); break;
    case geometry::ekTriangle: rows.push_back(Combo(2, 71, kSelectTriangles, 0, W(83))); break;
    case geometry::ekClippedEllipse: rows.push_back(Full(10, 67, 0, kMaxLength, D(12))); break;
    case geometry::ekPointedEllipse:
      rows.push_back(Full(10, 68, 0, kMaxLength, D(12)));
      rows.push_back(Full(11, 69, 0, kMaxLength, D(13)));
      break;
    // Other kinds add nothing here. HasSecondPage lets only the five two-page shapes reach this
    // page.
    default: break;
  }
  rows.push_back(Button(RowRule::kHalfLeft, 5, 63, Act::kOtherPage));
  return rows;
}

Rows ArcRows() {
  // Same as the position block, except edits 3 and 4 show captions 76 and 77.
  Rows rows{Head(1, 20), Full(1, 21, -kMaxPlace, kMaxPlace, D(5)), Full(2, 22, -kMaxPlace, kMaxPlace, D(6)),
            Full(3, 76, 0, kMaxLength, D(7)), Full(4, 77, 0, kMaxLength, D(8)),
            Head(2, 70), Combo(1, 78, kSelectArcs, 0, W(83)),
            Head(3, 82), Angle(5, 83, D(12)), Angle(6, 84, D(13)),
            Head(4, 39), Left(1, 40, B(52), Act::kNone, Enable::kArcStyleAbove0), DrawingColor(),
            Full(7, 41, 0, kMaxLength, D(9))};
  Append(rows, TextureBlock(5, 2, 8));
  return rows;
}

Rows RuleRows() {
  // applying sets the applies rule next to enable. Edit 8 is enabled only at rule layout 5 but
  // applies from 3 to 5. For example, at layout 4 it is greyed out yet still applies.
  const auto applying = [](EditorRow row, Enable rule) {
    row.applies = rule;
    return row;
  };
  EditorRow lineWidth = Full(7, 41, 0, kMaxLength, D(9));
  // Its caption follows the rule layout through RowCaption. Layout 0 shows 41, layout 6 shows 98,
  // and any other shows 97.
  lineWidth.captionRule = CaptionRule::kRuleLineWidth;
  Rows rows{Head(1, 20), Full(1, 21, -kMaxPlace, kMaxPlace, D(5)), Full(2, 22, -kMaxPlace, kMaxPlace, D(6)),
            applying(Full(3, 23, 0, kMaxLength, D(7), Enable::kRuleBelow3), Enable::kRuleBelow3),
            Full(4, 24, 0, kMaxLength, D(8), Enable::kRule0Or3To6),
            Head(2, 70), Combo(1, 85, kSelectRules, 0, W(83), Act::kRuleLayout),
            Head(3, 93), DrawingColor(RowRule::kFullColor, 94),
            applying(Full(5, 95, 0, kMaxLength, D(7), Enable::kRule3To5), Enable::kRule3To5),
            applying(Full(6, 96, 0, kMaxLength, D(12), Enable::kRule3To5), Enable::kRule3To5),
            lineWidth,
            applying(Full(8, 98, 0, kMaxLength, D(10), Enable::kRule5), Enable::kRule3To5),
            applying(Full(9, 100, 0, kMaxLength, D(11), Enable::kRule2Or4Or5), Enable::kRule2Or4Or5)};
  Append(rows, TextureBlock(4, 2, 10));
  return rows;
}

// ---- Text layouts ----

Rows CellGroup() {
  // Heading 2 with edits 5 and 6, which the three text layouts share.
  return {Head(2, 101), Full(5, 102, 0, kMaxLength, D(11)), Full(6, 103, 0, kMaxLength, D(12))};
}
Rows AlignmentRows() {
  // Combos 2 and 3 take four plain items each, followed by three checks in the left, middle and
  // right columns.
  return {Combo(2, 111, 0, 4, W(81)), Combo(3, 116, 0, 4, W(80)),
          Left(1, 121, B(69), Act::kOutline), Check(RowRule::kCheckMiddle, 2, 122, B(70)),
          Check(RowRule::kCheckRight, 3, 123, B(68))};
}
EditorRow SpacingBeside() {
  EditorRow r = BesideFloat(9, 126, D(9));
  // The caption switches through RowCaption, to 37 while code69 is set and to 126 otherwise.
  r.captionRule = CaptionRule::kOutlineWidth;
  return r;
}
Rows PageButtons(bool second) {
  // The keyboard button takes the left half. The page button reads 62 on the first page and 63 on
  // the second.
  return {Button(RowRule::kHalfLeft, 6, 127, Act::kKeyboard),
          Button(RowRule::kHalfRight, 5, second ? 63 : 62, Act::kOtherPage)};
}
Rows EditingRows(int tile) {
  return {Head(tile, 130), Check(RowRule::kCheckLeft, 9, 131, {}, Act::kTextEditing)};
}
Rows TextScratch() { return ScratchBlock(5, 11, 7, 12, 8, 2); }

Rows ArcTextLayoutBlock() {
  // Both angles are bound in tenths. This block appears on both pages of arc text.
  Rows rows{Head(3, 104), Angle(7, 105, WTenths(85)), Angle(8, 106, WTenths(86)),
            Combo(1, 107, 0, 3, W(82))};
  Append(rows, AlignmentRows());
  Append(rows, {Left(4, 124, B(65)), DrawingColor(), Left(5, 125, B(66)), SpacingBeside()});
  return rows;
}

Rows ArcTextRows(bool second) {
  Rows rows;
  // The first page shows place, size (captions 76 and 77), cells and layout. The second page shows
  // the layout again, then texture, scratches and the editing check under tile 6.
  if (!second) {
    rows = {Head(1, 20), Full(1, 21, -kMaxPlace, kMaxPlace, D(5)), Full(2, 22, -kMaxPlace, kMaxPlace, D(6)),
            Full(3, 76, 0, kMaxLength, D(7)), Full(4, 77, 0, kMaxLength, D(8))};
    Append(rows, CellGroup());
    Append(rows, ArcTextLayoutBlock());
  } else {
    rows = ArcTextLayoutBlock();
    Append(rows, TextureBlock(4, 6, 10));
    Append(rows, TextScratch());
    Append(rows, EditingRows(6));
  }
  Append(rows, PageButtons(second));
  return rows;
}

Rows LineTextRows(bool second) {
  // The second page drops the position block but repeats cells, alignment and texture. Only that
  // page adds scratches and the editing check.
  Rows rows = second ? Rows{} : PositionBlock();
  Append(rows, CellGroup());
  rows.push_back(Head(3, 104));
  Append(rows, AlignmentRows());
  Append(rows, {Left(4, 128, B(65), Act::kLineTextFrame), DrawingColor(), Left(5, 125, B(66)),
                SpacingBeside(), Left(0, 129, B(67), Act::kNone, Enable::kCode64)});
  Append(rows, TextureBlock(4, 6, 10));
  if (second) {
    Append(rows, TextScratch());
    Append(rows, EditingRows(6));
  }
  Append(rows, PageButtons(second));
  return rows;
}

Rows PathTextRows(bool second) {
  // Path text has only X and Y, with no size rows.
  Rows rows{Head(1, 20), Full(1, 21, -kMaxPlace, kMaxPlace, D(5)), Full(2, 22, -kMaxPlace, kMaxPlace, D(6))};
  Append(rows, CellGroup());
  rows.push_back(Head(3, 104));
  Append(rows, AlignmentRows());
  Append(rows, {Left(5, 125, B(66)), DrawingColor(),
                Left(4, 142, B(54), Act::kNone, Enable::kPathAbove2), SpacingBeside()});
  // The first page ends with texture and scratches. The second shows the path point list with its
  // X and Y, the insert and delete buttons, and the editing check under tile 4.
  if (!second) {
    Append(rows, TextureBlock(4, 6, 10));
    Append(rows, TextScratch());
  } else {
    Append(rows, {Head(6, 144), Combo(1, 145, 0, 0, {}, Act::kPathList),
                  Full(3, 147, kNoLimit, kNoLimit, kPathX), Full(4, 148, kNoLimit, kNoLimit, kPathY),
                  Button(RowRule::kHalfLeft, 7, 149, Act::kInsertPoint),
                  Button(RowRule::kHalfRight, 8, 150, Act::kDeletePoint)});
    Append(rows, EditingRows(4));
  }
  Append(rows, PageButtons(second));
  return rows;
}

Rows CharacterRows() {
  // The spacing row is bound to a character offset and carries minusGeometry9.
  EditorRow space = Full(6, 137, 0, kMaxLength, Offset(95));
  space.minusGeometry9 = true;
  EditorRow editing = Check(RowRule::kCheckLeft, 9, 131, {}, Act::kTextEditing);
  editing.extraTop = 2;
  EditorRow character;
  character.control = Ctl::kEdit1;
  character.caption = 157;
  character.rule = RowRule::kFullRow;
  character.action = Act::kCharEdit;
  // Offsets use Offset, with scale 1000, over plus and minus kMaxLength. The angle uses tenths.
  // Edit1 holds the character itself, with the kCharEdit action.
  return {Head(1, 132), Full(1, 21, -kMaxLength, kMaxLength, Offset(90)),
          Full(2, 22, -kMaxLength, kMaxLength, Offset(91)), OnSeal(Left(6, 156, B(48))),
          Head(2, 133), Full(3, 102, -kMaxLength, kMaxLength, Offset(92)),
          Full(4, 103, -kMaxLength, kMaxLength, Offset(93)),
          Head(3, 134), Angle(5, 135, OffsetTenths(94)),
          Head(4, 136), space,
          Head(5, 138), Full(7, 139, -kMaxSpacing, kMaxSpacing, D(13), Enable::kField80),
          Full(8, 140, kNoLimit, kNoLimit, D(14), Enable::kField80And81), character,
          Head(6, 141, 4), editing};
}

Rows PathRows() {
  // One page only. Its texture heading gets 2 extra points of space above.
  Rows rows{Head(1, 20), Full(1, 21, -kMaxPlace, kMaxPlace, D(5)), Full(2, 22, -kMaxPlace, kMaxPlace, D(6)),
            Head(2, 39), Left(1, 40, B(52)), DrawingColor(), Full(5, 41, 0, kMaxLength, D(9)),
            Left(4, 143, B(54), Act::kNone, Enable::kPathAbove2),
            Head(3, 144), Combo(1, 145, 0, 0, {}, Act::kPathList),
            Full(3, 147, kNoLimit, kNoLimit, kPathX), Full(4, 148, kNoLimit, kNoLimit, kPathY),
            Button(RowRule::kHalfLeft, 7, 149, Act::kInsertPoint),
            Button(RowRule::kHalfRight, 8, 150, Act::kDeletePoint)};
  Append(rows, TextureBlock(4, 6, 10, 2));
  return rows;
}

// clang-format on

bool IsTwoPageShape(int elementKind) {
  // These five kinds are exactly those ShapeSecondPage fills in.
  switch (elementKind) {
    case geometry::ekRoundRect:
    case geometry::ekChamferRect:
    case geometry::ekTriangle:
    case geometry::ekClippedEllipse:
    case geometry::ekPointedEllipse:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Classes are read from ranges of the Ctl order: tiles, spin edits, checks, colour boxes, buttons,
// then combos. Anything after kCombo3, such as kEdit1, counts as an edit.
CtlClass ClassOf(Ctl c) {
  const int n = static_cast<int>(c);
  if (n <= static_cast<int>(Ctl::kTile6)) return CtlClass::kTile;
  if (n <= static_cast<int>(Ctl::kEdt12)) return CtlClass::kSpin;
  if (n <= static_cast<int>(Ctl::kCk9)) return CtlClass::kCheck;
  if (n <= static_cast<int>(Ctl::kCl3)) return CtlClass::kColor;
  if (n <= static_cast<int>(Ctl::kBtn8)) return CtlClass::kButton;
  if (n <= static_cast<int>(Ctl::kCombo3)) return CtlClass::kCombo;
  return CtlClass::kEdit;
}

int LayoutKindOf(const SelectionFacts& f) {
  // No seal gives the empty layout. A seal without an element gives the seal or film-seal layout.
  if (!f.hasSeal) return kLayoutNothing;
  if (!f.hasElement) return f.filmSeal ? kLayoutFilmSeal : kLayoutSeal;
  switch (f.elementKind) {
    case geometry::ekImage:
      return kLayoutPicture;
    case geometry::ekStar:
      return kLayoutStar;
    case geometry::ekArc:
      return kLayoutArc;
    case geometry::ekRuleLines:
      return kLayoutRuleLines;
    case geometry::ekPath:
      return kLayoutPath;
    case geometry::ekArcText:
    case geometry::ekLineText:
    case geometry::ekPathText:
      if (f.selChar >= 0) return kLayoutCharacter;
      // A selected character (selChar 0 or more) takes the character layout. Otherwise the text
      // kind's distance from ekArcText is added to kLayoutArcText. For example, ekPathText goes to
      // kLayoutArcText plus its distance from ekArcText.
      return kLayoutArcText + (f.elementKind - geometry::ekArcText);
    default:
      // Shape kinds from ekEllipse to ekPointedEllipse split on edgePattern: 0 gives the plain
      // layout and any other value the patterned one.
      if (f.elementKind >= geometry::ekEllipse && f.elementKind <= geometry::ekPointedEllipse)
        return f.edgePattern == 0 ? kLayoutPlainShape : kLayoutPatternedShape;
      return kLayoutNothing;
  }
}

bool HasSecondPage(int kind, int elementKind) {
  // Shapes have a second page only for the five kinds of IsTwoPageShape. Any other kind has one
  // only when IsTextElementLayout accepts it.
  if (kind == kLayoutPlainShape || kind == kLayoutPatternedShape)
    return IsTwoPageShape(elementKind);
  return IsTextElementLayout(kind);
}

std::vector<EditorRow> LayoutRows(const LayoutQuery& q) {
  // A request for a second page that the kind lacks falls back to the first page. For example, a
  // star with secondPage set gets the star rows.
  const bool second = q.secondPage && HasSecondPage(q.kind, q.elementKind);
  switch (q.kind) {
    case kLayoutFilmSeal:
    case kLayoutSeal:
      return SealRows(q.kind == kLayoutFilmSeal);
    case kLayoutPicture:
      return ImageRows();
    case kLayoutStar: {
      Rows rows = StarAndShapeStart();
      // The star's scratch block takes tile 4, since it has no edge-pattern heading.
      Append(rows, ScratchBlock(4, 7, 3, 8, 4, 2));
      return rows;
    }
    case kLayoutPlainShape:
    case kLayoutPatternedShape:
      return second ? ShapeSecondPage(q.elementKind) : ShapeRows(q.kind == kLayoutPatternedShape);
    case kLayoutArc:
      return ArcRows();
    case kLayoutRuleLines:
      return RuleRows();
    case kLayoutArcText:
      return ArcTextRows(second);
    case kLayoutLineText:
      return LineTextRows(second);
    case kLayoutPathText:
      return PathTextRows(second);
    case kLayoutCharacter:
      return CharacterRows();
    case kLayoutPath:
      return PathRows();
    // kLayoutNothing and any unknown kind get no rows.
    default:
      return {};
  }
}

bool RowEnabled(Enable rule, const ValueState& s) {
  // Both the rule-line enables and kArcStyleAbove0 read ruleLayout.
  const int r = s.ruleLayout;
  switch (rule) {
    case Enable::kAlways:
      return true;
    case Enable::kRuleBelow3:
      return r < 3;
    case Enable::kRule0Or3To6:
      return r == 0 || (r >= 3 && r <= 6);
    case Enable::kRule3To5:
      return r >= 3 && r <= 5;
    case Enable::kRule5:
      return r == 5;
    case Enable::kRule2Or4Or5:
      return r == 2 || r == 4 || r == 5;
    case Enable::kArcStyleAbove0:
      return r > 0;
    case Enable::kNoAspect:
      return !s.keepAspect;
    case Enable::kCode64:
      return s.code64;
    case Enable::kPathAbove2:
      return s.pathPoints > 2;
    case Enable::kField80:
      return s.field80 != 0;
    case Enable::kField80And81:
      // For example, field80 2 with field81 2 is enabled, field80 2 with field81 1 is not, and
      // field80 1 is enabled whatever field81 holds.
      return s.field80 == 1 ||
             ((s.field80 == 2 || s.field80 == 3) && (s.field81 == 0 || s.field81 == 2));
  }
  // Reached only for a value outside the listed rules, which stays enabled.
  return true;
}

int RowCaption(const EditorRow& row, const ValueState& s) {
  switch (row.captionRule) {
    case CaptionRule::kRuleLineWidth:
      return s.ruleLayout == 0 ? 41 : s.ruleLayout == 6 ? 98 : 97;
    case CaptionRule::kOutlineWidth:
      return s.code69 ? 37 : 126;
    case CaptionRule::kFixed:
      break;
  }
  return row.caption;
}

Binding RowBinding(const EditorRow& row, int kind, const ValueState& s) {
  // The only override: at rule layout 0, edit 3 of the rule-lines layout is bound to D(11) instead
  // of D(7).
  if (kind == kLayoutRuleLines && row.control == Ctl::kEdt3 && s.ruleLayout == 0) return D(11);
  return row.binding;
}

UnitKind RowUnit(const EditorRow& row) {
  // Only full rows show a unit, so a float beside a check shows none. Integer full rows show their
  // range instead.
  if (row.rule != RowRule::kFullRow) return UnitKind::kNone;
  switch (row.edit) {
    case EditKind::kFloat:
      return UnitKind::kMillimetre;
    case EditKind::kAngle:
      return UnitKind::kDegree;
    case EditKind::kInteger:
      return UnitKind::kIntegerRange;
    case EditKind::kNone:
      break;
  }
  return UnitKind::kNone;
}

}  // namespace tessaroxa::designer
