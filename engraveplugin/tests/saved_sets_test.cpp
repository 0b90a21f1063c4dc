/*
 * Tests for saved-set entries of the form "{name} %f1%…%f16%": building one from a SavedSet,
 * parsing it back, and refusing names or fields that cannot be read back. They also cover the
 * display line and tips built with SetLabels, choosing a new key, and the plan of steps that
 * applies a set to the dialog. The 16 fields are Frame, Mode, X, Y, Speed, Margin, Rotation,
 * Style, Step and Power, then six flags.
 */
#include "engraveplugin/saved_sets.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tessaroxa::engraveplugin {
namespace {

// Each number is written with the decimal count held beside it, so 0 with 4 decimals gives
// "0.0000" and Step 2 with none gives "2"; the final 1 is the frame-line flag.
const wchar_t kMySet[] = L"{My set} %1%0%0.0000%0.0000%320.00%0.0000%0%0%2%75%0%0%0%0%0%1%";

// Numbers are {value, decimals} pairs, and the decimals decide the written text.
SavedSet MySet() {
  SavedSet set;
  set.Name = L"My set";
  set.Frame = 1;
  set.OriginX = {0.0, 4};
  set.OriginY = {0.0, 4};
  set.Speed = {320.0, 2};
  set.Margin = {0.0, 4};
  set.Step = {2, 0};
  set.Power = {75, 0};
  set.Flags[kFlagKeepFrameLine] = true;
  return set;
}

SetLabels Labels() {
  SetLabels l;
  l.Frame = L"Frame:";
  l.Mode = L"Mode:";
  l.OriginX = {L"X:", L"mm"};
  l.OriginY = {L"Y:", L"mm"};
  l.Speed = {L"Speed:", L"mm/s"};
  l.Margin = {L"Margin:", L"mm"};
  l.Step = {L"Step:", L""};
  l.Power = {L"Power:", L"%"};
  l.Rotation = L"Rotate:";
  l.Rotations = {L"0", L"90", L"270", L"180"};
  l.Style = L"Style:";
  l.Styles = {L"Engrave", L"Cut"};
  l.Flags = {L"Mirror", L"Negative", L"One way", L"Swap", L"No return", L"Frame line"};
  return l;
}

TEST(SavedSetsTest, EntryOfTheBoxesAsTheyShowThem) {
  EXPECT_EQ(BuildSavedSetEntry(MySet()), std::wstring(kMySet));
}

// A name with non-ASCII characters and a space, the highest accepted mode (8), rotation 3, style 2
// and every flag ticked must survive a build, parse and build cycle unchanged.
TEST(SavedSetsTest, EntriesReadBackAsTheyWereBuilt) {
  SavedSet set = MySet();
  set.Name = L"雕刻 印章";
  set.Mode = 8;
  set.OriginX = {-12.5, 4};
  set.Rotation = 3;
  set.Style = 2;
  std::fill(set.Flags.begin(), set.Flags.end(), true);
  const auto entry = BuildSavedSetEntry(set);
  ASSERT_TRUE(entry);
  const auto read = ParseSavedSetEntry(*entry);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Name, set.Name);
  EXPECT_EQ(BuildSavedSetEntry(*read), entry);
}

// A comma is read as the decimal point, and the decimal count is taken from the text, so "320,00"
// shows as "320.00".
TEST(SavedSetsTest, NumbersWrittenWithACommaAreRead) {
  const auto set =
      ParseSavedSetEntry(L"{Komma} %1%0%1,5000%0,0000%320,00%0,2500%0%0%2%75%0%0%0%0%0%1%");
  ASSERT_TRUE(set);
  EXPECT_EQ(set->OriginX.Value, 1.5);
  EXPECT_EQ(set->Margin.Value, 0.25);
  EXPECT_EQ(set->Speed.Text(), L"320.00");
}

TEST(SavedSetsTest, NamesThatWouldCutTheLineAreRefused) {
  // An empty name, or one holding '%', '}' or a line break, would break the entry's layout; an
  // opening brace is accepted.
  for (const wchar_t* name : {L"", L"50%", L"a}b", L"two\nlines"}) {
    SavedSet set = MySet();
    set.Name = name;
    EXPECT_FALSE(BuildSavedSetEntry(set)) << name;
  }
  EXPECT_TRUE(StorableSetName(L"{ok"));
  // Numbers without decimals and a short name: too short to be read back, not written.
  SavedSet bare;
  bare.Name = L"n";
  EXPECT_FALSE(BuildSavedSetEntry(bare));
}

// Besides the length rule, an entry is refused for 15 fields instead of 16, for frame 8, mode 9,
// rotation 4 or style 3, and for a speed or flag that is not a finite number.
TEST(SavedSetsTest, UnreadableEntriesAreNotSets) {
  const wchar_t* refused[] = {
      L"{x} %1%",  // 40 characters or fewer
      L"{no fields at all but a long enough name for the rule}",
      L"{fifteen} %1%0%0.0000%0.0000%320.00%0.0000%0%0%2%75%0%0%0%0%0%",
      L"{frame 8} %8%0%0.0000%0.0000%320.00%0.0000%0%0%2%75%0%0%0%0%0%1%",
      L"{mode 9} %1%9%0.0000%0.0000%320.00%0.0000%0%0%2%75%0%0%0%0%0%1%",
      L"{turn 4} %1%0%0.0000%0.0000%320.00%0.0000%4%0%2%75%0%0%0%0%0%1%",
      L"{style 3} %1%0%0.0000%0.0000%320.00%0.0000%0%3%2%75%0%0%0%0%0%1%",
      L"{speed} %1%0%0.0000%0.0000%fast%0.0000%0%0%2%75%0%0%0%0%0%1%",
      L"{flag} %1%0%0.0000%0.0000%320.00%0.0000%0%0%2%75%0%x%0%0%0%1%",
      L"{inf} %1%0%0.0000%0.0000%inf%0.0000%0%0%2%75%0%0%0%0%0%1%",
  };
  for (const wchar_t* entry : refused) EXPECT_FALSE(ParseSavedSetEntry(entry)) << entry;
  // A flag above 0 is ticked.
  const auto set =
      ParseSavedSetEntry(L"{flags} %1%0%0.0000%0.0000%320.00%0.0000%0%0%2%75%7%0%0%0%0%1%");
  ASSERT_TRUE(set);
  EXPECT_TRUE(set->Flags[kFlagMirror]);
}

// Display lists the name, the ten named fields and then only the ticked flags. Fields is the entry
// after the name and its first '%'. The tips are 12: the braced name, ten fields and one ticked
// flag.
TEST(SavedSetsTest, DisplayAndTipsTexts) {
  const auto item = SavedSetListItem(L"4", kMySet, Labels());
  ASSERT_TRUE(item);
  EXPECT_EQ(item->Key, L"4");
  EXPECT_EQ(item->Display,
            L"{My set} Frame:Rectangle Mode:TopLeft X:0.0000mm Y:0.0000mm Speed:320.00mm/s "
            L"Margin:0.0000mm Rotate:0 Style:Engrave Step:2 Power:75% Frame line");
  EXPECT_EQ(item->Fields, std::wstring(kMySet).substr(10));
  const std::vector<std::wstring> tips = SavedSetTips(kMySet, Labels());
  ASSERT_EQ(tips.size(), 12u);
  EXPECT_EQ(tips[0], L"{My set}");
  EXPECT_EQ(tips[2], L"Mode:TopLeft");
  EXPECT_EQ(tips[11], L"Frame line");

  // A style the dialog's box does not hold at the moment: not listed.
  SetLabels raster_only = Labels();
  raster_only.Styles.resize(1);
  SavedSet cut = MySet();
  cut.Style = 1;
  EXPECT_FALSE(SavedSetListItem(L"0", *BuildSavedSetEntry(cut), raster_only));
}

// The key is the lowest non-negative number not already used, in any order. "00" and "x" do not
// take the key "0".
TEST(SavedSetsTest, NewKeyIsTheFirstFreeNumber) {
  EXPECT_EQ(NewSavedSetKey({}), L"0");
  EXPECT_EQ(NewSavedSetKey({L"0", L"1", L"3"}), L"2");
  EXPECT_EQ(NewSavedSetKey({L"1", L"x", L"00"}), L"0");
  EXPECT_EQ(NewSavedSetKey({L"2", L"0", L"1"}), L"3");
}

// The plan has 19 steps. Style comes first and only once, before the fields that depend on it.
// Speed keeps its two decimals, and the six flags end at step 15, followed by the frame and
// rotation change steps.
TEST(SavedSetsTest, ApplyingSetsTheStyleFirst) {
  SavedSet set = MySet();
  set.Style = 1;
  set.Speed = {20.32, 2};
  const std::vector<SetApplyStep> plan = SavedSetApplyPlan(set);
  ASSERT_EQ(plan.size(), 19u);
  EXPECT_EQ(plan[0].Target, SetTarget::kStyle);
  EXPECT_EQ(plan[0].Index, 1);
  const auto speed = std::find_if(plan.begin(), plan.end(), [](const SetApplyStep& s) {
    return s.Target == SetTarget::kSpeed;
  });
  ASSERT_NE(speed, plan.end());
  EXPECT_EQ(speed->Number.Text(), L"20.32");
  EXPECT_EQ(std::count_if(plan.begin(), plan.end(),
                          [](const SetApplyStep& s) { return s.Target == SetTarget::kStyle; }),
            1);
  EXPECT_EQ(plan[15].Target, SetTarget::kFlag);
  EXPECT_EQ(plan[15].Index, kFlagKeepFrameLine);
  EXPECT_TRUE(plan[15].Checked);
  EXPECT_EQ(plan[16].Target, SetTarget::kFrameChanged);
  EXPECT_EQ(plan[18].Target, SetTarget::kRotationChanged);
}

}  // namespace
}  // namespace tessaroxa::engraveplugin
