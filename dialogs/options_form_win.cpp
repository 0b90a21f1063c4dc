/*
 * The shared body of the image-options dialogs. It creates the common edits and the noise row and
 * builds the right column of notes and buttons. It measures every control and hands the sizes to
 * LayoutOptionsDialog, then places controls and sizes the frame from the returned plan. Subclasses
 * must create their rows, set all texts and then call Arrange, because measurement reads the
 * current fonts and texts. The stored layout is reused by PaintWindow for the dotted separator,
 * its pointer and the optional line under the noise row.
 */
#include "dialogs/options_form_win.h"

#include <algorithm>

#include "common/gdi_holders_win.h"
#include "ctlpaint/paintvane.h"
#include "dialogs/dialog_results.h"
#include "dialogs/label_text.h"
#include "imaging/pixvane.h"

namespace tessaroxa::dialogs {
namespace {

using controls::TQelUnicodeCheckBox;
using controls::TQelUnicodeLabel;
using controls::TQelUnicodeLabelSpinEdit;

// The notes hold carriage returns, so they are measured as several lines.
SIZE MeasureLines(const framework::TFont& font, const std::wstring& text) {
  // An empty rect with DT_CALCRECT grows to the text's extent, one line per carriage return,
  // without drawing.
  RECT rect{0, 0, 0, 0};
  const WindowDC dc;
  const DcSelection selected(dc.get(), font.Handle());
  // An empty note is measured as a space, so it still gets one line's height.
  DrawTextW(dc.get(), text.empty() ? L" " : text.c_str(), -1, &rect,
            DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
  return SIZE{rect.right, rect.bottom};
}

int TextWidth(const framework::TFont& font, const std::wstring& text) {
  return MeasureLines(font, text).cx;
}

void DrawDottedLine(HDC dc, int x1, int y1, int x2, int y2) {
  const ScopedPen pen(dc, PS_DOT, 1, kSeparatorColor);
  // A transparent background leaves the gaps between the dots showing the form background.
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
  SetBkMode(dc, oldMode);
}

// A small filled triangle on the separator, pointing left at the row at `y`.
void DrawPointer(HDC dc, int x, int y) {
  // Tip 5 pixels left of the line, base 10 pixels tall on the line itself.
  const POINT corners[3] = {{x - 5, y}, {x, y - 5}, {x, y + 5}};
  FillTriangle(dc, corners, kSeparatorColor);
}

}  // namespace

// Clamped to at least 1, so a zero or negative screen report never reaches the layout or a note.
int ScreenPixelsPerInch() { return std::max(framework::Screen().PixelsPerInch(), 1); }

// 96 gives "96dpi".
std::wstring DpiText(int dpi) { return std::to_wstring(dpi) + L"dpi"; }

TImageOptionsForm::TImageOptionsForm(framework::TComponent* owner) : TFixedFrameForm(owner) {
  SetColor(framework::clWhite);
  SetDoubleBuffered(true);
  Tile1 = new controls::TQelUnicodeTileLabel(this);
  Tile1->SetParent(this);
  Edit1 = NewSpinEdit(1, 1440);
  // Angle edit from -360 to 360, read back rounded by Angle.
  Edit2 = NewSpinEdit(-360, 360);
}

int TImageOptionsForm::Angle() const { return RoundValue(Edit2->Value()); }

void TImageOptionsForm::MakeNoiseRow() {
  Box5 = NewCheckBox(false);
  Edit3 = NewSpinEdit(0, 255);
  // Starts at 64 and disabled; the click handler keeps the edit's enabled state following the box.
  Edit3->SetValue(64);
  Edit3->SetMetricUnit(L"0 - 255");
  Edit3->SetEnabled(false);
  Box5->OnClick = [this](framework::TControl*) { Edit3->SetEnabled(Box5->Checked()); };
}

void TImageOptionsForm::MakeRightColumn(int noteCount) {
  Tile2 = new controls::TQelUnicodeTileLabel(this);
  Tile2->SetParent(this);
  // SetResolutionNotes writes notes[0] and notes[1], so at least two notes must be made here
  // before it is called.
  for (int i = 0; i < noteCount; ++i) {
    auto* note = new TQelUnicodeLabel(this);
    note->SetParent(this);
    note->SetWordWrap(true);
    notes.push_back(note);
  }
  // OK and Cancel carry their modal results, so RunImageOptionsDialog can test ShowModal against
  // mrOk.
  Button1 = NewDialogButton(this, framework::mrOk);
  Button2 = NewDialogButton(this, framework::mrCancel);
}

TQelUnicodeLabelSpinEdit* TImageOptionsForm::NewSpinEdit(double minValue, double maxValue) {
  auto* edit = new TQelUnicodeLabelSpinEdit(this);
  edit->SetParent(this);
  edit->SetRange(minValue, maxValue);
  return edit;
}

TQelUnicodeCheckBox* TImageOptionsForm::NewCheckBox(bool checked) {
  auto* box = new TQelUnicodeCheckBox(this);
  box->SetParent(this);
  box->SetChecked(checked);
  return box;
}

std::wstring TImageOptionsForm::NoteText(const std::wstring& text, const std::wstring& tail) {
  std::wstring note;
  // A 20-character text becomes two 8-character lines, each ending with '\r', then 4 characters
  // with the tail appended directly.
  WrapLabelText(text, 8, note);
  return note + tail;
}

void TImageOptionsForm::SetResolutionNotes(const std::wstring& screenText,
                                           const std::wstring& printerText,
                                           const std::wstring& noPrinterText,
                                           bool printerInstalled) {
  notes[0]->SetText(NoteText(screenText, DpiText(ScreenPixelsPerInch())));
  // The printer note shows Edit1's value at the moment of the call.
  notes[1]->SetText(printerInstalled ? NoteText(printerText, DpiText(RoundValue(Edit1->Value())))
                                     : NoteText(noPrinterText));
}

void TImageOptionsForm::Arrange(OptionsMetrics m,
                                const std::vector<controls::TQelUnicodeCheckBox*>& boxes) {
  // Fonts are applied before any measuring, since every height and width below depends on them.
  ApplyDialogFonts(this);
  framework::TFont titleFont = Font();
  titleFont.SetColor(kTitleColor);
  Tile1->SetFont(titleFont);
  Tile2->SetFont(titleFont);
  framework::TFont noteFont = Font();
  noteFont.SetColor(kNoteColor);
  for (TQelUnicodeLabel* note : notes) note->SetFont(noteFont);

  m.pixelsPerInch = ScreenPixelsPerInch();
  m.newerWindows = GetWin32MajorVersion() >= 6;
  m.tileHeight = Tile1->Height();
  m.editHeight = Edit1->Height();
  // With no boxes the check rows get zero height.
  m.checkHeight = boxes.empty() ? 0 : boxes.front()->Height();
  m.buttonHeight = Button1->Height();
  const TQelUnicodeLabelSpinEdit* edits[3] = {Edit1, Edit2, Edit3};
  for (const TQelUnicodeLabelSpinEdit* edit : edits)
    m.widestEditLabel = std::max(m.widestEditLabel, edit->SpinEditLabel()->Width());
  // Room for the widest expected number and the longest unit text, plus 24 pixels for the spin
  // buttons and spacing.
  m.editMinWidth = TextWidth(Font(), L"-14400") + TextWidth(Font(), L"0 - 255") + 24;
  for (const TQelUnicodeCheckBox* box : boxes)
    m.widestCheck = std::max(m.widestCheck, box->Width());
  for (const TQelUnicodeLabel* note : notes) {
    // Notes are measured by their current text, so all note texts must be set before Arrange.
    const SIZE size = MeasureLines(note->Font(), note->Text());
    m.noteWidths.push_back(size.cx);
    m.noteHeights.push_back(size.cy);
  }
  // Kept in layout_ so PaintWindow can redraw the lines without measuring again.
  layout_ = LayoutOptionsDialog(m);
  const OptionsLayout& l = layout_;

  Tile1->ShowAt(l.tile1.left, l.tile1.top, l.tile1.right - l.tile1.left);
  Tile2->ShowAt(l.tile2.left, l.tile2.top, l.tile2.right - l.tile2.left);
  Edit1->SetLabelWidth(l.labelWidth);
  Edit2->SetLabelWidth(l.labelWidth);
  Edit3->SetLabelWidth(l.noiseLabelWidth);
  Edit1->ShowAt(l.edit1.left, l.edit1.top, l.edit1.right - l.edit1.left);
  Edit2->ShowAt(l.edit2.left, l.edit2.top, l.edit2.right - l.edit2.left);
  Edit3->ShowAt(l.edit3.left, l.edit3.top, l.edit3.right - l.edit3.left);
  // The layout has six check-box slots; any further boxes are not placed.
  for (size_t i = 0; i < boxes.size() && i < 6; ++i)
    boxes[i]->ShowAt(l.boxes[i].left, l.boxes[i].top);
  for (size_t i = 0; i < notes.size(); ++i) {
    const BoxRect& r = l.notes[i];
    notes[i]->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
  }
  Button1->ShowAt(l.button1.left, l.button1.top, l.button1.right - l.button1.left);
  Button2->ShowAt(l.button2.left, l.button2.top, l.button2.right - l.button2.left);

  // The client area gets the planned size; the frame comes on top of it.
  RECT frame{0, 0, l.clientWidth, l.clientHeight};
  // Grows the planned client rectangle by the caption and modal frame, giving the outer window
  // size.
  AdjustWindowRectEx(&frame, WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_DLGMODALFRAME);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  // Centred on the primary screen by its full size.
  SetBounds((GetSystemMetrics(SM_CXSCREEN) - width) / 2,
            (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height);
}

void TImageOptionsForm::PaintWindow(HDC dc) {
  const RECT client = ClientRect();
  DrawFormBkgnd(dc, client.right, client.bottom);
  const OptionsLayout& l = layout_;
  DrawDottedLine(dc, l.lineX, l.lineTop, l.lineX, l.lineBottom);
  DrawPointer(dc, l.lineX, l.triangleY);
  // The line under the noise row is drawn only when the layout set a positive underNoiseY, which
  // the office rows do.
  if (l.underNoiseY > 0) DrawDottedLine(dc, l.edit1.left, l.underNoiseY, l.lineX, l.underNoiseY);
}

}  // namespace tessaroxa::dialogs
