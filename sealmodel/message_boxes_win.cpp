/*
 * Thin wrappers that choose icon and button flags and pass the application's title to
 * framework::ShowPrompt, plus a check that a usable printer exists.
 */
#include "sealmodel/message_boxes_win.h"

#include "framework/application_win.h"
#include "framework/printer_win.h"
#include "framework/services_win.h"

namespace tessaroxa::sealmodel {

namespace {

int Show(HWND owner, const std::wstring& text, UINT flags) {
  return framework::ShowPrompt(owner, text, framework::Application().Title(), flags);
}

}  // namespace

int MsgBoxYesNo(HWND owner, const std::wstring& text) {
  return Show(owner, text, MB_ICONWARNING | MB_YESNO);
}
int MsgBoxYesNoCancel(HWND owner, const std::wstring& text) {
  return Show(owner, text, MB_ICONWARNING | MB_YESNOCANCEL);
}
int MsgBoxInfo(HWND owner, const std::wstring& text) {
  return Show(owner, text, MB_ICONINFORMATION | MB_OK);
}
int MsgBoxWarning(HWND owner, const std::wstring& text) {
  return Show(owner, text, MB_ICONWARNING | MB_OK);
}
int MsgBoxError(HWND owner, const std::wstring& text) {
  return Show(owner, text, MB_ICONERROR | MB_OK);
}

bool PrinterInstalled() {
  framework::TPrinter& printer = framework::Printer();
  // Printing counts as possible only when the printer list is not empty, a printer is chosen and
  // its capabilities can be read.
  if (printer.Printers().empty() || !printer.HasPrinter()) return false;
  return printer.Caps().has_value();
}

}  // namespace tessaroxa::sealmodel
