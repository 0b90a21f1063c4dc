// The property window's on-screen keyboard: a keyboard and a large memo beside the
// layout, for typing a text element's text with the mouse.
#include <windows.h>

#include "designer/editor_form_win.h"
#include "geometry/element_kind.h"
#include "sealmodel/seal_element_win.h"
#include "sealmodel/seal_object_win.h"

namespace tessaroxa::designer {

namespace {

// The gap kept between the keyboard, the memo and the client area's edges.
constexpr int kKeyboardMargin = 4;
// The keyboard counts as open while the client area is wider than the layout by more.
constexpr int kOpenSlack = 8;

// One memo line per carriage return; a last line that is not empty too.
std::wstring MemoLinesOf(const std::wstring& text) {
  // Each carriage return becomes a memo line break, and an empty last line is dropped. For
  // example, "ab\rcd" gives "ab\r\ncd", "ab\r" gives "ab\r\n", and an empty text gives an empty
  // memo.
  std::wstring memo;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = text.find(L'\r', start);
    const std::wstring line =
        text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    if (end == std::wstring::npos) {
      if (!line.empty()) memo += line;
      break;
    }
    memo += line + L"\r\n";
    start = end + 1;
  }
  return memo;
}

}  // namespace

// The open state is read from the width alone. OpenKeyboard widens the client area past the
// keyboard's right edge, and KeybrdClose sets it back to baseWidth_.
bool TfrmEditor::KeyboardOpen() const { return ClientWidth() > baseWidth_ + kOpenSlack; }

void TfrmEditor::Btn6Click() {
  if (KeyboardOpen()) {
    KeybrdClose();
    return;
  }
  if (IsTextElementLayout(layoutKind_)) OpenKeyboard();
}

void TfrmEditor::OpenKeyboard() {
  if (!element_) return;
  const std::wstring text = element_->GetString(sealmodel::acText);
  // The hint keeps the text as it was at opening. Its length later decides whether the saved
  // offsets are written back.
  SetHint(text);
  savedCharOffsets_.clear();
  for (const geometry::TPoint& p : element_->TextDeltaData())
    savedCharOffsets_.push_back(POINT{p.x, p.y});

  // Only line text takes Enter in the memo. Its carriage returns are shown as lines, and other
  // text goes in unchanged.
  const bool lineText = element_->Kind() == geometry::ekLineText;
  memo_->SetText(L"");
  memo_->SetWantReturns(lineText);
  memo_->SetText(lineText ? MemoLinesOf(text) : text);

  keybrd_->ShowAt(baseWidth_, 0);
  // The keyboard sits right of the layout, its bottom one margin above the client area's bottom.
  keybrd_->SetBounds(baseWidth_, ClientHeight() - keybrd_->Height() - kKeyboardMargin,
                     keybrd_->Width(), keybrd_->Height());
  framework::TFont font = memo_->Font();
  font.SetName(element_->GetString(sealmodel::acFontName));
  memo_->SetFont(font);
  // The memo takes the keyboard's left and width and fills the height above it, less three
  // margins.
  memo_->ShowAt(keybrd_->Left(), kKeyboardMargin, keybrd_->Width(),
                ClientHeight() - keybrd_->Height() - 3 * kKeyboardMargin);
  memo_->SelectAll();
  memo_->SetFocus();
  SetClientWidth(keybrd_->Left() + keybrd_->Width() + kKeyboardMargin);
  PlaceOnScreen();
}

void TfrmEditor::PlaceOnScreen() {
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  const int left = (screenWidth - Width()) / 2;
  // The window is centred. When the task bar's top lies below that top and on the screen, the
  // window moves up so its bottom meets the bar.
  int top = (screenHeight - Height()) / 2;
  RECT bar{};
  HWND taskBar = FindTaskBar ? FindTaskBar() : nullptr;
  if (taskBar != nullptr && GetWindowRect(taskBar, &bar) && top < bar.top && bar.top < screenHeight)
    top = bar.top - Height();
  SetBounds(left, top, Width(), Height());
}

void TfrmEditor::KeybrdMemoChange() {
  if (!element_ || !KeyboardOpen()) return;
  std::wstring text;
  const bool lineText = element_->Kind() == geometry::ekLineText;
  // Line feeds are dropped. Non-line text also drops carriage returns, and trailing ones are
  // trimmed. So "ab\r\ncd\r\n" becomes "ab\rcd" for line text.
  for (wchar_t ch : memo_->Text()) {
    if (ch == L'\n' || (!lineText && ch == L'\r')) continue;
    text += ch;
  }
  while (!text.empty() && text.back() == L'\r') text.pop_back();
  if (text != element_->GetString(sealmodel::acText)) element_->SetString(sealmodel::acText, text);
  // When the text has its length from opening again, the saved per-character offsets are written
  // back over the element's.
  if (text.size() == Hint().size() && !savedCharOffsets_.empty())
    element_->SetTextDeltaData(savedCharOffsets_.data(),
                               static_cast<int>(savedCharOffsets_.size()));
  SuspendUndo();
}

void TfrmEditor::KeybrdClose() {
  if (element_ && element_->GetString(sealmodel::acText).size() == Hint().size() &&
      !savedCharOffsets_.empty())
    element_->SetTextDeltaData(savedCharOffsets_.data(),
                               static_cast<int>(savedCharOffsets_.size()));
  SetHint(L"");
  savedCharOffsets_.clear();
  // Drawing stays off while the window shrinks. The rectangle taken before the shrink lets the
  // whole area the wider window covered be repainted.
  SetRedraw(false);
  RECT before{};
  if (HandleAllocated()) GetWindowRect(Handle(), &before);
  SetClientWidth(baseWidth_);
  memo_->Hide();
  keybrd_->Hide();
  memo_->SetText(L"");
  if (element_) ResumeUndo();
  // With SmartFloatWnd checked, the window is docked again after it shrinks.
  if (host_.CommandChecked("SmartFloatWnd")) host_.DockFloatingWindow(this, 3);
  RedrawWindow(nullptr, &before, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  SetRedraw(true);
  host_.FocusMainWindow();
}

}  // namespace tessaroxa::designer
