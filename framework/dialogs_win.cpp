/*
 * Runs the common dialogs. Execute hands each dialog to the service installed with
 * SetDialogService when one is set, else to the dialog's own RunPlatform, which RunPlatformDialog
 * also calls directly. Each RunPlatform fills a platform structure from the dialog's fields, shows
 * the platform dialog and, only when the user accepts, writes the choice back into those fields
 * (or into the printer, for print setup).
 */
#include "framework/dialogs_win.h"

#include <algorithm>

#include "framework/printer_win.h"
#include "framework/selected_files.h"

namespace tessaroxa::framework {

namespace {

TDialogService gDialogService;
// Characters of the zero-filled file-name buffer, which also holds the folder and every name of a
// multiple selection.
constexpr size_t kFileBufferChars = 32 * 1024;

}  // namespace

void SetDialogService(TDialogService service) { gDialogService = std::move(service); }

bool RunPlatformDialog(TCommonDialog& dialog, HWND owner) { return dialog.RunPlatform(owner); }

bool TCommonDialog::Execute(HWND owner) {
  if (gDialogService) return gDialogService(*this, owner);
  return RunPlatform(owner);
}

// The platform wants NUL-separated pairs ending in an empty string: "A|*.a" becomes "A\0*.a\0\0".
std::wstring PlatformFilter(const std::wstring& filter) {
  std::wstring result = filter;
  std::replace(result.begin(), result.end(), L'|', L'\0');
  result.push_back(L'\0');
  result.push_back(L'\0');
  return result;
}

bool TOpenDialog::RunPlatform(HWND owner) {
  std::vector<wchar_t> buffer(kFileBufferChars, L'\0');
  // At most size-1 characters are copied, so the zero-filled buffer always keeps a terminating
  // NUL.
  std::copy_n(fileName.c_str(), std::min(fileName.size(), buffer.size() - 1), buffer.begin());
  std::wstring platformFilter = PlatformFilter(filter);
  OPENFILENAMEW info{};
  info.lStructSize = sizeof info;
  info.hwndOwner = owner;
  info.lpstrFilter = filter.empty() ? nullptr : platformFilter.c_str();
  // A negative index is passed as 0.
  info.nFilterIndex = static_cast<DWORD>(std::max(filterIndex, 0));
  info.lpstrFile = buffer.data();
  info.nMaxFile = static_cast<DWORD>(buffer.size());
  info.lpstrInitialDir = initialDir.empty() ? nullptr : initialDir.c_str();
  info.lpstrTitle = title.empty() ? nullptr : title.c_str();
  info.lpstrDefExt = defaultExt.empty() ? nullptr : defaultExt.c_str();
  info.Flags = options | OFN_EXPLORER | (multiSelect ? OFN_ALLOWMULTISELECT : 0);
  if (templateData) {
    info.Flags |= OFN_ENABLETEMPLATEHANDLE;
    // With OFN_ENABLETEMPLATEHANDLE the platform reads the in-memory template through hInstance;
    // templateData wins over templateName.
    info.hInstance = reinterpret_cast<HINSTANCE>(const_cast<DLGTEMPLATE*>(templateData));
  } else if (!templateName.empty()) {
    info.Flags |= OFN_ENABLETEMPLATE;
    info.hInstance = templateModule;
    info.lpTemplateName = templateName.c_str();
  }
  if (hook) {
    info.Flags |= OFN_ENABLEHOOK;
    info.lpfnHook = hook;
    info.lCustData = hookData;
  }
  BOOL accepted = Kind() == TDialogKind::Save ? GetSaveFileNameW(&info) : GetOpenFileNameW(&info);
  if (!accepted) return false;
  // The index is written back only on acceptance, so a cancelled dialog keeps the caller's choice.
  filterIndex = static_cast<int>(info.nFilterIndex);
  // Only a multiple selection is read as a folder and names: in any other dialog the
  // platform's one name may be shorter than the name the buffer started with.
  files = SelectedFiles(buffer.data(), buffer.size(), multiSelect ? info.nFileOffset : 0);
  // An empty selection leaves fileName empty.
  fileName = files.empty() ? std::wstring() : files.front();
  return true;
}

bool TColorDialog::RunPlatform(HWND owner) {
  CHOOSECOLORW info{};
  info.lStructSize = sizeof info;
  info.hwndOwner = owner;
  // CC_RGBINIT starts the dialog on this colour; customColors must point to the platform's 16
  // custom-colour entries, which the dialog reads and writes.
  info.rgbResult = ColorToRGB(color);
  info.lpCustColors = customColors;
  info.Flags = options | CC_RGBINIT;
  if (!ChooseColorW(&info)) return false;
  color = info.rgbResult;
  return true;
}

bool TFontDialog::RunPlatform(HWND owner) {
  LOGFONTW logFont{};
  // Reads the current font's description so that CF_INITTOLOGFONTSTRUCT opens the dialog on it;
  // the dialog writes the user's choice back into logFont.
  GetObjectW(font.Handle(), sizeof logFont, &logFont);
  CHOOSEFONTW info{};
  info.lStructSize = sizeof info;
  info.hwndOwner = owner;
  info.lpLogFont = &logFont;
  info.rgbColors = ColorToRGB(font.Color());
  info.Flags = CF_INITTOLOGFONTSTRUCT | CF_SCREENFONTS | CF_EFFECTS;
  if (!ChooseFontW(&info)) return false;
  font.SetName(logFont.lfFaceName);
  font.SetHeight(logFont.lfHeight);
  font.SetCharset(logFont.lfCharSet);
  unsigned style = 0;
  // Weights from FW_BOLD (700) up count as bold, so a 600 semibold becomes regular.
  if (logFont.lfWeight >= FW_BOLD) style |= fsBold;
  if (logFont.lfItalic) style |= fsItalic;
  if (logFont.lfUnderline) style |= fsUnderline;
  if (logFont.lfStrikeOut) style |= fsStrikeOut;
  font.SetStyle(style);
  font.SetColor(info.rgbColors);
  return true;
}

bool TPrinterSetupDialog::RunPlatform(HWND owner) {
  PRINTDLGW info{};
  info.lStructSize = sizeof info;
  info.hwndOwner = owner;
  info.Flags = PD_PRINTSETUP;
  // PrintDlgW allocates hDevNames and hDevMode; both are freed at the end whether or not the user
  // accepted.
  const bool accepted = PrintDlgW(&info) != FALSE;
  TPrinter& printer = Printer();
  if (accepted && info.hDevNames) {
    if (auto* names = static_cast<DEVNAMES*>(GlobalLock(info.hDevNames))) {
      // The device name sits wDeviceOffset characters from the start of DEVNAMES and is copied
      // before unlocking.
      const std::wstring device = reinterpret_cast<const wchar_t*>(names) + names->wDeviceOffset;
      GlobalUnlock(info.hDevNames);
      const std::vector<std::wstring> printers = printer.Printers();
      auto found = std::find(printers.begin(), printers.end(), device);
      // A device missing from Printers() leaves the printer index unchanged.
      if (found != printers.end())
        printer.SetPrinterIndex(static_cast<int>(found - printers.begin()));
    }
  }
  if (accepted && info.hDevMode) {
    if (auto* mode = static_cast<DEVMODEW*>(GlobalLock(info.hDevMode))) {
      // Orientation is taken only when the mode marks it valid; any value other than landscape
      // becomes portrait.
      if (mode->dmFields & DM_ORIENTATION)
        printer.SetOrientation(mode->dmOrientation == DMORIENT_LANDSCAPE
                                   ? TPrinterOrientation::Landscape
                                   : TPrinterOrientation::Portrait);
      GlobalUnlock(info.hDevMode);
    }
  }
  if (info.hDevNames) GlobalFree(info.hDevNames);
  if (info.hDevMode) GlobalFree(info.hDevMode);
  return accepted;
}

}  // namespace tessaroxa::framework
