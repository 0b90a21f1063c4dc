// The print setup dialog: positive or negative, mirrored, vector output, printing into
// a metafile instead of the printer, and the number of copies, on an own-frame face
// with the printer picture.
#pragma once

#include <windows.h>

#include <string>

#include "common/gdi_holders_win.h"
#include "controls/spin_edit_win.h"
#include "controls/unicode_button_win.h"
#include "controls/unicode_labels_win.h"
#include "dialogs/dialog_frames_win.h"
#include "dialogs/option_words.h"
#include "dialogs/print_layout.h"

namespace tessaroxa::dialogs {

inline constexpr COLORREF kPrintTitleColor = 0x9000EF;
inline constexpr COLORREF kPrintSecondTitleColor = 0xE8A088;
inline constexpr COLORREF kNoPrinterColor = 0x4000D0;

class TfrmPrintSetup : public TOwnFrameForm {
 public:
  TfrmPrintSetup(framework::TComponent* owner, const std::wstring& languageFile,
                 TPrintOptions options);

  controls::TQelUnicodeTileLabel* Tile1 = nullptr;
  controls::TQelUnicodeTileLabel* Tile2 = nullptr;
  controls::TQelUnicodeCheckBox* Box1 = nullptr;        // positive
  controls::TQelUnicodeCheckBox* Box2 = nullptr;        // mirrored
  controls::TQelUnicodeCheckBox* Box3 = nullptr;        // vector output
  controls::TQelUnicodeCheckBox* Box4 = nullptr;        // print to an EMF file
  controls::TQelUnicodeLabelSpinEdit* Edit1 = nullptr;  // copies, 1-100
  controls::TQelUnicodeLabel* Lbl1 = nullptr;           // the resolution note
  controls::TQelUnicodeButton* Button1 = nullptr;       // OK
  controls::TQelUnicodeButton* Button2 = nullptr;       // Cancel

  HBITMAP PrinterPicture() const { return picture_.get(); }
  const PrintLayout& Layout() const { return layout_; }
  TPrintOptions Result(TPrintOptions options) const;

 protected:
  void PaintFace(HDC dc) override;

 private:
  controls::TQelUnicodeCheckBox* NewCheckBox(bool checked);
  void Arrange();

  OwnedGdi<HBITMAP> picture_;
  PrintLayout layout_;
};

bool RunPrintDialog(HWND owner, TPrintOptions& options, const std::wstring& languageFile);

}  // namespace tessaroxa::dialogs
