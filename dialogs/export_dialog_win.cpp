/*
 * Builds the export dialog on the shared image-options form. It fills the resolution, makes the
 * check boxes, the noise row and a format list with icons cut from a resource strip. It then sets
 * every text from the pack's numbered keys and lays out the controls using the list's measured row
 * height. Result reads the controls into ExportChoices and lets ApplyExportChoices write the word.
 * RunExportDialog hands the class to the shared modal runner.
 */
#include "dialogs/export_dialog_win.h"

#include <windows.h>

#include "common/gdi_holders_win.h"
#include "common/this_module_win.h"
#include "dialogs/dialog_results.h"
#include "dialogs/dialog_texts_win.h"
#include "imaging/pixvane.h"

namespace tessaroxa::dialogs {
namespace {

constexpr int kIconSize = 16;

// The seven format icons from the strip that the build draws into the library.
framework::TImageList* LoadFormatIcons(framework::TComponent* owner) {
  // The list is returned even when the strip fails to load, so the formats show without icons.
  auto* list = new framework::TImageList(owner, kIconSize, kIconSize);
  framework::TBitmap all;
  {
    // The strip handle is freed at the end of this block, after its pixels are copied into `all`.
    const OwnedGdi<HBITMAP> strip(LoadBitmapFromResource(ThisModule(), L"EXPORT_FORMAT_ICONS"));
    if (!strip || !all.Assign(strip.get(), framework::TPixelFormat::pf24bit)) return list;
  }
  // Stops after the format count or when the strip runs out: a strip 80 pixels wide gives five
  // icons.
  for (int i = 0; i < kExportFormatCount && (i + 1) * kIconSize <= all.Width(); ++i) {
    framework::TBitmap icon;
    if (!icon.Create(kIconSize, kIconSize, framework::TPixelFormat::pf24bit)) break;
    BitBlt(icon.Canvas().Handle(), 0, 0, kIconSize, kIconSize, all.Canvas().Handle(), i * kIconSize,
           0, SRCCOPY);
    // White pixels of each icon become transparent in the list.
    list->AddMasked(icon, framework::clWhite);
  }
  return list;
}

}  // namespace

TfrmExport::TfrmExport(framework::TComponent* owner, const std::wstring& languageFile,
                       TImageOptions options)
    : TImageOptionsForm(owner) {
  const TDialogTexts texts(languageFile, L"EXPORT_IMAGE");
  Edit1->SetValue(ResolutionOf(options));
  Edit1->SetMetricUnit(L"dpi");
  Box1 = NewCheckBox(false);
  Box2 = NewCheckBox(false);
  Box3 = NewCheckBox(false);
  Box4 = NewCheckBox(false);
  MakeNoiseRow();
  ImageList1 = LoadFormatIcons(this);
  List = new framework::TComboBoxEx(this);
  List->SetParent(this);
  List->SetImages(ImageList1);
  MakeRightColumn(4);

  SetText(texts[0]);
  Tile1->SetText(texts[1]);
  Edit1->SpinEditLabel()->SetText(texts[2]);
  Edit2->SpinEditLabel()->SetText(texts[3]);
  Edit2->SetMetricUnit(texts[4]);
  Box1->SetText(texts[5]);
  Box2->SetText(texts[6]);
  Box3->SetText(texts[7]);
  Box4->SetText(texts[8]);
  Box5->SetText(texts[9]);
  Edit3->SpinEditLabel()->SetText(texts[10]);
  // The format names are keys 11 onward, one per row, and each item's data is its row number.
  for (int row = 0; row < kExportFormatCount; ++row) List->AddItem(texts[11 + row], row);
  List->SetItemIndex(0);
  Tile2->SetText(texts[18]);
  SetResolutionNotes(texts[19], texts[20], texts[21], (options & kPrinterInstalled) != 0);
  notes[2]->SetText(NoteText(texts[22]));
  notes[3]->SetText(NoteText(texts[23]));
  Button1->SetText(texts[24]);
  Button2->SetText(texts[25]);

  OptionsMetrics metrics;
  metrics.listRows = kExportFormatCount;
  // Reading the handle makes the combo's window, so ItemHeight is the platform's value when it is
  // measured below.
  List->Handle();  // the platform gives the row height once the window exists
  TEXTMETRICW text{};
  {
    // The form's font is selected into a temporary DC to read its text height for the row
    // calculation.
    const WindowDC dc;
    const DcSelection font(dc.get(), Font().Handle());
    GetTextMetricsW(dc.get(), &text);
  }
  metrics.listRowHeight = ListRowHeight(List->ItemHeight(), text.tmHeight, text.tmInternalLeading);
  Arrange(metrics, {Box1, Box2, Box3, Box4, Box5});
  const BoxRect& l = Layout().list;
  List->SetBounds(l.left, l.top, l.right - l.left, l.bottom - l.top);
  List->Show();
}

TImageOptions TfrmExport::Result(TImageOptions options) const {
  ExportChoices c;
  c.resolution = Edit1->Value();
  // This can be -1 when nothing is selected; ApplyExportChoices treats that as row 0.
  c.formatRow = List->ItemIndex();
  c.noise = Box5->Checked();
  c.noiseLevel = Edit3->Value();
  c.mirror = Box1->Checked();
  c.negative = Box2->Checked();
  c.clipboard = Box3->Checked();
  c.antiAliased = Box4->Checked();
  return ApplyExportChoices(options, c);
}

bool RunExportDialog(HWND owner, TImageOptions& options, int& angle,
                     const std::wstring& languageFile) {
  return RunImageOptionsDialog<TfrmExport>(owner, options, angle, languageFile);
}

}  // namespace tessaroxa::dialogs
