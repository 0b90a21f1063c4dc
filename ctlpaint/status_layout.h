// Platform-free layout of the system bar (the maximised document's buttons on the
// menu line) and of the status bar's panes, lamps and progress bar. The Win32 glue
// measures texts and passes the widths here.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "ctlpaint/paint_values.h"

namespace tessaroxa::ctlpaint {

// True when (x, y) lies in `rect`, right and bottom edges excluded.
bool Contains(const Rect& rect, int x, int y);

// --- System bar. ---

// Button 1 (minimise), 2 (restore) or 3 (close) of a bar `width` x `height`.
Rect SystemBarButton(int index, int width, int height);
// The button under (x, y), 0 for none.
int SystemBarButtonAt(int x, int y, int width, int height);

// --- Status bar. ---

// Panes start this far right of the bar's height (room for the end arrow and an
// icon), and each further pane this far after the previous one's right edge.
constexpr int kFirstPaneIndent = 16;
constexpr int kPaneGap = 19;

// One pane per width, left to right, each from y 2 to `height`.
std::vector<Rect> RowOfPanes(std::span<const int> widths, int height);

// The widths of the document layout's templates and printer text.
struct DocumentWidths {
  int position = 0;  // "9999.9mm", both position panes
  int size = 0;      // "999.99mm x 999.99mm"
  int saved = 0;     // "Modified", so that "Saved!" never moves the panes after it
  int paper = 0;     // "999.9mm x 999.9mm"
  int printer = 0;   // the printer text
};

// Panes 1-6 of the document layout, then the printer pane of the print layout,
// placed after `print_pane2_right`.
std::array<Rect, 7> DocumentPanes(const DocumentWidths& widths, int print_pane2_right, int height);

struct ProgressLayout {
  Rect text;
  Rect bar;
};

// The progress bar `bar_width` wide ending before the right end arrow of a bar
// `width` x `height`, its text `text_width` wide just left of it.
ProgressLayout ProgressBarLayout(int text_width, int bar_width, int width, int height);

struct LampLayout {
  Rect scroll;
  Rect num;
  Rect caps;
};

// The three lamps from the right; each further lamp ends 9 pixels plus the label
// width of the lamp right of it ("SCRL:", then "NUM:") before that lamp.
LampLayout KeyboardLamps(int scroll_label_width, int num_label_width, int width, int height);

// The square of a pane's icon, ending 2 pixels before `pane_left` and centred in
// the bar; `strip_height` 0 means the bar has no icon strip.
Rect PaneIconBox(int bar_height, int pane_left, int strip_height);

// The x up to which progress blocks start: round(position * bar_width / max) + bar
// left, at most bar right - 2. Nothing for a maximum of 0 or less.
std::optional<int> ProgressFillEnd(int position, int bar_width, int max, const Rect& bar);

// Blocks 4 pixels wide every 6 pixels from bar left + 2 while a block starts at
// most at `fill_end`, from bar top + 2 to bar bottom - 2, cut at bar right - 2.
std::vector<Rect> ProgressBlocks(const Rect& bar, int fill_end);

}  // namespace tessaroxa::ctlpaint
