/*
 * The send-to-office dialog. It builds its rows on the shared options form in tab order, labels
 * them from the pack's DOCBRIDGE section and lays them out with the office spacing. The
 * resolution, caption target and printer note come from the incoming option word. Result later
 * folds the control states back into that word.
 */
#include "dialogs/office_dialog_win.h"

#include "dialogs/dialog_results.h"
#include "dialogs/dialog_texts_win.h"

namespace tessaroxa::dialogs {

TfrmSendOffice::TfrmSendOffice(framework::TComponent* owner, const std::wstring& languageFile,
                               TImageOptions options)
    : TImageOptionsForm(owner) {
  const TDialogTexts texts(languageFile, L"DOCBRIDGE");
  Edit1->SetValue(ResolutionOf(options));
  Edit1->SetMetricUnit(L"dpi");
  // Creation order is tab order, so Box1 to Box4, the base's noise row and Box6 must be made in
  // this sequence.
  Box1 = NewCheckBox(true);
  Box2 = NewCheckBox(false);
  Box3 = NewCheckBox(true);
  Box4 = NewCheckBox(false);
  MakeNoiseRow();
  Box6 = NewCheckBox(false);
  // Three notes: screen resolution, printer or no-printer warning, and the free note at notes[2].
  MakeRightColumn(3);

  std::wstring caption = texts[0];
  // The target name is appended only when the choice field names a known office program; otherwise
  // the caption is texts[0] alone.
  if (const auto target = OfficeTargetName(ChoiceOf(options))) caption += *target;
  SetText(caption);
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
  Box6->SetText(texts[11]);
  Tile2->SetText(texts[12]);
  // Needs Edit1's value set first, because the printer note shows that resolution. The printer bit
  // picks which of texts[14] and texts[15] is used.
  SetResolutionNotes(texts[13], texts[14], texts[15], (options & kPrinterInstalled) != 0);
  notes[2]->SetText(NoteText(texts[16]));
  Button1->SetText(texts[17]);
  Button2->SetText(texts[18]);

  OptionsMetrics metrics;
  metrics.officeRows = true;
  // officeRows adds the sixth check-box slot and the dotted line under the noise row. The six
  // boxes go in layout order.
  Arrange(metrics, {Box1, Box2, Box3, Box4, Box5, Box6});
}

// Reads every control into OfficeChoices and lets ApplyOfficeChoices merge them into the incoming
// word, so bits it does not set survive.
TImageOptions TfrmSendOffice::Result(TImageOptions options) const {
  OfficeChoices c;
  c.resolution = Edit1->Value();
  c.noise = Box5->Checked();
  c.noiseLevel = Edit3->Value();
  c.transparent = Box1->Checked();
  c.mirror = Box2->Checked();
  c.pngFile = Box3->Checked();
  c.negative = Box4->Checked();
  c.skipDialog = Box6->Checked();
  return ApplyOfficeChoices(options, c);
}

bool RunOfficeDialog(HWND owner, TImageOptions& options, int& angle,
                     const std::wstring& languageFile) {
  return RunImageOptionsDialog<TfrmSendOffice>(owner, options, angle, languageFile);
}

}  // namespace tessaroxa::dialogs
