// The picture open and save dialogs: the platform's file dialog with a preview of the
// selected picture (loaded through the module's registered picture formats) and a
// strip holding a resolution field and an extra check box, both disabled unless the
// caller enables them.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "controls/control_bar_win.h"
#include "controls/spin_edit_win.h"
#include "framework/bitmap_win.h"
#include "framework/dialogs_win.h"
#include "framework/std_controls_win.h"

namespace tessaroxa::controls {

// The dialog's controls the strip is placed from.
constexpr int kDialogFileList = 1120;
constexpr int kDialogSecondList = 1121;
constexpr int kDialogTypeCombo = 1136;
// The template's placeholder for the platform's controls.
constexpr int kDialogStandardControls = 1119;

// A framework window that lives inside a window of the platform's dialog.
class TDialogHosted : public TQelControlBar {
 public:
  using TQelControlBar::TQelControlBar;
  void SetHostWindow(HWND host) { host_ = host; }

 protected:
  void CreateParams(framework::TCreateParams& params) override;

 private:
  HWND host_ = nullptr;
};

// The preview: the picture fitted and centred above its caption.
class TPicturePreview : public framework::TCustomControl {
 public:
  explicit TPicturePreview(framework::TComponent* owner);
  void SetHostWindow(HWND host) { host_ = host; }
  framework::TLabel* Caption() const { return caption_; }
  const framework::TGraphic* Picture() const { return picture_.get(); }
  void SetPicture(std::unique_ptr<framework::TGraphic> picture);

 protected:
  void CreateParams(framework::TCreateParams& params) override;
  void Paint() override;
  void Resize() override;

 private:
  HWND host_ = nullptr;
  framework::TLabel* caption_;
  std::unique_ptr<framework::TGraphic> picture_;
};

class TQelOpenDialog : public framework::TOpenDialog {
 public:
  TQelOpenDialog();
  ~TQelOpenDialog() override;

  // The resolution in dots per inch: the edit's value rounded, at least 1.
  int GetResolution() const;
  // True only when the extra check box is enabled and checked.
  bool GetAntiAliased() const;
  void SetExtrasEnabled(bool enabled);

  TQelControlBar* Strip() const { return strip_; }
  TQelUnicodeLabelSpinEdit* ResolutionEdit() const { return resolution_; }
  TQelUnicodeCheckBox* ExtraCheckBox() const { return extra_; }
  TPicturePreview* Preview() const { return preview_; }
  // The platform's dialog window while it is shown.
  HWND DialogWindow() const { return dialog_; }

  // Fired once the dialog is laid out and shown, and after each selection change.
  std::function<void(TQelOpenDialog& dialog)> OnShown, OnSelectionChanged;

 protected:
  explicit TQelOpenDialog(framework::TDialogKind kind);
  bool RunPlatform(HWND owner) override;

 private:
  static UINT_PTR CALLBACK Hook(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
  void Build();
  void InitDialog(HWND child);
  void Shown();
  void Resized();
  void SelectionChanged();
  void Closed();

  framework::TComponent owner_{nullptr};
  TDialogHosted* strip_;
  TQelUnicodeLabelSpinEdit* resolution_;
  TQelUnicodeCheckBox* extra_;
  TPicturePreview* preview_;
  std::vector<WORD> template_;
  HWND dialog_ = nullptr;
  HWND child_ = nullptr;
};

class TQelSaveDialog : public TQelOpenDialog {
 public:
  TQelSaveDialog();
};

}  // namespace tessaroxa::controls
