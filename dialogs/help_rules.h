// The help window's topics and where its pieces stand, as plain arithmetic.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tessaroxa::dialogs {

constexpr int kHelpTopicCount = 13;

// The label (and page) of a topic; nothing outside 0-12, so that nothing is selected,
// marked or read for it.
std::optional<int> HelpTopicIndex(std::uint32_t topic);
// The name of a topic's page in the help library: "H" followed by the number.
std::wstring HelpPageName(int topic);

struct HelpPoint {
  int x = 0;
  int y = 0;
};

// The column of topic labels, each `labelHeight` high; older systems space them wider.
struct HelpColumn {
  int left = 0;
  std::array<int, kHelpTopicCount> tops{};
};
HelpColumn HelpTopicColumn(int labelHeight, bool windows6OrLater);
// The client width for a first topic label `firstLabelWidth` wide.
int HelpClientWidth(int firstLabelWidth, int labelHeight);
// The mark before the selected label: a triangle pointing right at the label's left edge.
std::array<HelpPoint, 3> HelpTopicMark(int labelLeft, int labelTop, int labelHeight);

}  // namespace tessaroxa::dialogs
