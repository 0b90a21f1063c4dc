// A second instance's document reaches the main window in a WM_COPYDATA message of its
// own, or, from an older second instance, in the window text followed by the hand-over
// message. Either joins the queue of handed documents; a refused one is said there, in
// its turn, with the reason, and never from inside the message, whose sender waits.
#include "designer/main_form_win.h"

#include "ctlpaint/paintvane.h"
#include "designer/handed_documents.h"
#include "framework/application_win.h"
#include "framework/services_win.h"
#include "sealmodel/message_boxes_win.h"

namespace tessaroxa::designer {
namespace {

WNDPROC gClosingWindowPrevious = nullptr;

bool IsHandOver(UINT msg, LPARAM lparam) {
  const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
  return msg == WM_COPYDATA && data != nullptr && data->dwData == kHandOverCopyData;
}

// The main window's procedure while the form is destroyed: a wait there may still serve
// sent messages, and with the form's own handler gone the platform's answer to a
// hand-over would be 0, which the second start reads as a refusal.
LRESULT CALLBACK ClosingWindowProc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (IsHandOver(msg, lparam)) return static_cast<LRESULT>(HandOverReply::kClosing);
  const WNDPROC previous = gClosingWindowPrevious;
  // The last message: a main window made later (a test's next form) starts afresh.
  if (msg == WM_NCDESTROY) gClosingWindowPrevious = nullptr;
  return CallWindowProcW(previous, window, msg, wparam, lparam);
}

}  // namespace

void TfrmMain::AnswerHandOversAsClosing() {
  if (gClosingWindowPrevious != nullptr || !HandleAllocated()) return;
  gClosingWindowPrevious = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ClosingWindowProc)));
}

bool TfrmMain::HandOverMessage(framework::TMessage& message) {
  if (message.msg == WM_COPYDATA) {
    if (!IsHandOver(message.msg, message.lParam)) return false;
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(message.lParam);
    const HandedData handed = HandedPathOf(static_cast<const wchar_t*>(data->lpData), data->cbData);
    const HandOverReply reply =
        handed.valid ? steps_.TakeHandedDocument(handed.path) : HandOverReply::kRefused;
    message.result = static_cast<LRESULT>(reply);
  } else if (message.msg == WM_SECONDINSTANCE) {
    // Read whole: a maximised document's name may follow the handed text.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(Handle())) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(Handle(), text.data(), static_cast<int>(text.size()))));
    steps_.TakeHandedWindowText(WithoutMaximisedDocumentName(text));
    message.result = 0;
  } else {
    return false;
  }
  // The queue runs at the next idle moment; a message sent from another process alone
  // does not bring the loop round to it.
  framework::Application().WakeUp();
  return true;
}

// Past the close's question, in the close wait of a transmitting engraver, or with the
// loop ended: no document handed over now would open before the program ends.
bool TfrmMain::ClosingForGood() const {
  return closedForGood_ || (closing_ && ClosingForJob()) || framework::Application().Terminated();
}

DocumentRefusal TfrmMain::CheckOnDisk(const std::wstring& path) const {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    return {PathRefusal::kMissing, error != 0 ? error : ERROR_FILE_NOT_FOUND};
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return {PathRefusal::kFolder, 0};
  return {};
}

// The open failures' heading, the name and the reason, as a picture's refusal reads.
void TfrmMain::SayRefused(const std::wstring& path, const DocumentRefusal& refusal) {
  const RefusalReason reason = ReasonOf(refusal);
  const std::wstring why = reason.notADocument
                               ? texts_.At(TextTable::kMessageBox, Entry(TextTable::kMessageBox, 1))
                               : framework::SystemErrorText(reason.systemError);
  sealmodel::MsgBoxError(
      Handle(), texts_.At(TextTable::kMessageBox, Entry(TextTable::kMessageBox, 0)) + L"\r\r" +
                    ShownPath(path) + L"\r\r" + why);
}

}  // namespace tessaroxa::designer
