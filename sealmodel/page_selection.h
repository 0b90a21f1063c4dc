// The page's selection rules over its seals, by index among the seals: groups are
// selected whole, a rubber band takes only whole groups, the grouping commands, the
// delete decision, alignment and the stacking order. The page applies them.
#pragma once

#include <cstddef>
#include <vector>

#include "sealmodel/page_view.h"
#include "sealmodel/undo_targets.h"

namespace tessaroxa::sealmodel {

// What the rules need of one seal. Its group id is its tag: 0 ungrouped.
struct SealFacts {
  int groupId = 0;
  bool visible = true;
  bool locked = false;
  PixelRect bounds;
};

struct GroupFlags {
  bool canGroup = false;
  bool canUngroup = false;
  friend bool operator==(const GroupFlags&, const GroupFlags&) = default;
};
GroupFlags GroupFlagsOf(const std::vector<int>& selectedGroupIds);

// The seals a press on `seal` selects: the seal, then every other visible member of
// its group. A grouped seal with no other visible member dissolves its group.
struct GroupPick {
  std::vector<std::size_t> seals;
  bool dissolve = false;
};
GroupPick PickWithGroup(std::size_t seal, const std::vector<SealFacts>& seals);

// The seals a rubber band selects: visible, unlocked and wholly inside; a grouped one
// only when no other seal of its group lies outside.
std::vector<std::size_t> SealsInBand(const PixelRect& band, const std::vector<SealFacts>& seals);

// The largest group id + 1.
int NextGroupId(const std::vector<SealFacts>& seals);

// What a delete takes away: the selected seals, or only the current element of the
// one seal being edited (which keeps another active element).
enum class DeleteTarget { Seals, CurrentElement, Nothing };
DeleteTarget DeleteTargetOf(std::size_t selectedCount, bool hasCurrentSeal, bool hasCurrentElement,
                            int activeElements);

// The element's new offset ([5], [6]) for alignments 0-6 inside a seal of W x H.
struct OffsetMm {
  double x = 0;
  double y = 0;
  friend bool operator==(const OffsetMm&, const OffsetMm&) = default;
};
OffsetMm AlignedElementOffset(int kind, double sealWidth, double sealHeight, double elementWidth,
                              double elementHeight, OffsetMm current);
// The seal's new left or top for alignments 7-10 against the margins: which attribute
// (left or top) and its value.
struct SealAlignment {
  bool left = true;
  double value = 0;
};
SealAlignment AlignedSealEdge(int kind, const PageMm& page, double sealWidth, double sealHeight);

// The seal index ChangeOrder moves a seal to (kinds 0-3: forward, back, to the front,
// to the back).
int OrderTargetIndex(int kind, int sealIndex, int childCount);

// The child position of the index-th seal among the children; past the last seal,
// the end of the children.
std::size_t ChildPositionOfSealIndex(const std::vector<bool>& childIsSeal, int sealIndex);

// The smallest left and top (mm) over the selected seals; 0, 0 when none.
OffsetMm SelectionOriginOf(const std::vector<OffsetMm>& selectedLeftTops);

}  // namespace tessaroxa::sealmodel
