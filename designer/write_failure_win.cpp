/*
 * Builds the message for a file that could not be written: its name, the pack's text for box 12 of
 * the message-box section and, for a nonzero code, the system's text. Two carriage returns
 * separate the parts, and it is shown as an error box.
 */
#include "designer/write_failure_win.h"

#include "controls/text_routines.h"
#include "framework/services_win.h"
#include "sealmodel/message_boxes_win.h"
#include "sealmodel/text_table.h"

namespace tessaroxa::designer {

namespace {

constexpr int kWriteFailedBox = 12;

}  // namespace

void ShowWriteFailure(HWND owner, const std::wstring& name, DWORD error) {
  std::wstring text = name + L"\r\r" +
                      controls::ExpandLineBreaks(
                          sealmodel::UnitText(sealmodel::kMessageBoxSection, kWriteFailedBox), 2);
  if (error != 0) text += L"\r\r" + framework::SystemErrorText(error);
  sealmodel::MsgBoxError(owner, text);
}

}  // namespace tessaroxa::designer
