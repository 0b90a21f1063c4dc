// Small wrappers over the platform's common dialogs: open and save (filters, a default
// extension, several files, a child template of the caller's module with its hook),
// colour and font. Each runs through one replaceable service, so tests answer it; the
// default shows the real dialog.
#pragma once

#include <windows.h>

#include <commdlg.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/graphics_win.h"

namespace tessaroxa::framework {

enum class TDialogKind { Open, Save, Color, Font, PrinterSetup };
class TCommonDialog;

// Shows `dialog` and returns true when the user accepted it, after storing the choice
// in the dialog. An empty function restores the real dialogs.
using TDialogService = std::function<bool(TCommonDialog& dialog, HWND owner)>;
void SetDialogService(TDialogService service);

class TCommonDialog {
 public:
  explicit TCommonDialog(TDialogKind kind) : kind_(kind) {}
  virtual ~TCommonDialog() = default;
  TDialogKind Kind() const { return kind_; }
  // Runs the dialog (through the service); true when accepted.
  bool Execute(HWND owner = nullptr);

 protected:
  friend bool RunPlatformDialog(TCommonDialog& dialog, HWND owner);
  virtual bool RunPlatform(HWND owner) = 0;

 private:
  TDialogKind kind_;
};

class TOpenDialog : public TCommonDialog {
 public:
  explicit TOpenDialog(TDialogKind kind = TDialogKind::Open) : TCommonDialog(kind) {}
  // "Pictures (*.bmp)|*.bmp|All files|*.*": description and pattern pairs.
  std::wstring filter;
  int filterIndex = 1;  // 1-based, as the platform counts
  std::wstring fileName, initialDir, defaultExt, title;
  DWORD options = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
  bool multiSelect = false;
  std::vector<std::wstring> files;  // the chosen files (one unless multiSelect)
  // A child dialog template of `templateModule` shown inside the dialog, with its hook.
  HINSTANCE templateModule = nullptr;
  std::wstring templateName;
  LPOFNHOOKPROC hook = nullptr;
  LPARAM hookData = 0;
  // A child template built in memory instead (used before templateName); the caller
  // keeps it alive while the dialog runs.
  const DLGTEMPLATE* templateData = nullptr;

 protected:
  bool RunPlatform(HWND owner) override;
};

class TSaveDialog : public TOpenDialog {
 public:
  TSaveDialog() : TOpenDialog(TDialogKind::Save) {
    options = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT;
  }
};

class TColorDialog : public TCommonDialog {
 public:
  TColorDialog() : TCommonDialog(TDialogKind::Color) {}
  TColor color = clBlack;
  COLORREF customColors[16] = {};
  DWORD options = CC_RGBINIT | CC_FULLOPEN;

 protected:
  bool RunPlatform(HWND owner) override;
};

class TFontDialog : public TCommonDialog {
 public:
  TFontDialog() : TCommonDialog(TDialogKind::Font) {}
  TFont font;

 protected:
  bool RunPlatform(HWND owner) override;
};

// The platform's printer setup: after OK the framework's printer is the chosen one, in
// the chosen orientation.
class TPrinterSetupDialog : public TCommonDialog {
 public:
  TPrinterSetupDialog() : TCommonDialog(TDialogKind::PrinterSetup) {}

 protected:
  bool RunPlatform(HWND owner) override;
};

// "A|*.a|B|*.b" as the platform's double-zero-terminated list.
std::wstring PlatformFilter(const std::wstring& filter);

}  // namespace tessaroxa::framework
