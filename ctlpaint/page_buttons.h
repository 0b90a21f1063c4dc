// The state word of the two-tab page control: two bits per item at bit 2 x item
// (0 normal, 1 hot, 2 checked); items 0 and 1 are the tabs, 2 to 4 the icon
// buttons. Bits above the ten in use are kept as they are.
#pragma once

#include <cstdint>

namespace tessaroxa::ctlpaint {

constexpr int kLastPageItem = 4;
constexpr int kPageItemNormal = 0;
constexpr int kPageItemHot = 1;
constexpr int kPageItemChecked = 2;

// The state of `item`; 0 for an item outside 0..4.
int PageItemState(std::uint16_t states, int item);

// All hot marks cleared; `item` becomes hot unless it is above 4 or checked.
std::uint16_t PageStatesOnMouseMove(int item, std::uint16_t states);

// A click: a tab clears both tabs, a button only itself; then a checked item
// becomes hot and any other checked. Items above 4 change nothing.
std::uint16_t PageStatesOnClick(int item, std::uint16_t states);

// `item` checked or normal; a tab's change clears the other tab. Items outside
// 0..4 change nothing.
std::uint16_t PageStatesWithChecked(bool checked, std::uint16_t states, int item);

}  // namespace tessaroxa::ctlpaint
