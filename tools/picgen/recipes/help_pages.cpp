// The thirteen pages of the built-in help, 570 pixels wide, each with a title bar
// and its text wrapped to the page in the built-in font.

#include <string_view>

#include "tools/picgen/picture.h"
#include "tools/picgen/recipes/bitmap_font.h"

namespace tessaroxa::picgen {
namespace {

// The page width sets both the canvas width and, after a margin on each side, how many glyphs fit
// on one wrapped line.
constexpr int kPageWidth = 570;
// Left inset of every title and text line; the wrap limit subtracts it twice, so it also leaves
// the same space free at the right.
constexpr int kMargin = 16;
// Vertical advance per wrapped line; half of it, 6 by integer division, is the extra gap added
// after each paragraph.
constexpr int kLineHeight = 13;
constexpr Rgba kHelpPaper{255, 255, 255, 255};
constexpr Rgba kHelpInk{24, 32, 48, 255};
// Fills the 40-pixel title bar and, drawn last, the one-pixel frame around the whole page.
constexpr Rgba kTitleBar{127, 157, 185, 255};

// The canvas is exactly height pixels tall and nothing here measures the wrapped text against it,
// so a longer text needs a larger height.
struct HelpPage {
  int height;
  std::string_view title;
  std::string_view text;  // paragraphs separated by '\n'
};

// Entry N is page N: MakeHelpPageN passes N straight in, so reordering entries renumbers the
// pages, and the thirteen makers below expect exactly thirteen entries.
constexpr HelpPage kPages[] = {
    {448, "Welcome to Tessaroxa",
     "Tessaroxa designs seals and stamps and sends them to a desktop laser engraver.\n"
     "A document holds one or more seals on a drawing page. Each seal is made of elements: "
     "texts on lines and arcs, borders, shapes, pictures and fingerprint textures.\n"
     "Use the File menu to create, open and save documents (.dyz) and single seals (.yzl). "
     "Use the drawing-tool palette to add elements and the property window to change them.\n"
     "When the design is ready, choose Engrave to prepare a job for the engraver.\n"
     "The following pages explain each step. Press the arrows below the page to turn it."},
    {494, "Creating a seal",
     "Choose File, New and pick the seal size in millimetres. A round, oval or square "
     "outline is drawn for you.\n"
     "Select the seal by clicking inside it. Drag its grips to resize it, drag its body to "
     "move it. Hold Shift to keep the proportions.\n"
     "Elements belong to the seal they were inserted into. To add one, pick a tool on the "
     "palette and click inside the seal.\n"
     "Undo and Redo in the Edit menu take back every change, one step at a time.\n"
     "Save often: Tessaroxa keeps the previous file until the new one is written."},
    {426, "Texts",
     "A text element places characters along a straight line, an arc or a guide path.\n"
     "Type the text into the property window. Choose its font, height, width factor and "
     "spacing there as well.\n"
     "For arc texts set the start angle and the span in degrees; the characters are spread "
     "evenly over the span.\n"
     "Click on a text with the text tool to edit it in place. The keyboard button opens the "
     "on-screen keyboard."},
    {480, "Shapes and borders",
     "Shapes are rectangles, ellipses, stars, polygons and free curves. Borders are the "
     "rings and frames around a seal.\n"
     "Set the line width, the fill and the line style in the property window.\n"
     "Edge patterns decorate a border with repeated marks such as dots, waves or teeth.\n"
     "Scratches roughen a shape so that the print looks worn. Set their number and length; "
     "each placement draws new positions."},
    {404, "Pictures",
     "Insert a picture from a file: BMP, JPEG, PNG, GIF, TIFF, PCX and metafiles are read.\n"
     "A picture can be stretched, turned and mirrored with the rest of the seal.\n"
     "For engraving, pictures are turned into black and white. Dark areas burn, white areas "
     "stay untouched."},
    {442, "Fingerprints",
     "A fingerprint texture gives a seal or an element the look of a pressed finger.\n"
     "Tessaroxa holds forty base patterns in two sizes. Each can be turned, mirrored and "
     "inverted, so a seal rarely repeats another.\n"
     "Choose Fingerprint in the property window and press New pattern for a random one. The "
     "pattern is stored with the document and looks the same when it is opened again."},
    {480, "Engraving",
     "Connect the engraver by USB and switch it on. The status bar shows when it is ready.\n"
     "Choose Engrave. The engrave dialog shows the work area with the job on it.\n"
     "Set the laser power, the speed and the number of passes. Raster jobs burn line by line; "
     "cutting jobs follow the outlines.\n"
     "Press Locate to trace the job frame with the head before burning.\n"
     "Press Start. The job can be paused and stopped from the dialog at any time."},
    {460, "Engraver settings",
     "The hardware settings hold the size of the work area, the steps per millimetre and "
     "the reference point of the engraver.\n"
     "Use the adjustment pattern to check the focus: the finest gratings must show separate "
     "lines. Step wedges show how the power setting darkens the material.\n"
     "If lines that should meet are shifted, set the backlash in the hardware settings.\n"
     "Saved parameter sets keep power and speed for each material."},
    {460, "On-screen keyboard",
     "The on-screen keyboard types into the text being edited, for touch screens and for "
     "characters that are hard to reach.\n"
     "Click a key to type it. Caps Lock switches between capitals and small letters; the "
     "lamp on the key shows its state.\n"
     "While Caps Lock is on, digit and symbol keys type their shifted characters.\n"
     "The close key hides the keyboard."},
    {462, "Files",
     "Documents (.dyz) hold a whole page with all its seals. Seal files (.yzl) hold one seal "
     "and can be inserted into any document.\n"
     "Both can carry a small preview picture, shown by the open dialog.\n"
     "Export writes the page or the selected seals as a picture file.\n"
     "Laser-path files (.egv) and plotter files can be engraved directly from the Engrave "
     "menu."},
    {404, "Printing",
     "Print sends the page to a printer at its true size. Print preview shows the sheet "
     "first.\n"
     "The print setup lets you choose the copies, the position on the sheet and whether "
     "seals are printed mirrored.\n"
     "Without an installed printer the print commands are disabled."},
    {384, "Office documents",
     "Send to office places the selected seals into an open word processor or spreadsheet "
     "document as a picture.\n"
     "The picture keeps the true size of the seals and a transparent background.\n"
     "The office program must be running with a document open."},
    {442, "Keyboard shortcuts",
     "Ctrl+N new document. Ctrl+O open. Ctrl+S save. Ctrl+P print.\n"
     "Ctrl+Z undo. Ctrl+Y redo. Ctrl+C copy. Ctrl+V paste. Del delete.\n"
     "Arrow keys move the selection by one pixel; with Shift by ten.\n"
     "Ctrl+G group, Ctrl+U ungroup. Ctrl+A selects all seals.\n"
     "F1 opens this help. F9 opens the engrave dialog."},
};

// Writes one paragraph, wrapped at word boundaries; returns the next line's y.
int DrawParagraph(Canvas& canvas, int y, std::string_view paragraph) {
  // Treats every glyph as kGlyphAdvance wide, so the limit is a character count rather than a
  // measured width.
  const int max_chars = (kPageWidth - 2 * kMargin) / kGlyphAdvance;
  while (!paragraph.empty()) {
    std::string_view line = paragraph;
    // Short lines are drawn whole; longer ones are cut at the last space at or before index
    // max_chars, or hard at max_chars when there is none. With a limit of 10, "one two three" has
    // its last such space at index 7, giving the line "one two" and leaving " three".
    if (static_cast<int>(line.size()) > max_chars) {
      const std::size_t cut = line.rfind(' ', static_cast<std::size_t>(max_chars));
      line =
          line.substr(0, cut == std::string_view::npos ? static_cast<std::size_t>(max_chars) : cut);
    }
    DrawText(canvas, kMargin, y, line, kHelpInk);
    y += kLineHeight;
    // The space at the cut is still at the front of the rest; it and any following spaces are
    // dropped so the next line starts with a word, which also keeps the loop moving when a cut
    // falls at index 0.
    paragraph.remove_prefix(line.size());
    while (!paragraph.empty() && paragraph.front() == ' ') paragraph.remove_prefix(1);
  }
  // An empty paragraph draws nothing and returns y unchanged.
  return y;
}

// number indexes kPages without a check, so it must lie in 0 to 12. Paints paper, title bar, title
// and paragraphs in that order, then the frame.
Picture DrawHelpPage(int number) {
  const HelpPage& page = kPages[number];
  Canvas canvas(kPageWidth, page.height);
  canvas.FillRect(0, 0, kPageWidth, page.height, kHelpPaper);
  canvas.FillRect(0, 0, kPageWidth, 40, kTitleBar);
  // The title is drawn in the paper colour, so it shows only against the bar behind it.
  DrawText(canvas, kMargin, 13, page.title, kHelpPaper, 2);
  // Body text starts 16 pixels below the 40-pixel bar, the same distance as kMargin.
  int y = 56;
  std::string_view text = page.text;
  while (!text.empty()) {
    // find gives npos for the last paragraph and substr(0, npos) takes the rest; the removal skips
    // the '\n' too, or empties the text after the last paragraph. A trailing '\n' adds no
    // paragraph, while two newlines in a row add one more half-line gap.
    const std::size_t end = text.find('\n');
    y = DrawParagraph(canvas, y, text.substr(0, end));
    y += kLineHeight / 2;
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  // Framed last so the border lies over the bar and over any text that reaches the page edge.
  FrameRect(canvas, 0, 0, kPageWidth, page.height, kTitleBar);
  return Picture{canvas, HotSpot{}};
}

}  // namespace

// Each maker draws its page afresh on every call.
Picture MakeHelpPage0() { return DrawHelpPage(0); }
Picture MakeHelpPage1() { return DrawHelpPage(1); }
Picture MakeHelpPage2() { return DrawHelpPage(2); }
Picture MakeHelpPage3() { return DrawHelpPage(3); }
Picture MakeHelpPage4() { return DrawHelpPage(4); }
Picture MakeHelpPage5() { return DrawHelpPage(5); }
Picture MakeHelpPage6() { return DrawHelpPage(6); }
Picture MakeHelpPage7() { return DrawHelpPage(7); }
Picture MakeHelpPage8() { return DrawHelpPage(8); }
Picture MakeHelpPage9() { return DrawHelpPage(9); }
Picture MakeHelpPage10() { return DrawHelpPage(10); }
Picture MakeHelpPage11() { return DrawHelpPage(11); }
Picture MakeHelpPage12() { return DrawHelpPage(12); }

}  // namespace tessaroxa::picgen
