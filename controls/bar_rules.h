// Rules of the system bar and the status bar that need no window: the system bar's
// size and hot button, and what a click on the status bar reaches (a lamp, an end
// square, or a pane icon of the shown layout and the event it fires).
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace tessaroxa::controls {

// --- System bar: buttons 0 none, 1 minimise, 2 restore, 3 close. ---

// The bar is always three buttons wide, whatever bounds are set.
int SystemBarWidth(int height);
// The button under the mouse is hot, unless another one is held pressed.
std::uint8_t SystemBarHotButton(std::uint8_t underMouse, std::uint8_t pressed);
// Minimise and restore hide the bar (the document leaves the maximised state); close
// leaves it, since the next document shown maximised needs it.
bool SystemBarHidesOnClick(std::uint8_t button);

// --- Status bar. ---

enum class TStatusLayout { Normal = 0, Document = 1, Print = 2 };

// The panes that may carry a clickable icon.
enum class TStatusPane {
  Version,
  Email,
  HomePage,
  ModifiedLamp,
  Paper,
  Printer,
  PrintA,
  PrintPrinter,
};

enum class TStatusEvent { Email, HomePage, SaveFile, Brandmint, PageSetup, Print, PrintNow };

struct TPaneIcon {
  TStatusPane pane;
  TStatusEvent event;
};

// The clickable icons of a layout with the event each fires.
std::span<const TPaneIcon> ClickableIcons(TStatusLayout layout);

// The squares at the two ends of a bar `width` x `height` (right and bottom edges
// excluded), which maximise or restore the form.
bool InEndSquare(int x, int y, int width, int height);

}  // namespace tessaroxa::controls
