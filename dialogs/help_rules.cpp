/*
 * Pure arithmetic for the help window: checking a topic number, naming its page, stacking the
 * topic labels in a column and placing the selection triangle. The window code only applies these
 * numbers.
 */
#include "dialogs/help_rules.h"

namespace tessaroxa::dialogs {

std::optional<int> HelpTopicIndex(std::uint32_t topic) {
  // Any value from 13 upward gives no topic. The check is unsigned, so no negative case can reach
  // the cast.
  if (topic >= static_cast<std::uint32_t>(kHelpTopicCount)) return std::nullopt;
  return static_cast<int>(topic);
}

std::wstring HelpPageName(int topic) { return L"H" + std::to_wstring(topic); }

HelpColumn HelpTopicColumn(int labelHeight, bool windows6OrLater) {
  HelpColumn column;
  column.left = labelHeight / 2 + 6;
  const int gap = windows6OrLater ? 5 : 8;
  // For a 16-pixel label on newer systems: left is 8 + 6 = 14, and the tops are 39, 60, 81… with
  // steps of 16 + 5.
  int top = windows6OrLater ? 39 : 42;
  for (int& each : column.tops) {
    each = top;
    top += labelHeight + gap;
  }
  return column;
}

int HelpClientWidth(int firstLabelWidth, int labelHeight) {
  return firstLabelWidth + labelHeight / 2 + 592;
}

std::array<HelpPoint, 3> HelpTopicMark(int labelLeft, int labelTop, int labelHeight) {
  // For left 14 and height 16, the base runs down x = 4 from y to y+16 and the tip is at (12,
  // y+8).
  const int back = labelLeft - labelHeight / 2 - 2;
  return {HelpPoint{back, labelTop}, HelpPoint{back, labelTop + labelHeight},
          HelpPoint{labelLeft - 2, labelTop + labelHeight / 2}};
}

}  // namespace tessaroxa::dialogs
