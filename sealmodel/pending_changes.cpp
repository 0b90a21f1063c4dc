/*
 * Each PendingFor function returns how many messages one kind of change adds to the counter.
 * TakePendingChange and SettleAfterRebuild are the only functions here that alter it.
 */
#include "sealmodel/pending_changes.h"

namespace tessaroxa::sealmodel {

bool TakePendingChange(int& counter) {
  // At 0 the counter stays put and every further message counts.
  if (counter > 0) --counter;
  return counter == 0;
}

int PendingForSelfSelect(const SelfSelectFacts& f) {
  int raise = 0;
  if (!f.hasCurrent) {
    if (f.hasHovered) ++raise;
    if (f.hasHovered && f.editsText && f.hoveredIsText) ++raise;
  } else if (f.hasHovered && !f.currentIsHovered) {
    ++raise;
    if (f.editsText && !f.hoveredIsText && f.currentIsTextWithSelChar) ++raise;
    if (f.editsText && f.hoveredIsText) ++raise;
  }
  // Every self-select case adds one more when the seal was not selected before.
  if (!f.wasSelected) ++raise;
  return raise;
}

int PendingForDeselectOther(bool otherHasCurrent, bool otherEditsTextWithSelChar) {
  return (otherHasCurrent ? 2 : 1) + (otherEditsTextWithSelChar ? 1 : 0);
}

int PendingForHide(bool selected, bool hasCurrent, bool currentIsTextWithSelChar) {
  return (selected ? 1 : 0) + (hasCurrent ? 1 : 0) + (hasCurrent && currentIsTextWithSelChar ? 1 : 0);
}

bool SettleAfterRebuild(int& counter) {
  // A counter of 100 or less is left alone. Anything above that, such as a leftover 200, is reset
  // to 0.
  if (counter <= kPendingSettleLimit) return false;
  counter = 0;
  return true;
}

}  // namespace tessaroxa::sealmodel
