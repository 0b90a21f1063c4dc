/*
 * Implements the system bar and status bar rules as plain functions over sizes and ids. They give
 * the bar's width and hot button, say which button clicks hide it, hand out a constant icon table
 * for each status layout, and hit-test the bar's two end squares.
 */
#include "controls/bar_rules.h"

namespace tessaroxa::controls {

// Example: a height of 20 gives a width of 58.
int SystemBarWidth(int height) { return 3 * height - 2; }

std::uint8_t SystemBarHotButton(std::uint8_t underMouse, std::uint8_t pressed) {
  // A held button other than the hovered one leaves no button hot, so pressed 3 over button 1
  // gives 0. With nothing pressed, or the pressed button under the mouse, the hovered button is
  // hot.
  if (pressed != 0 && pressed != underMouse) return 0;
  return underMouse;
}

bool SystemBarHidesOnClick(std::uint8_t button) { return button == 1 || button == 2; }

namespace {

constexpr TPaneIcon kNormalIcons[] = {
    {TStatusPane::Email, TStatusEvent::Email},
    {TStatusPane::HomePage, TStatusEvent::HomePage},
    {TStatusPane::Version, TStatusEvent::Brandmint},
};
constexpr TPaneIcon kDocumentIcons[] = {
    {TStatusPane::ModifiedLamp, TStatusEvent::SaveFile},
    {TStatusPane::Paper, TStatusEvent::PageSetup},
    {TStatusPane::Printer, TStatusEvent::Print},
};
constexpr TPaneIcon kPrintIcons[] = {
    {TStatusPane::PrintA, TStatusEvent::PageSetup},
    {TStatusPane::PrintPrinter, TStatusEvent::PrintNow},
};

bool InRect(int x, int y, int left, int top, int right, int bottom) {
  return x >= left && x < right && y >= top && y < bottom;
}

}  // namespace

std::span<const TPaneIcon> ClickableIcons(TStatusLayout layout) {
  switch (layout) {
    case TStatusLayout::Normal:
      return kNormalIcons;
    case TStatusLayout::Document:
      return kDocumentIcons;
    case TStatusLayout::Print:
      return kPrintIcons;
  }
  // Reached only for a value outside the three enumerators, which gets an empty span and so no
  // clickable icons.
  return {};
}

bool InEndSquare(int x, int y, int width, int height) {
  // Example: with width 200 and height 20, the left square is x in [2,16) and y in [2,18), and the
  // right square is x in [184,198).
  return InRect(x, y, 2, 2, height - 4, height - 2) ||
         InRect(x, y, width - height + 4, 2, width - 2, height - 2);
}

}  // namespace tessaroxa::controls
