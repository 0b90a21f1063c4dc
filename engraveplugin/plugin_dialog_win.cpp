/*
 * Implements the base form of the plug-in's settings dialogs and the layout and settings-write
 * helpers they use. TPluginDialog sets dialog borders, double buffering and the icon font. It
 * parents its window to the host's window when that still exists, paints the gradient background
 * and turns hits on the client area into caption hits. DialogColumn places controls one below
 * another, moving Top down by each one's height plus kGap. The write helpers show the system's
 * text for a failed write together with the settings file's path.
 */
#include "engraveplugin/plugin_dialog_win.h"

#include "ctlpaint/paintvane.h"
#include "engraveplugin/plugin_files_win.h"
#include "sealmodel/message_boxes_win.h"

namespace tessaroxa::engraveplugin {
namespace {

std::wstring SystemErrorText(DWORD error) {
  wchar_t* buffer = nullptr;
  // With ALLOCATE_BUFFER the system allocates the text and stores its address through the buffer
  // argument, so it must be released with LocalFree.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = length != 0 && buffer != nullptr ? std::wstring(buffer, length) : L"";
  if (buffer != nullptr) LocalFree(buffer);
  // System messages end in a line break; trimming it keeps the file name on the very next line.
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) {
    text.pop_back();
  }
  // A code without system text still shows, as "Error 5" for code 5.
  if (text.empty()) text = L"Error " + std::to_wstring(error);
  return text;
}

}  // namespace

TPluginDialog::TPluginDialog(HWND owner) : framework::TCustomForm(nullptr), owner_(owner) {
  SetBorderStyle(framework::TFormBorderStyle::Dialog);
  SetDoubleBuffered(true);
  SetFont(framework::Screen().IconFont());
}

void TPluginDialog::PlaceWithClientSize(int width, int height) {
  RECT frame{0, 0, width, height};
  const HWND window = Handle();
  // Grows the client rectangle by the borders and caption of the window's current styles to give
  // the outer size.
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
  const int outer_width = frame.right - frame.left, outer_height = frame.bottom - frame.top;
  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // Example: a work area 0 to 1920 wide and an outer width of 600 give a left of 660; a window
  // wider than the area is clamped to its left or top edge instead of going off screen.
  SetBounds(std::max<int>(work.left, (work.left + work.right - outer_width) / 2),
            std::max<int>(work.top, (work.top + work.bottom - outer_height) / 2), outer_width,
            outer_height);
}

void TPluginDialog::CreateParams(framework::TCreateParams& params) {
  framework::TCustomForm::CreateParams(params);
  // IsWindow keeps a handle to a window that has since gone from being used as the parent.
  if (owner_ != nullptr && IsWindow(owner_)) params.parentWindow = owner_;
}

void TPluginDialog::WndProc(framework::TMessage& message) {
  // The base handler runs first so that its hit-test answer exists to be changed.
  framework::TCustomForm::WndProc(message);
  // The dialogs have no room to spare for a caption to drag: the whole face drags them.
  if (message.msg == WM_NCHITTEST && message.result == HTCLIENT) message.result = HTCAPTION;
}

void TPluginDialog::PaintWindow(HDC dc) { GradientDrawBkgnd(dc, ClientWidth(), ClientHeight()); }

void DialogColumn::Add(controls::TQelUnicodeTileLabel* title) {
  title->ShowAt(Left, Top, Width);
  Top += title->Height() + kGap;
}

void DialogColumn::Add(controls::TQelUnicodeLabelSpinEdit* box) {
  box->ShowAt(Left, Top, Width);
  Top += box->Height() + kGap;
}

void DialogColumn::Add(controls::TQelUnicodeLabelComboBoxEx* box) {
  box->ShowAt(Left, Top, Width, box->Height());
  Top += box->Height() + kGap;
}

void DialogColumn::Add(controls::TQelUnicodeCheckBox* box) {
  box->ShowAt(BoxLeft(), Top);
  Top += box->Height() + kGap;
}

void DialogColumn::Add(controls::TQelUnicodeButton* button) {
  button->ShowAt(BoxLeft(), Top, BoxWidth());
  Top += button->Height() + kGap;
}

void DialogColumn::AddSideBySide(controls::TQelUnicodeButton* first,
                                 controls::TQelUnicodeButton* second) {
  // Example: a BoxWidth of 200 gives halves of 97, with the second at BoxLeft + 103, so the gap is
  // 6 and the right edges line up; an odd width widens the gap by one.
  const int half = (BoxWidth() - kGap) / 2;
  first->ShowAt(BoxLeft(), Top, half);
  second->ShowAt(BoxLeft() + BoxWidth() - half, Top, half);
  Top += std::max(first->Height(), second->Height()) + kGap;
}

controls::TQelUnicodeLabelSpinEdit* AddSpinBox(framework::TCustomForm* form,
                                               controls::TValueType type, double min, double max,
                                               int decimals, bool buttons) {
  auto* box = new controls::TQelUnicodeLabelSpinEdit(form);
  box->SetParent(form);
  box->SetValueType(type);
  box->SetDecimal(decimals);
  box->SetRange(min, max);
  if (buttons) box->CreateButton();
  return box;
}

void SetComboItems(controls::TQelUnicodeLabelComboBoxEx* box,
                   const std::vector<std::wstring>& texts, std::size_t first, std::size_t count) {
  // The index is kept by position, so after refilling it selects whatever text now sits there.
  const int chosen = box->ItemIndex();
  box->ClearItems();
  // Stops at the end of texts, so a count that runs past it yields fewer items.
  for (std::size_t i = first; i < first + count && i < texts.size(); ++i) box->AddItem(texts[i]);
  box->SetItemIndex(chosen);
}

void SetFontColor(framework::TControl* control, framework::TColor color) {
  // The font is read as a copy, recoloured and set back, since changing the copy alone would not
  // reach the control.
  framework::TFont font = control->Font();
  font.SetColor(color);
  control->SetFont(font);
}

bool WriteSectionOrReport(HWND owner, const std::wstring& section, const SettingsEntries& entries) {
  unsigned long error = 0;
  if (WriteSettingsSection(section, entries, &error)) return true;
  ReportWriteFailure(owner, error);
  return false;
}

void ReportWriteFailure(HWND owner, unsigned long error) {
  sealmodel::MsgBoxError(owner, SystemErrorText(error) + L"\n" + SettingsFileName());
}

}  // namespace tessaroxa::engraveplugin
