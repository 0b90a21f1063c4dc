/*
 * Reads and rewrites the page control's 16-bit state word as pure functions: each takes a word and
 * returns a new one, which the caller must store. The mouse-move, click and set-checked
 * transitions are all built from WithState, which replaces one item's two bits and leaves the
 * other bits as they were.
 */
#include "ctlpaint/page_buttons.h"

namespace tessaroxa::ctlpaint {

namespace {

bool IsItem(int item) { return item >= 0 && item <= kLastPageItem; }
bool IsTab(int item) { return item == 0 || item == 1; }

// Every shift below is by an item checked with IsItem, so never by 16 or more.
std::uint16_t WithState(std::uint16_t states, int item, int state) {
  // For example, item 3 with state 2 gives shift 6: bits 6 and 7 are cleared, then 0x80 is set.
  const int shift = 2 * item;
  const unsigned cleared = states & ~(3u << shift);
  return static_cast<std::uint16_t>(cleared | (static_cast<unsigned>(state) << shift));
}

}  // namespace

int PageItemState(std::uint16_t states, int item) {
  if (!IsItem(item)) return kPageItemNormal;
  // Outside 0..4 the state reads as normal.
  return (states >> (2 * item)) & 3;
}

std::uint16_t PageStatesOnMouseMove(int item, std::uint16_t states) {
  for (int i = 0; i <= kLastPageItem; ++i) {
    // All hot marks are cleared first, so at most the item under the mouse ends up hot.
    if (PageItemState(states, i) == kPageItemHot) states = WithState(states, i, kPageItemNormal);
  }
  if (IsItem(item) && PageItemState(states, item) != kPageItemChecked) {
    states = WithState(states, item, kPageItemHot);
  }
  return states;
}

std::uint16_t PageStatesOnClick(int item, std::uint16_t states) {
  if (!IsItem(item)) return states;
  const bool was_checked = PageItemState(states, item) == kPageItemChecked;
  // The tabs exclude each other: a tab click clears both tabs. A button click clears only itself,
  // so the three buttons are independent.
  if (IsTab(item)) {
    states = WithState(WithState(states, 0, kPageItemNormal), 1, kPageItemNormal);
  } else {
    states = WithState(states, item, kPageItemNormal);
  }
  // Clicking a checked item leaves it hot; clicking any other state checks it.
  return WithState(states, item, was_checked ? kPageItemHot : kPageItemChecked);
}

std::uint16_t PageStatesWithChecked(bool checked, std::uint16_t states, int item) {
  if (!IsItem(item)) return states;
  states = WithState(states, item, checked ? kPageItemChecked : kPageItemNormal);
  // 1 - item is the other tab (0 and 1 swap).
  if (IsTab(item)) states = WithState(states, 1 - item, kPageItemNormal);
  return states;
}

}  // namespace tessaroxa::ctlpaint
