// The property window without a window: where its rows go, how its controls read and
// write the properties, and which rows each selection gets.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "designer/editor_binding.h"
#include "designer/editor_layouts.h"
#include "sealmodel/size_bounds.h"
#include "designer/editor_rows.h"
#include "geometry/element_geometry.h"
#include "geometry/element_kind.h"

namespace tessaroxa::designer {
namespace {

constexpr int kCheckH = 17, kEditH = 21, kButtonH = 23;

RowMetrics Metrics(int base) { return RowMetrics{base, 20, kCheckH}; }

struct PlacementCase {
  int base;
  RowRule rule;
  int left, width;
};

// Every rule's x and width, for an even and an odd base width; the right-hand rules
// are placed on the row of a check box before them.
TEST(EditorRowsTest, RulesPlaceControlsAcrossTheBaseWidth) {
  const PlacementCase cases[] = {
      {240, RowRule::kHeading, 4, 232},
      {240, RowRule::kFullRow, 15, 221},
      {240, RowRule::kFullColor, 15, 221},
      {240, RowRule::kCheckLeft, 15, 60},
      {240, RowRule::kCheckMiddle, 88, 60},
      {240, RowRule::kCheckRight, 176, 60},
      {240, RowRule::kValueBeside, 114, 122},
      {240, RowRule::kColorBeside, 114, 122},
      {240, RowRule::kThirdLeft, 15, 70},
      {240, RowRule::kThirdMiddle, 88, 70},
      {240, RowRule::kThirdRight, 166, 70},
      {240, RowRule::kHalfLeft, 15, 106},
      {240, RowRule::kHalfRight, 130, 106},
      // 241: row width 222 (middle 74 + 15), right width 122, thirds (241-18)/3-4 = 70,
      // halves 241/2 - 14 = 106.
      {241, RowRule::kFullRow, 15, 222},
      {241, RowRule::kCheckMiddle, 89, 60},
      {241, RowRule::kValueBeside, 115, 122},
      {241, RowRule::kThirdMiddle, 89, 70},
      {241, RowRule::kThirdRight, 167, 70},
      {241, RowRule::kHalfRight, 131, 106},
      {241, RowRule::kHeading, 4, 233},
  };
  for (const PlacementCase& c : cases) {
    std::vector<RowItem> items{{RowRule::kCheckLeft, 60, kCheckH, 0}};
    const bool joins = c.rule == RowRule::kCheckMiddle || c.rule == RowRule::kCheckRight ||
                       c.rule == RowRule::kValueBeside || c.rule == RowRule::kColorBeside ||
                       c.rule == RowRule::kThirdMiddle || c.rule == RowRule::kThirdRight ||
                       c.rule == RowRule::kHalfRight;
    if (!joins) items.clear();
    items.push_back({c.rule, 60, kEditH, 0});
    const auto rects = PlaceRows(Metrics(c.base), items);
    EXPECT_EQ(rects.back().left, c.left) << c.base << " rule " << static_cast<int>(c.rule);
    EXPECT_EQ(rects.back().width, c.width) << c.base << " rule " << static_cast<int>(c.rule);
  }
}

TEST(EditorRowsTest, RowsStackFourPixelsApartAndPairsClearTheRowAbove) {
  const RowItem items[] = {
      {RowRule::kHeading, 0, 20, 0},         {RowRule::kFullRow, 0, kEditH, 0},
      {RowRule::kCheckLeft, 50, kCheckH, 0}, {RowRule::kValueBeside, 0, kEditH, 0},
      {RowRule::kThirdLeft, 0, kButtonH, 0}, {RowRule::kThirdMiddle, 0, kButtonH, 0},
      {RowRule::kHeading, 0, 20, 4},         {RowRule::kCheckLeft, 50, kCheckH, 0},
      {RowRule::kColorBeside, 0, 0, 0},
  };
  const auto r = PlaceRows(Metrics(240), items);
  EXPECT_EQ(r[0].top, 4);   // the first heading
  EXPECT_EQ(r[1].top, 28);  // 4 under the heading
  // The value beside the check box rises 2 pixels over it; the pair moves down so that
  // the value clears the full row by the gap.
  EXPECT_EQ(r[3].top, r[1].Bottom() + 4);
  EXPECT_EQ(r[2].top, r[3].top + 2);
  EXPECT_EQ(r[4].top, r[3].Bottom() + 4);
  EXPECT_EQ(r[5].top, r[4].top);
  EXPECT_EQ(r[6].top, r[4].Bottom() + 8);  // a heading 4 pixels lower
  EXPECT_EQ(r[8].top, r[7].top);           // a colour box takes its check box's row
  EXPECT_EQ(r[8].height, r[7].height);
  EXPECT_EQ(ClientHeightAfter(r, 100), r[8].Bottom() + 4);
  EXPECT_EQ(ClientHeightAfter(r, 1000), 1000);
  const int widths[] = {30, 72, 41};
  EXPECT_EQ(CommonLabelWidth(widths, 2), 74);
}

// A check box whose caption is wider than its column would run into the control beside
// it: that control goes to a row of its own below (a box across it); one that fits
// stays on the row. (The three buttons of a row stand 3 pixels apart and stay.)
TEST(EditorRowsTest, AControlAWideCaptionWouldRunIntoGoesBelow) {
  struct Case {
    RowRule first, second;
    int firstWidth;
    bool below;
  } cases[] = {
      {RowRule::kCheckLeft, RowRule::kValueBeside, 97, false},  // ends 112, value at 114
      {RowRule::kCheckLeft, RowRule::kValueBeside, 98, true},   // ends 113: 1 pixel apart
      {RowRule::kCheckLeft, RowRule::kColorBeside, 130, true},
      {RowRule::kCheckLeft, RowRule::kCheckMiddle, 71, false},  // middle at 88
      {RowRule::kCheckLeft, RowRule::kCheckMiddle, 80, true},
      {RowRule::kCheckMiddle, RowRule::kCheckRight, 86, false},  // right at 176
      {RowRule::kCheckMiddle, RowRule::kCheckRight, 100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.first) << " then "
                                    << static_cast<int>(c.second) << ", " << c.firstWidth);
    std::vector<RowItem> items{{RowRule::kHeading, 0, 20, 0}};
    if (c.first == RowRule::kCheckMiddle) items.push_back({RowRule::kCheckLeft, 20, kCheckH, 0});
    items.push_back({c.first, c.firstWidth, kCheckH, 0});
    const bool box = c.second == RowRule::kValueBeside || c.second == RowRule::kColorBeside;
    items.push_back({c.second, box ? 0 : 60, kEditH, 0});
    items.push_back({RowRule::kFullRow, 0, kEditH, 0});
    const auto r = PlaceRows(Metrics(240), items);
    const RowRect& a = r[r.size() - 3];
    const RowRect& b = r[r.size() - 2];
    const RowRect& next = r.back();
    if (c.below) {
      EXPECT_GE(b.top, a.Bottom() + kRowGap);
      // A box takes the row (margin 15, width 221); a check box keeps its column.
      EXPECT_EQ(b.left, box ? 15 : c.second == RowRule::kCheckMiddle ? 88 : 176);
      EXPECT_EQ(b.width, box ? 221 : 60);
    } else {
      EXPECT_LT(b.top, a.Bottom());
      EXPECT_GE(b.left, a.left + a.width + kMinColumnGap);
    }
    // Nothing overlaps, and the next row clears both.
    EXPECT_TRUE(b.left >= a.left + a.width || b.top >= a.Bottom());
    EXPECT_GE(next.top, std::max(a.Bottom(), b.Bottom()) + kRowGap);
  }
}

// A seal or element of values in maps.
class FakeTarget : public EditorTarget {
 public:
  std::map<int, double> doubles;
  std::map<int, int> ints, dwords, deltas;
  std::map<int, bool> bools;
  std::vector<std::pair<std::int32_t, std::int32_t>> points{{1000, 2000}, {3000, 4000}};

  double GetDouble(int c) const override { return doubles.count(c) ? doubles.at(c) : 0; }
  void SetDouble(int c, double v) override { doubles[c] = v; }
  int GetInteger(int c) const override { return ints.count(c) ? ints.at(c) : 0; }
  void SetInteger(int c, int v) override { ints[c] = v; }
  bool GetBoolean(int c) const override { return bools.count(c) && bools.at(c); }
  void SetBoolean(int c, bool v) override { bools[c] = v; }
  int GetDWord(int c) const override { return dwords.count(c) ? dwords.at(c) : 0; }
  void SetDWord(int c, int v) override { dwords[c] = v; }
  int GetTextDelta(int c) const override { return deltas.count(c) ? deltas.at(c) : 0; }
  void SetTextDelta(int c, int v) override { deltas[c] = v; }
  bool GetPathPoint(int i, std::int32_t& x, std::int32_t& y) const override {
    if (i < 0 || i >= static_cast<int>(points.size())) return false;
    x = points[i].first;
    y = points[i].second;
    return true;
  }
  void SetPathPoint(int i, std::int32_t x, std::int32_t y) override { points[i] = {x, y}; }
};

TEST(EditorBindingTest, ScaledFieldsShowDividedAndStoreRoundedHalvesToEven) {
  FakeTarget t;
  const Binding tenths{BindKind::kDWord, 85, 10, false};
  t.dwords[85] = 455;
  EXPECT_DOUBLE_EQ(ShownValue(tenths, t), 45.5);
  StoreValue(tenths, t, 30);
  EXPECT_EQ(t.dwords[85], 300);
  StoreValue(tenths, t, 0.25);  // 2.5 tenths
  EXPECT_EQ(t.dwords[85], 2);
  StoreValue(tenths, t, -0.35);
  EXPECT_EQ(t.dwords[85], -4);

  const Binding x{BindKind::kPathX, 0, 1000, false}, y{BindKind::kPathY, 0, 1000, false};
  StoreValue(x, t, 12.0625, 1);
  EXPECT_EQ(t.points[1].first, 12062);
  StoreValue(x, t, 12.1875, 1);
  EXPECT_EQ(t.points[1].first, 12188);
  EXPECT_EQ(t.points[1].second, 4000);  // the other coordinate is kept
  EXPECT_DOUBLE_EQ(ShownValue(y, t, 0), 2.0);
  StoreValue(y, t, 5, 7);  // no such point: nothing written
  EXPECT_EQ(t.points.size(), 2u);

  const Binding offset{BindKind::kCharOffset, 90, 1000, false};
  StoreValue(offset, t, -1.5);
  EXPECT_EQ(t.deltas[90], -1500);
  // Beyond 32 bits the stored value saturates instead of wrapping.
  StoreValue(offset, t, 1e12);
  EXPECT_EQ(t.deltas[90], 2147483647);

  const Binding integer{BindKind::kInteger, 41, 1, false};
  StoreValue(integer, t, 42.5);
  EXPECT_EQ(t.ints[41], 42);
  const Binding length{BindKind::kDouble, 7, 1, false};
  StoreValue(length, t, 12.345);
  EXPECT_DOUBLE_EQ(t.doubles[7], 12.345);
}

TEST(EditorBindingTest, InvertedBoxesAreCheckedWhileTheFlagIsOff) {
  FakeTarget t;
  const Binding inverted{BindKind::kBoolean, 63, 1, true};
  EXPECT_TRUE(ShownCheck(inverted, t));
  StoreCheck(inverted, t, false);
  EXPECT_TRUE(t.bools[63]);
  EXPECT_FALSE(ShownCheck(inverted, t));
  StoreCheck(inverted, t, true);
  EXPECT_FALSE(t.bools[63]);
  const Binding plain{BindKind::kBoolean, 52, 1, false};
  StoreCheck(plain, t, true);
  EXPECT_TRUE(t.bools[52]);
  EXPECT_TRUE(ShownCheck(plain, t));
}

struct KindCase {
  SelectionFacts facts;
  int kind;
};

TEST(EditorLayoutsTest, TheSelectionGivesTheLayoutKind) {
  using namespace geometry;
  const KindCase cases[] = {
      {{false, false, false, 0, 0, -1}, 0},
      {{true, true, false, 0, 0, -1}, 1},
      {{true, false, false, 0, 0, -1}, 2},
      {{true, false, true, ekImage, 0, -1}, 3},
      {{true, false, true, ekStar, 0, -1}, 4},
      {{true, false, true, ekEllipse, 0, -1}, 5},
      {{true, false, true, ekPointedEllipse, 3, -1}, 6},
      {{true, false, true, ekArc, 0, -1}, 7},
      {{true, false, true, ekRuleLines, 0, -1}, 8},
      {{true, false, true, ekArcText, 0, -1}, 9},
      {{true, false, true, ekLineText, 0, -1}, 10},
      {{true, false, true, ekPathText, 0, -1}, 11},
      {{true, false, true, ekLineText, 0, 2}, 12},
      {{true, false, true, ekPath, 0, -1}, 13},
      {{true, false, true, 99, 0, -1}, 0},
  };
  for (const KindCase& c : cases)
    EXPECT_EQ(LayoutKindOf(c.facts), c.kind) << "element kind " << c.facts.elementKind;
}

// Each layout page uses each control once, places it by a rule its class can take, and
// binds every value control to something (the path list and Edit1 excepted).
// A page of every layout, with the second pages and element kinds that change its rows.
std::vector<LayoutQuery> EveryLayoutPage() {
  using namespace geometry;
  return {
      {1, false, 0, true},     {2, false, 0, false},    {3, false, ekImage},
      {4, false, ekStar},      {5, false, ekRoundRect}, {5, true, ekRoundRect},
      {6, false, ekTriangle},  {6, true, ekTriangle},   {5, true, ekPointedEllipse},
      {7, false, ekArc},       {8, false, ekRuleLines}, {9, false, ekArcText},
      {9, true, ekArcText},    {10, false, ekLineText}, {10, true, ekLineText},
      {11, false, ekPathText}, {11, true, ekPathText},  {12, false, ekArcText},
      {13, false, ekPath},
  };
}

TEST(EditorLayoutsTest, EveryPageUsesEachControlOnceWithACaption) {
  for (const LayoutQuery& q : EveryLayoutPage()) {
    const auto rows = LayoutRows(q);
    ASSERT_FALSE(rows.empty()) << q.kind;
    EXPECT_EQ(rows.front().rule, RowRule::kHeading) << q.kind;
    std::set<Ctl> seen;
    for (const EditorRow& row : rows) {
      EXPECT_TRUE(seen.insert(row.control).second)
          << "layout " << q.kind << " page " << q.secondPage << " control "
          << static_cast<int>(row.control);
      EXPECT_GE(row.caption, 1);
      EXPECT_LE(row.caption, 157);
      const CtlClass cls = ClassOf(row.control);
      if (cls == CtlClass::kSpin) {
        EXPECT_NE(row.binding.kind, BindKind::kNone) << q.kind << " " << row.caption;
        EXPECT_NE(row.edit, EditKind::kNone);
      }
      if (cls == CtlClass::kTile) {
        EXPECT_EQ(row.rule, RowRule::kHeading);
      }
    }
  }
}

// A value typed into the property window must stay one that the document reader takes
// back, or the saved document could not be opened again.
TEST(EditorLayoutsTest, TypedPlacesAndLengthsStayWithinWhatADocumentMayHold) {
  using namespace geometry;
  const auto boundOf = [](const EditorRow& row) {
    const int code = row.binding.code;
    if (row.onSeal) return code <= 2 ? sealmodel::kMaxPlaceMm : sealmodel::kMaxLengthMm;
    if (code == static_cast<int>(kGeoOffsetX) || code == static_cast<int>(kGeoOffsetY))
      return sealmodel::kMaxPlaceMm;
    return sealmodel::kMaxLengthMm;
  };
  const auto bounded = [](const EditorRow& row) {
    const int code = row.binding.code;
    if (row.binding.kind != BindKind::kDouble) return false;
    if (row.onSeal) return code >= 1 && code <= 4;
    return code >= static_cast<int>(kGeoSealWidth) && code <= static_cast<int>(kGeoParam13);
  };
  for (const LayoutQuery& q : EveryLayoutPage()) {
    for (const EditorRow& row : LayoutRows(q)) {
      if (!bounded(row)) continue;
      SCOPED_TRACE(testing::Message() << "layout " << q.kind << " page " << q.secondPage
                                      << " caption " << row.caption);
      EXPECT_FALSE(row.minValue == 0 && row.maxValue == 0) << "no limit";
      EXPECT_LE(row.maxValue, boundOf(row));
      EXPECT_GE(row.minValue, -boundOf(row));
    }
  }
}

TEST(EditorLayoutsTest, FilmSealsGetPositionSizeAndTheLockOnly) {
  const auto film = LayoutRows({1, false, 0, true});
  const auto ordinary = LayoutRows({2, false, 0, false});
  EXPECT_EQ(film.size(), 8u);
  EXPECT_EQ(film.back().control, Ctl::kCk1);
  EXPECT_EQ(ordinary.size(), 21u);
  EXPECT_EQ(ordinary.back().control, Ctl::kBtn4);
}

TEST(EditorLayoutsTest, SecondPagesExistForTheirKindsOnly) {
  using namespace geometry;
  EXPECT_TRUE(HasSecondPage(5, ekRoundRect));
  EXPECT_FALSE(HasSecondPage(5, ekEllipse));
  EXPECT_FALSE(HasSecondPage(6, ekRectangle));
  EXPECT_TRUE(HasSecondPage(6, ekPointedEllipse));
  EXPECT_TRUE(HasSecondPage(11, ekPathText));
  EXPECT_FALSE(HasSecondPage(13, ekPath));
  // Asking for a second page that does not exist gives the first.
  EXPECT_EQ(LayoutRows({5, true, ekEllipse}).size(), LayoutRows({5, false, ekEllipse}).size());
  const auto triangle = LayoutRows({6, true, ekTriangle});
  const auto heading = std::find_if(triangle.begin(), triangle.end(),
                                    [](const EditorRow& r) { return r.control == Ctl::kTile6; });
  ASSERT_NE(heading, triangle.end());
  EXPECT_EQ(heading->caption, 70);
}

struct RuleCase {
  int r;
  bool edt3, edt4, edt5, edt8, edt9;
  int lineWidthCaption;
  int edt3Code;
};

// Layout 8's enables, vEdt7's caption and vEdt3's value by rule layout.
TEST(EditorLayoutsTest, RuleLayoutsGiveTheirEnablesAndCaptions) {
  const RuleCase cases[] = {
      {0, true, true, false, false, false, 41, 11}, {1, true, false, false, false, false, 97, 7},
      {2, true, false, false, false, true, 97, 7},  {3, false, true, true, false, false, 97, 7},
      {4, false, true, true, false, true, 97, 7},   {5, false, true, true, true, true, 97, 7},
      {6, false, true, false, false, false, 98, 7},
  };
  const auto rows = LayoutRows({8, false, geometry::ekRuleLines});
  const auto row = [&](Ctl c) {
    return *std::find_if(rows.begin(), rows.end(),
                         [c](const EditorRow& r) { return r.control == c; });
  };
  for (const RuleCase& c : cases) {
    ValueState s;
    s.ruleLayout = c.r;
    EXPECT_EQ(RowEnabled(row(Ctl::kEdt3).enable, s), c.edt3) << c.r;
    EXPECT_EQ(RowEnabled(row(Ctl::kEdt4).enable, s), c.edt4) << c.r;
    EXPECT_EQ(RowEnabled(row(Ctl::kEdt5).enable, s), c.edt5) << c.r;
    EXPECT_EQ(RowEnabled(row(Ctl::kEdt6).enable, s), c.edt5) << c.r;
    EXPECT_EQ(RowEnabled(row(Ctl::kEdt8).enable, s), c.edt8) << c.r;
    EXPECT_EQ(RowEnabled(row(Ctl::kEdt9).enable, s), c.edt9) << c.r;
    EXPECT_EQ(RowCaption(row(Ctl::kEdt7), s), c.lineWidthCaption) << c.r;
    EXPECT_EQ(RowBinding(row(Ctl::kEdt3), 8, s).code, c.edt3Code) << c.r;
  }
}

TEST(EditorLayoutsTest, UnitsFollowTheRowAndTheValueType) {
  const auto rows = LayoutRows({9, false, geometry::ekArcText});
  std::map<Ctl, UnitKind> units;
  for (const EditorRow& r : rows) units[r.control] = RowUnit(r);
  EXPECT_EQ(units[Ctl::kEdt1], UnitKind::kMillimetre);
  EXPECT_EQ(units[Ctl::kEdt7], UnitKind::kDegree);
  EXPECT_EQ(units[Ctl::kEdt9], UnitKind::kNone);  // beside a check box
  const auto seal = LayoutRows({2, false, 0, false});
  for (const EditorRow& r : seal) {
    if (r.control != Ctl::kEdt5) continue;
    EXPECT_EQ(RowUnit(r), UnitKind::kIntegerRange);
  }
  ValueState outline;
  outline.code69 = true;
  for (const EditorRow& r : rows) {
    if (r.control != Ctl::kEdt9) continue;
    EXPECT_EQ(RowCaption(r, outline), 37);
    EXPECT_EQ(RowCaption(r, ValueState{}), 126);
  }
}

}  // namespace
}  // namespace tessaroxa::designer
