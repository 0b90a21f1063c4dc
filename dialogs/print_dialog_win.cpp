/*
 * Builds the print setup dialog from the print options, lays it out from measured control and
 * picture sizes, and writes the chosen values back. The constructor creates the controls and sets
 * their texts and fonts, then calls Arrange, which fills layout_. PaintFace later draws the
 * picture into layout_.picture. RunPrintDialog changes the options only when the dialog ends with
 * mrOk.
 */
#include "dialogs/print_dialog_win.h"

#include <algorithm>

#include "ctlpaint/paintvane.h"
#include "dialogs/dialog_results.h"
#include "dialogs/dialog_texts_win.h"
#include "dialogs/options_form_win.h"
#include "resourcelibs/brandmint/brandmint.h"

namespace tessaroxa::dialogs {
namespace {

// A missing or unreadable bitmap measures 0 by 0; the height is made positive because bottom-up
// bitmaps report it negative.
SIZE PictureSize(HBITMAP picture) {
  BITMAP info{};
  if (picture == nullptr || GetObjectW(picture, sizeof info, &info) == 0) return SIZE{0, 0};
  return SIZE{info.bmWidth, std::abs(info.bmHeight)};
}

}  // namespace

TfrmPrintSetup::TfrmPrintSetup(framework::TComponent* owner, const std::wstring& languageFile,
                               TPrintOptions options)
    : TOwnFrameForm(owner), picture_(static_cast<HBITMAP>(GetBrandmint(kPrinterPicture))) {
  const TDialogTexts texts(languageFile, L"PRINT_SETUP");
  // The option word is split here into check states and a copy count, and joined back in Result.
  const PrintChoices choices = PrintChoicesOf(options);

  Tile1 = new controls::TQelUnicodeTileLabel(this);
  Tile1->SetParent(this);
  Box1 = NewCheckBox(choices.positive);
  Box2 = NewCheckBox(choices.mirrored);
  Box3 = NewCheckBox(choices.vector);
  Box4 = NewCheckBox(choices.toEmf);
  Edit1 = new controls::TQelUnicodeLabelSpinEdit(this);
  Edit1->SetParent(this);
  // The spin edit accepts 1 to 100 copies and starts disabled when output goes to a metafile.
  Edit1->SetRange(1, 100);
  Edit1->SetValue(choices.copies);
  Edit1->SetEnabled(!choices.toEmf);
  Tile2 = new controls::TQelUnicodeTileLabel(this);
  Tile2->SetParent(this);
  Lbl1 = new controls::TQelUnicodeLabel(this);
  Lbl1->SetParent(this);
  Button1 = NewDialogButton(this, framework::mrOk);
  Button2 = NewDialogButton(this, framework::mrCancel);
  // Only the metafile choice decides whether copies can be given.
  Box4->OnClick = [this](framework::TControl*) { Edit1->SetEnabled(!Box4->Checked()); };

  Tile1->SetText(texts[0]);
  Box1->SetText(texts[1]);
  Box2->SetText(texts[2]);
  Box3->SetText(texts[3]);
  Box4->SetText(texts[4]);
  Edit1->SpinEditLabel()->SetText(texts[5]);
  Edit1->SetMetricUnit(texts[6]);
  Tile2->SetText(texts[7]);
  Button1->SetText(texts[8]);
  Button2->SetText(texts[9]);

  // Fonts are applied before the title colours are set, so each title gets the dialog font in its
  // own colour.
  ApplyDialogFonts(this);
  framework::TFont font = Font();
  font.SetColor(kPrintTitleColor);
  Tile1->SetFont(font);
  font.SetColor(kPrintSecondTitleColor);
  Tile2->SetFont(font);
  // Without an installed printer the note shows no resolution and is drawn in the no-printer
  // colour.
  if ((options & kPrinterInstalled) != 0) {
    Lbl1->SetText(texts[10] + DpiText(ResolutionOf(options)));
  } else {
    Lbl1->SetText(texts[11]);
    font.SetColor(kNoPrinterColor);
    Lbl1->SetFont(font);
  }
  // Arranging after the texts and fonts are set lets the measured heights match what is shown.
  Arrange();
}

controls::TQelUnicodeCheckBox* TfrmPrintSetup::NewCheckBox(bool checked) {
  auto* box = new controls::TQelUnicodeCheckBox(this);
  box->SetParent(this);
  box->SetChecked(checked);
  return box;
}

void TfrmPrintSetup::Arrange() {
  PrintMetrics m;
  // Only heights and the picture size are measured; widths come from the layout.
  m.pixelsPerInch = ScreenPixelsPerInch();
  m.tileHeight = Tile1->Height();
  m.checkHeight = Box1->Height();
  m.editHeight = Edit1->Height();
  m.noteHeight = Lbl1->Height();
  m.buttonHeight = Button1->Height();
  const SIZE picture = PictureSize(picture_.get());
  m.pictureWidth = picture.cx;
  m.pictureHeight = picture.cy;
  layout_ = LayoutPrintDialog(m);
  const PrintLayout& l = layout_;
  Tile1->ShowAt(l.tile1.left, l.tile1.top, l.tile1.right - l.tile1.left);
  controls::TQelUnicodeCheckBox* boxes[4] = {Box1, Box2, Box3, Box4};
  for (int i = 0; i < 4; ++i) boxes[i]->ShowAt(l.boxes[i].left, l.boxes[i].top);
  Edit1->ShowAt(l.edit1.left, l.edit1.top, l.edit1.right - l.edit1.left);
  Tile2->ShowAt(l.tile2.left, l.tile2.top, l.tile2.right - l.tile2.left);
  // The note keeps its own size and is only moved.
  Lbl1->SetBounds(l.note.left, l.note.top, Lbl1->Width(), Lbl1->Height());
  Button1->ShowAt(l.button1.left, l.button1.top, l.button1.right - l.button1.left);
  Button2->ShowAt(l.button2.left, l.button2.top, l.button2.right - l.button2.left);
  // Centres the form on the screen; e.g. a 1920-wide screen and a 400-wide layout give left 760.
  SetBounds((GetSystemMetrics(SM_CXSCREEN) - l.clientWidth) / 2,
            (GetSystemMetrics(SM_CYSCREEN) - l.clientHeight) / 2, l.clientWidth, l.clientHeight);
}

void TfrmPrintSetup::PaintFace(HDC dc) {
  if (!picture_) return;
  // The picture is stretched into layout_.picture, with white drawn transparent.
  const BoxRect& r = layout_.picture;
  StretchPrint(dc, picture_.get(), r.left, r.top, r.right - r.left, r.bottom - r.top, true, false,
               RGB(255, 255, 255), COLORONCOLOR);
}

// Collects the values of the four check boxes and the spin edit, and merges them into the given
// options through ApplyPrintChoices.
TPrintOptions TfrmPrintSetup::Result(TPrintOptions options) const {
  PrintChoices c;
  c.positive = Box1->Checked();
  c.mirrored = Box2->Checked();
  c.vector = Box3->Checked();
  c.toEmf = Box4->Checked();
  c.copies = Edit1->Value();
  return ApplyPrintChoices(options, c);
}

bool RunPrintDialog(HWND owner, TPrintOptions& options, const std::wstring& languageFile) {
  InitializeDialogs();
  TDialogOwnerBinding binding(owner);
  TfrmPrintSetup dialog(nullptr, languageFile, options);
  // Cancel or close leaves the options untouched and returns false.
  if (dialog.ShowModal() != framework::mrOk) return false;
  options = dialog.Result(options);
  return true;
}

}  // namespace tessaroxa::dialogs
