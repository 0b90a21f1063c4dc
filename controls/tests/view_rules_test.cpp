// The thumbnail views' rename rule, the matching of a folder listing with the tiles,
// and the click selection, over plain values.
#include <gtest/gtest.h>

#include "controls/view_rules.h"

namespace tessaroxa::controls {
namespace {

// One rename attempt. `typed` is the user's raw text and `fileView` picks the picture-tile rules.
// `name` is expected to be non-empty only for a Rename verdict, and `refusal` stays None unless
// the verdict is Refused.
struct RenameCase {
  const wchar_t* oldName;
  std::wstring typed;
  bool fileView;
  TRenameVerdict verdict;
  const wchar_t* name;
  TRenameRefusal refusal = TRenameRefusal::None;
};

// Every case shares `others` and a 20-character limit. "Taken" is refused because, once it gets
// the ".png" extension, it matches "taken.png" without regard to case. A typed extension such as
// ".jpg" is replaced by the old one. A result equal to the old name in any case is Unchanged.
TEST(RenameTargetTest, KeepsTheTypeOfAPictureAndRefusesWhatNoFileNameHolds) {
  const std::vector<std::wstring> others = {L"taken.png", L"Sub"};
  // The limit counts the kept extension: 16 x's plus ".png" make exactly 20 and pass, while 17
  // make 21 and are refused as TooLong.
  constexpr std::size_t kLongest = 20;
  constexpr auto kBad = TRenameRefusal::BadName;
  constexpr auto kDevice = TRenameRefusal::DeviceName;
  constexpr auto kLong = TRenameRefusal::TooLong;
  constexpr auto kTaken = TRenameRefusal::Taken;
  const RenameCase cases[] = {
      {L"a.png", L"b", true, TRenameVerdict::Rename, L"b.png"},
      {L"a.png", L"b.jpg", true, TRenameVerdict::Rename, L"b.png"},
      {L"a.png", L"b.PNG", true, TRenameVerdict::Rename, L"b.png"},
      {L"a.png", L"b.png", true, TRenameVerdict::Rename, L"b.png"},
      {L"a.png", L"my.photo", true, TRenameVerdict::Rename, L"my.png"},
      {L"a.png", L"A.PNG", true, TRenameVerdict::Unchanged, L""},
      {L"a.png", L"A", true, TRenameVerdict::Unchanged, L""},
      {L"a.png", L"a.png", true, TRenameVerdict::Unchanged, L""},
      // Folders keep what was typed: a dotted name is no extension.
      {L"2011", L"2011.10", false, TRenameVerdict::Rename, L"2011.10"},
      {L"Old", L"OLD", false, TRenameVerdict::Unchanged, L""},
      // Names that merely start like a device are names.
      {L"Old", L"CONTRACT", false, TRenameVerdict::Rename, L"CONTRACT"},
      {L"Old", L"COM10", false, TRenameVerdict::Rename, L"COM10"},
      {L"a.png", L"lpt0", true, TRenameVerdict::Rename, L"lpt0.png"},
      // The longest name the folder has room for, extension included.
      {L"a.png", std::wstring(16, L'x'), true, TRenameVerdict::Rename, L"xxxxxxxxxxxxxxxx.png"},
      {L"Old", std::wstring(20, L'x'), false, TRenameVerdict::Rename, L"xxxxxxxxxxxxxxxxxxxx"},
      // Refusals: the tile keeps its caption, nothing reaches the shell, and the reason
      // goes with it.
      {L"a.png", L"", true, TRenameVerdict::Refused, L"", kBad},
      {L"a.png", L".png", true, TRenameVerdict::Refused, L"", kBad},
      {L"a.png", L"..\\b", true, TRenameVerdict::Refused, L"", kBad},
      {L"a.png", L"c:b", true, TRenameVerdict::Refused, L"", kBad},
      {L"a.png", L"x/y", true, TRenameVerdict::Refused, L"", kBad},
      {L"a.png", L"q?", true, TRenameVerdict::Refused, L"", kBad},
      {L"a.png", L"tab\there", true, TRenameVerdict::Refused, L"", kBad},
      {L"a.png", L"Taken", true, TRenameVerdict::Refused, L"", kTaken},
      {L"Old", L"", false, TRenameVerdict::Refused, L"", kBad},
      {L"Old", L"..", false, TRenameVerdict::Refused, L"", kBad},
      {L"Old", L"sub", false, TRenameVerdict::Refused, L"", kTaken},
      {L"Old", L"New.", false, TRenameVerdict::Refused, L"", kBad},
      {L"Old", L"New ", false, TRenameVerdict::Refused, L"", kBad},
      {L"Old", L"CON", false, TRenameVerdict::Refused, L"", kDevice},
      {L"Old", L"nul.txt", false, TRenameVerdict::Refused, L"", kDevice},
      {L"Old", L"Com1", false, TRenameVerdict::Refused, L"", kDevice},
      {L"Old", L"LPT9 .x", false, TRenameVerdict::Refused, L"", kDevice},
      {L"Old", L"conout$", false, TRenameVerdict::Refused, L"", kDevice},
      {L"a.png", L"aux", true, TRenameVerdict::Refused, L"", kDevice},
      {L"a.png", L"PRN.jpg", true, TRenameVerdict::Refused, L"", kDevice},
      {L"a.png", std::wstring(17, L'x'), true, TRenameVerdict::Refused, L"", kLong},
      {L"Old", std::wstring(21, L'x'), false, TRenameVerdict::Refused, L"", kLong},
      {L"Old", std::wstring(300, L'x'), false, TRenameVerdict::Refused, L"", kLong},
  };
  // The streamed old and typed names identify which case failed.
  for (const RenameCase& c : cases) {
    const TRenameResult result = RenameTarget(c.oldName, c.typed, c.fileView, others, kLongest);
    EXPECT_EQ(result.verdict, c.verdict) << c.oldName << " -> " << c.typed;
    EXPECT_EQ(result.name, c.name) << c.oldName << " -> " << c.typed;
    EXPECT_EQ(result.refusal, c.refusal) << c.oldName << " -> " << c.typed;
  }
}

// Expected plan for matching `tiles` against a fresh listing. `remove` holds tile indexes in the
// order the plan lists them, `add` holds entry indexes, and -1 means no rename.
struct CompareCase {
  const char* what;
  std::vector<TViewEntry> tiles;
  std::vector<TViewEntry> entries;
  std::vector<int> remove;
  std::vector<int> add;
  int renameTile;
  int renameEntry;
  std::vector<int> reload;
};

// Names match without regard to case or order ("B" pairs with "b"). One unmatched tile with
// exactly one unmatched entry becomes a rename rather than a removal and an addition. With two new
// entries against one lost tile, the lost tile is removed and both entries are added. Any time
// difference, even 1, puts the tile in the reload list.
TEST(CompareEntriesTest, ResolvesEveryKindOfChangeInOnePass) {
  // One shared time, so only the differences between cases matter.
  const std::int64_t t = 132000000000000000;
  const CompareCase cases[] = {
      {"nothing changed", {{L"a", t}, {L"b", t}}, {{L"B", t}, {L"a", t}}, {}, {}, -1, -1, {}},
      {"added", {{L"a", t}}, {{L"a", t}, {L"b", t}, {L"c", t}}, {}, {1, 2}, -1, -1, {}},
      {"removed", {{L"a", t}, {L"b", t}, {L"c", t}}, {{L"b", t}}, {2, 0}, {}, -1, -1, {}},
      {"one renamed", {{L"a", t}, {L"b", t}}, {{L"a", t}, {L"z", t}}, {}, {}, 1, 1, {}},
      // The new file's own time differs: its tile takes the name and is reloaded.
      {"one deleted, one added",
       {{L"a", t}, {L"b", t}},
       {{L"a", t}, {L"new", t + 5}},
       {},
       {},
       1,
       1,
       {1}},
      {"two added, one removed",
       {{L"a", t}, {L"b", t}},
       {{L"b", t}, {L"c", t}, {L"d", t}},
       {0},
       {1, 2},
       -1,
       -1,
       {}},
      // Differences below a second count: times are compared whole.
      {"several changed",
       {{L"a", t}, {L"b", t}, {L"c", t}},
       {{L"a", t + 1}, {L"b", t}, {L"c", t + 10000000}},
       {},
       {},
       -1,
       -1,
       {0, 2}},
      {"folder emptied", {{L"a", t}}, {}, {0}, {}, -1, -1, {}},
      {"first fill", {}, {{L"a", 0}, {L"b", 0}}, {}, {0, 1}, -1, -1, {}},
  };
  // Every field of the plan is checked for each case, labelled by `what`.
  for (const CompareCase& c : cases) {
    const TRefreshPlan plan = CompareEntries(c.tiles, c.entries);
    EXPECT_EQ(plan.removeTiles, c.remove) << c.what;
    EXPECT_EQ(plan.addEntries, c.add) << c.what;
    EXPECT_EQ(plan.renameTile, c.renameTile) << c.what;
    EXPECT_EQ(plan.renameEntry, c.renameEntry) << c.what;
    EXPECT_EQ(plan.reloadTiles, c.reload) << c.what;
  }
}

// 'x' marks a checked tile and any other character an unchecked one: "x.x.." gives {true, false,
// true, false, false}.
std::vector<bool> Checks(const char* pattern) {
  std::vector<bool> result;
  for (const char* p = pattern; *p; ++p) result.push_back(*p == 'x');
  return result;
}

// One click on a row of tiles. `before` and `after` are Checks patterns, and an anchor of -1 means
// none.
struct ClickCase {
  const char* before;
  int anchor;
  int clicked;
  bool shift;
  bool ctrl;
  const char* after;
  int anchorAfter;
};

// A plain click keeps only the clicked tile and moves the anchor to it. A Shift click checks the
// whole span between anchor and click in either direction and leaves the anchor where it was.
// Without an anchor, the clicked tile becomes both the span and the new anchor.
TEST(ClickSelectionTest, PlainCtrlAndShiftClicks) {
  // The tile's own step (CheckedAfterClick) is applied first, as a tile does.
  const ClickCase cases[] = {
      {"x.x..", -1, 3, false, false, "...x.", 3},
      {"x.x..", 0, 2, false, true, "x....", 0},  // Ctrl toggles the clicked tile only
      {"x....", 0, 3, false, true, "x..x.", 0},
      {"x....", 0, 3, true, false, "xxxx.", 0},
      {"....x", 4, 1, true, false, ".xxxx", 4},
      {".....", -1, 2, true, false, "..x..", 2},  // no anchor: the clicked tile is one
      {"x....", 0, 4, true, true, "xxxxx", 0},
  };
  // Each case starts from its own copy of the pattern and anchor.
  for (const ClickCase& c : cases) {
    std::vector<bool> checked = Checks(c.before);
    int anchor = c.anchor;
    const size_t clicked = static_cast<size_t>(c.clicked);
    // The clicked tile's own toggle runs first with its third argument false, so ApplyTileClick
    // sees the state a tile would leave.
    checked[clicked] = CheckedAfterClick(checked[clicked], c.ctrl, false);
    ApplyTileClick(checked, anchor, c.clicked, c.shift, c.ctrl);
    EXPECT_EQ(checked, Checks(c.after)) << c.before << " click " << c.clicked;
    EXPECT_EQ(anchor, c.anchorAfter) << c.before << " click " << c.clicked;
  }
}

// A span from 10 to 580 checks both ends and nothing outside them, well beyond the first few
// tiles.
TEST(ClickSelectionTest, ShiftRangesReachBeyondTheFirstTilesAndTheBackgroundClears) {
  std::vector<bool> checked(600, false);
  int anchor = 10;
  ApplyTileClick(checked, anchor, 580, true, false);
  EXPECT_FALSE(checked[9]);
  EXPECT_TRUE(checked[10]);
  EXPECT_TRUE(checked[300]);
  EXPECT_TRUE(checked[580]);
  EXPECT_FALSE(checked[581]);
  // The background click unchecks all 600 tiles and drops the anchor to -1.
  ApplyBackgroundClick(checked, anchor);
  EXPECT_EQ(anchor, -1);
  EXPECT_EQ(std::count(checked.begin(), checked.end(), true), 0);
}

// IsCaptionClick holds only for (true, true, false, false), and flipping any one argument makes it
// false. With its third argument true, CheckedAfterClick leaves the tile unchecked whether Ctrl is
// held or not.
TEST(ClickSelectionTest, CaptionClicksAndSelfSizingTiles) {
  EXPECT_TRUE(IsCaptionClick(true, true, false, false));
  EXPECT_FALSE(IsCaptionClick(false, true, false, false));
  EXPECT_FALSE(IsCaptionClick(true, false, false, false));
  EXPECT_FALSE(IsCaptionClick(true, true, true, false));
  EXPECT_FALSE(IsCaptionClick(true, true, false, true));
  EXPECT_FALSE(CheckedAfterClick(false, false, true));
  EXPECT_FALSE(CheckedAfterClick(false, true, true));
}

}  // namespace
}  // namespace tessaroxa::controls
