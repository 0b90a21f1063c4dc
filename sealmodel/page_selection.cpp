/*
 * Pure rules over a list of seal facts, addressed by each seal's position in the list. Each
 * function takes indices or plain values and returns what to select, a flag, an offset or a
 * target, and the page applies the result. Group membership comes from each seal's group id;
 * PickWithGroup and SealsInBand treat an id of 0 or less as ungrouped. No state is kept between
 * calls, so they can run in any order.
 */
#include "sealmodel/page_selection.h"

#include <algorithm>

namespace tessaroxa::sealmodel {

namespace {

// Containment includes the edges, so a rect that touches the band's border still counts as inside.
bool Inside(const PixelRect& r, const PixelRect& band) {
  return r.left >= band.left && r.top >= band.top && r.right <= band.right && r.bottom <= band.bottom;
}

}  // namespace

GroupFlags GroupFlagsOf(const std::vector<int>& ids) {
  GroupFlags flags;
  // With fewer than two seals selected, neither grouping nor ungrouping is offered.
  if (ids.size() < 2) return flags;
  // Grouping is offered when the first id is 0 or any id differs from it. For example, {3,3} gives
  // false, while {3,4} and {0,0} give true.
  flags.canGroup = ids.front() == 0 ||
                   std::any_of(ids.begin(), ids.end(), [&](int id) { return id != ids.front(); });
  // Ungrouping needs at least one grouped seal, so {0,0} gives false.
  flags.canUngroup = std::any_of(ids.begin(), ids.end(), [](int id) { return id > 0; });
  return flags;
}

GroupPick PickWithGroup(std::size_t seal, const std::vector<SealFacts>& seals) {
  GroupPick pick;
  pick.seals.push_back(seal);
  const int id = seals[seal].groupId;
  // A seal with id 0 or a negative id is picked alone and its group never dissolves.
  if (id <= 0) return pick;
  for (std::size_t i = 0; i < seals.size(); ++i)
    if (i != seal && seals[i].visible && seals[i].groupId == id) pick.seals.push_back(i);
  // If only the pressed seal was found, no other visible member exists, so the group is marked to
  // dissolve. Hidden members do not count.
  pick.dissolve = pick.seals.size() == 1;
  return pick;
}

std::vector<std::size_t> SealsInBand(const PixelRect& band, const std::vector<SealFacts>& seals) {
  std::vector<std::size_t> picked;
  for (std::size_t i = 0; i < seals.size(); ++i) {
    const SealFacts& s = seals[i];
    if (!s.visible || s.locked || !Inside(s.bounds, band)) continue;
    // This check looks at every other seal of the group, including hidden and locked ones. So a
    // group whose hidden member lies outside the band is left out entirely.
    const bool groupOutside =
        s.groupId > 0 && std::any_of(seals.begin(), seals.end(), [&](const SealFacts& o) {
          return &o != &s && o.groupId == s.groupId && !Inside(o.bounds, band);
        });
    if (!groupOutside) picked.push_back(i);
  }
  return picked;
}

int NextGroupId(const std::vector<SealFacts>& seals) {
  int largest = 0;
  // Starting at 0 ignores negative ids, and an empty list gives 1.
  for (const SealFacts& s : seals) largest = std::max(largest, s.groupId);
  return largest + 1;
}

DeleteTarget DeleteTargetOf(std::size_t selectedCount, bool hasCurrentSeal, bool hasCurrentElement,
                            int activeElements) {
  // Whole seals are deleted when several are selected, or when the one current seal has no current
  // element or fewer than two active elements.
  if (selectedCount > 1 || (hasCurrentSeal && (!hasCurrentElement || activeElements < 2)))
    return DeleteTarget::Seals;
  return hasCurrentSeal ? DeleteTarget::CurrentElement : DeleteTarget::Nothing;
}

// Offsets measure from the seal's centre. Kind 1 puts the element's edge 1 mm inside the left
// side, so W 40 and w 10 give x = -14. Kinds 5 and 6 centre one axis, kind 0 centres both, and any
// other kind keeps the current offset.
OffsetMm AlignedElementOffset(int kind, double W, double H, double w, double h, OffsetMm at) {
  switch (kind) {
    case 0: return {0, 0};
    case 1: return {-(W - w) / 2 + 1, at.y};
    case 2: return {(W - w) / 2 - 1, at.y};
    case 3: return {at.x, -(H - h) / 2 + 1};
    case 4: return {at.x, (H - h) / 2 - 1};
    case 5: return {0, at.y};
    case 6: return {at.x, 0};
    default: return at;
  }
}

SealAlignment AlignedSealEdge(int kind, const PageMm& page, double width, double height) {
  switch (kind) {
    // Each edge stays 0.5 mm inside its margin. For example, a 210 mm page with a 6 mm right
    // margin and a 50 mm seal gives left 153.5. Any kind other than 7-9 aligns to the bottom.
    case 7: return {true, page.margins[0] + 0.5};
    case 8: return {true, page.width - page.margins[2] - width - 0.5};
    case 9: return {false, page.margins[1] + 0.5};
    default: return {false, page.height - page.margins[3] - height - 0.5};
  }
}

int OrderTargetIndex(int kind, int sealIndex, int childCount) {
  switch (kind) {
    // Kind 2 uses the child count, which puts the seal at the last index. Any kind beyond 0-2
    // sends the seal to index 0.
    case 0: return sealIndex + 1;
    case 1: return sealIndex - 1;
    case 2: return childCount - 1;
    default: return 0;
  }
}

// Only seal children are counted. For example, {false,true,false,true} with index 1 gives position
// 3, and with index 2 gives 4, the size.
std::size_t ChildPositionOfSealIndex(const std::vector<bool>& childIsSeal, int sealIndex) {
  int seen = 0;
  for (std::size_t i = 0; i < childIsSeal.size(); ++i) {
    if (!childIsSeal[i]) continue;
    if (seen == sealIndex) return i;
    ++seen;
  }
  return childIsSeal.size();
}

OffsetMm SelectionOriginOf(const std::vector<OffsetMm>& leftTops) {
  if (leftTops.empty()) return {};
  // Starting from the first entry rather than 0 keeps the minimum right for coordinates of any
  // sign. The x and y minima may come from different seals.
  OffsetMm origin = leftTops.front();
  for (const OffsetMm& p : leftTops) {
    origin.x = std::min(origin.x, p.x);
    origin.y = std::min(origin.y, p.y);
  }
  return origin;
}

}  // namespace tessaroxa::sealmodel
