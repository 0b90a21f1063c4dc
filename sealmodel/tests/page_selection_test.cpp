/*
 * Checks the selection, grouping, alignment, ordering and pending-change rules of a seal page
 * through free functions fed with hand-built seal facts and numbers, so each expectation is a
 * worked example of one rule; no window or page object takes part.
 */
#include "sealmodel/page_selection.h"

#include <gtest/gtest.h>

#include "sealmodel/pending_changes.h"

namespace tessaroxa::sealmodel {
namespace {

// Field order is group, visible, locked, bounds; seals default to visible and unlocked.
SealFacts Seal(int group, PixelRect bounds, bool visible = true, bool locked = false) {
  return {group, visible, locked, bounds};
}

TEST(PageSelectionTest, APressSelectsTheWholeGroup) {
  const std::vector<SealFacts> seals = {
      Seal(0, {0, 0, 10, 10}), Seal(3, {20, 0, 30, 10}), Seal(3, {40, 0, 50, 10}),
      Seal(3, {60, 0, 70, 10}, false), Seal(5, {80, 0, 90, 10}), Seal(5, {0, 20, 10, 30}, false)};
  // The pressed seal comes first, then the other visible members of group 3.
  GroupPick pick = PickWithGroup(2, seals);
  EXPECT_EQ(pick.seals, (std::vector<std::size_t>{2, 1}));  // the hidden member stays out
  EXPECT_FALSE(pick.dissolve);
  pick = PickWithGroup(0, seals);
  EXPECT_EQ(pick.seals, (std::vector<std::size_t>{0}));
  EXPECT_FALSE(pick.dissolve);
  // Its only other member is hidden (deleted): the group dissolves.
  pick = PickWithGroup(4, seals);
  EXPECT_EQ(pick.seals, (std::vector<std::size_t>{4}));
  EXPECT_TRUE(pick.dissolve);
}

TEST(PageSelectionTest, ARubberBandTakesOnlyWholeGroups) {
  const std::vector<SealFacts> seals = {
      Seal(0, {10, 10, 20, 20}),        Seal(0, {10, 10, 120, 20}),  // sticks out
      Seal(7, {30, 30, 40, 40}),        Seal(7, {150, 30, 160, 40}),  // group half inside
      Seal(8, {50, 50, 60, 60}),        Seal(8, {60, 60, 70, 70}),    // group wholly inside
      Seal(0, {80, 80, 90, 90}, false), Seal(0, {80, 10, 90, 20}, true, true)};
  // Seal 1 reaches x 120, group 7 lies half outside, seal 6 is hidden and seal 7 locked, so only
  // seal 0 and group 8 are taken.
  EXPECT_EQ(SealsInBand({0, 0, 100, 100}, seals), (std::vector<std::size_t>{0, 4, 5}));
  // One past the highest group in use, 8 + 1; an empty list gives 1.
  EXPECT_EQ(NextGroupId(seals), 9);
  EXPECT_EQ(NextGroupId({}), 1);
}

TEST(PageSelectionTest, GroupingFlags) {
  const struct {
    const char* name;
    std::vector<int> ids;
    GroupFlags flags;
  } cases[] = {
      {"one seal", {4}, {false, false}},
      {"two loose seals", {0, 0}, {true, false}},
      {"one group", {4, 4, 4}, {false, true}},
      {"a group and a loose seal", {4, 0}, {true, true}},
      {"a loose seal first", {0, 4, 4}, {true, true}},
      {"two groups", {4, 6}, {true, true}},
  };
  // The cases expect the first flag when the ids span more than one group or loose seal, and the
  // second when several seals include a nonzero id.
  for (const auto& c : cases) EXPECT_EQ(GroupFlagsOf(c.ids), c.flags) << c.name;
}

TEST(PageSelectionTest, WhatADeleteTakes) {
  const struct {
    const char* name;
    std::size_t selected;
    bool seal, element;
    int active;
    DeleteTarget target;
  } cases[] = {
      {"two seals", 2, false, false, 0, DeleteTarget::Seals},
      {"seal without current element", 1, true, false, 3, DeleteTarget::Seals},
      {"its only active element", 1, true, true, 1, DeleteTarget::Seals},
      {"one of two active elements", 1, true, true, 2, DeleteTarget::CurrentElement},
      {"nothing selected", 0, false, false, 0, DeleteTarget::Nothing},
  };
  // In these cases, one selected seal with a current element among more than one active element
  // deletes that element.
  for (const auto& c : cases)
    EXPECT_EQ(DeleteTargetOf(c.selected, c.seal, c.element, c.active), c.target) << c.name;
}

TEST(PageSelectionTest, Alignment) {
  const OffsetMm at{3, 4};
  // A 10 x 6 element in a 30 x 20 seal.
  const struct {
    int kind;
    OffsetMm offset;
  } cases[] = {{0, {0, 0}}, {1, {-9, 4}},  {2, {9, 4}}, {3, {3, -6}},
               {4, {3, 6}}, {5, {0, 4}},   {6, {3, 0}}};
  // Kinds 1 to 4 move to half the free space less 1 mm, (30 - 10) / 2 - 1 = 9 and (20 - 6) / 2 - 1
  // = 6, keeping the other coordinate; kinds 5 and 6 centre one axis.
  for (const auto& c : cases) EXPECT_EQ(AlignedElementOffset(c.kind, 30, 20, 10, 6, at), c.offset) << c.kind;

  PageMm page;
  page.margins[0] = 5;
  page.margins[1] = 7;
  page.margins[2] = 9;
  page.margins[3] = 11;
  const struct {
    int kind;
    bool left;
    double value;
  } edges[] = {{7, true, 5.5}, {8, true, 210 - 9 - 30 - 0.5}, {9, false, 7.5}, {10, false, 297 - 11 - 20 - 0.5}};
  // Edges sit 0.5 mm inside the margins of the 210 x 297 mm page: kind 8 gives 170.5 and kind 10
  // gives 246.5.
  for (const auto& e : edges) {
    const SealAlignment a = AlignedSealEdge(e.kind, page, 30, 20);
    EXPECT_EQ(a.left, e.left) << e.kind;
    EXPECT_DOUBLE_EQ(a.value, e.value) << e.kind;
  }
}

TEST(PageSelectionTest, StackingOrder) {
  // With the seal at index 2 of 6, the four kinds move it one up, one down, to the last and to the
  // first.
  EXPECT_EQ(OrderTargetIndex(0, 2, 6), 3);
  EXPECT_EQ(OrderTargetIndex(1, 2, 6), 1);
  EXPECT_EQ(OrderTargetIndex(2, 2, 6), 5);
  EXPECT_EQ(OrderTargetIndex(3, 2, 6), 0);
  // Children: grip, seal, seal, frame, seal.
  const std::vector<bool> children = {false, true, true, false, true};
  // Grip and frame children are skipped; an index past the last seal gives the child count, 5.
  EXPECT_EQ(ChildPositionOfSealIndex(children, 0), 1u);
  EXPECT_EQ(ChildPositionOfSealIndex(children, 2), 4u);
  EXPECT_EQ(ChildPositionOfSealIndex(children, 3), 5u);  // past the last seal
  // Minimum x and minimum y are taken separately, here from different points.
  EXPECT_EQ(SelectionOriginOf({{5, 9}, {3, 12}, {8, 2}}), (OffsetMm{3, 2}));
  EXPECT_EQ(SelectionOriginOf({}), (OffsetMm{0, 0}));
}

TEST(PendingChangesTest, TheCounterTable) {
  // Each take lowers the counter by one down to zero and is true once it stands at zero.
  int counter = 2;
  EXPECT_FALSE(TakePendingChange(counter));
  EXPECT_TRUE(TakePendingChange(counter));
  EXPECT_TRUE(TakePendingChange(counter));  // never below 0
  EXPECT_EQ(counter, 0);

  const struct {
    const char* name;
    SelfSelectFacts facts;
    int raise;
  } presses[] = {
      {"selected, nothing changes", {true, true, true, false, false, false, true}, 0},
      {"not selected yet", {false, false, false, false, false, false, false}, 1},
      {"first element", {false, true, false, false, false, false, true}, 1},
      {"first text while editing", {false, true, false, true, true, false, true}, 2},
      {"another element", {true, true, false, false, false, false, true}, 1},
      {"shape after a text with a character", {true, true, false, true, false, true, true}, 2},
      {"text after a text", {true, true, false, true, true, true, false}, 3},
  };
  for (const auto& p : presses) EXPECT_EQ(PendingForSelfSelect(p.facts), p.raise) << p.name;

  EXPECT_EQ(PendingForDeselectOther(false, false), 1);
  EXPECT_EQ(PendingForDeselectOther(true, false), 2);
  EXPECT_EQ(PendingForDeselectOther(true, true), 3);
  EXPECT_EQ(PendingForHide(false, false, false), 0);
  EXPECT_EQ(PendingForHide(true, true, false), 2);
  EXPECT_EQ(PendingForHide(true, true, true), 3);

  // The value a deselect-all leaves is cleared and reports true; 100 is kept and reports false.
  counter = kPendingAfterDeselectAll;
  EXPECT_TRUE(SettleAfterRebuild(counter));
  EXPECT_EQ(counter, 0);
  counter = 100;
  EXPECT_FALSE(SettleAfterRebuild(counter));
  EXPECT_EQ(counter, 100);
}

}  // namespace
}  // namespace tessaroxa::sealmodel
