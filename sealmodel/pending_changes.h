// The pending-change counter: code that knows more selection messages will follow
// before the selection is final raises it; the page lowers it once per message and
// acts only on the message that brings it to 0. These are its rules.
#pragma once

#include <climits>

namespace tessaroxa::sealmodel {

inline constexpr int kPendingAfterDeselectAll = 200;
inline constexpr int kPendingBlockAll = INT_MAX;
// Above this, a rebuilt selection settles the counter and reports itself.
inline constexpr int kPendingSettleLimit = 100;

// The page's handler: one message taken, never below 0. True when the message is the
// one that counts.
bool TakePendingChange(int& counter);

// A seal selecting itself on a mouse press.
struct SelfSelectFacts {
  bool hasCurrent = false;
  bool hasHovered = false;
  bool currentIsHovered = false;
  bool editsText = false;
  bool hoveredIsText = false;
  bool currentIsTextWithSelChar = false;
  bool wasSelected = false;
};
int PendingForSelfSelect(const SelfSelectFacts& f);

// A seal being selected deselecting another one.
int PendingForDeselectOther(bool otherHasCurrent, bool otherEditsTextWithSelChar);

// A seal being hidden (deleted).
int PendingForHide(bool selected, bool hasCurrent, bool currentIsTextWithSelChar);

// The end of a rebuilt selection: a counter above the limit is reset; true when the
// page must then report the selection once more.
bool SettleAfterRebuild(int& counter);

}  // namespace tessaroxa::sealmodel
