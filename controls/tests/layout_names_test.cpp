// Free names over a fake folder, and where labelled controls and their labels go.
#include <gtest/gtest.h>

#include <set>

#include "controls/label_layout.h"
#include "controls/select_box_items.h"
#include "controls/unique_names.h"

namespace tessaroxa::controls {
namespace {

// Builds the existence check that the name functions take. The set is captured by value, so the
// lambda stays valid after each call's braced list is gone. A path counts as present only on an
// exact match, folder prefix included.
TExistsTest In(std::set<std::wstring> present) {
  return [present](const std::wstring& path) { return present.count(path) != 0; };
}

TEST(UniqueNameTest, FirstFreeNumberWithoutAndWithASeparator) {
  EXPECT_EQ(UniqueFileName(L"D\\", L"a", L".png", In({})), L"a.png");
  // With a.png and a1.png taken, the number goes straight after the base name with no separator,
  // so the result is a2.png.
  EXPECT_EQ(UniqueFileName(L"D\\", L"a", L".png", In({L"D\\a.png", L"D\\a1.png"})), L"a2.png");
  // Numbers are not skipped past a gap.
  EXPECT_EQ(UniqueFileName(L"D\\", L"a", L".png", In({L"D\\a.png", L"D\\a2.png"})), L"a1.png");
  EXPECT_EQ(UniqueDirName(L"D\\", L"New", In({})), L"New");
  // Folder names put a space before the number, so a taken "New" yields "New 1".
  EXPECT_EQ(UniqueDirName(L"D\\", L"New", In({L"D\\New"})), L"New 1");
  EXPECT_EQ(UniqueDirName(L"D\\", L"New", In({L"D\\New", L"D\\New 1"})), L"New 2");
}

TEST(ExtensionFilterTest, AnEmptyListKeepsNoFiles) {
  // An empty list maps to kNone, not to kAll.
  EXPECT_EQ(ExtensionFilterOf({}), TExtensionFilter::kNone);
  EXPECT_EQ(ExtensionFilterOf({L"*.*"}), TExtensionFilter::kAll);
  // A real extension beside "*.*" gives kByList, so the wildcard means every file only when it
  // stands alone.
  EXPECT_EQ(ExtensionFilterOf({L".png", L"*.*"}), TExtensionFilter::kByList);
}

TEST(LabelLayoutTest, ShowAtCountsTheLabelsExtent) {
  // Label 40 wide, LabelWidth 0, spacing 4: ShowAt(10, 20, 200) covers x 54 to 210.
  const int extent = LabelExtent(0, 40, 4);
  EXPECT_EQ(extent, 44);
  const TBounds control = ShowAtBounds(10, 20, 200, 21, extent);
  EXPECT_EQ(control, (TBounds{54, 20, 156, 21}));
  EXPECT_EQ(control.left + control.width, 210);
  // The label's left edge is 54 - 44 = 10. Its top is 20 + (21 - 13) / 2 = 24, which centres the
  // 13-high label on the 21-high control.
  EXPECT_EQ(BoundLabelOrigin(control, 13, extent), (TLabelOrigin{10, 24}));
  // LabelWidth above 0 replaces the label's own width (the label keeps its size).
  EXPECT_EQ(LabelExtent(60, 40, 4), 64);
}

TEST(LabelLayoutTest, CentringRoundsTowardZero) {
  const struct {
    int controlHeight, labelHeight, top;
  } cases[] = {{21, 13, 4}, {21, 14, 4}, {20, 13, 4}, {10, 13, -1}, {10, 14, -1}, {10, 16, -2}};
  for (const auto& c : cases) {
    EXPECT_EQ(BoundLabelOrigin(TBounds{0, 0, 50, c.controlHeight}, c.labelHeight, 0).top, c.top)
        << c.controlHeight << " " << c.labelHeight;
  }
}

TEST(SelectBoxItemsTest, CountsPerStyle) {
  const int counts[] = {0, 5, 7, 4, 3, 8, 9};
  for (int style = 0; style < 7; ++style) EXPECT_EQ(SelectBoxItemCount(style), counts[style]);
  // Styles below 0 or above 6 give 0 rather than failing.
  EXPECT_EQ(SelectBoxItemCount(7), 0);
  EXPECT_EQ(SelectBoxItemCount(-1), 0);
}

}  // namespace
}  // namespace tessaroxa::controls
