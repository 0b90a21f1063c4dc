/*
 * Implements an owner-drawn, fixed-height combo box whose item height and list width follow its
 * font and whose frame follows the current theme. Its items go to a shared painter unless
 * OnDrawItem is set. The editable flag, set by the TQelUnicodeComboBox constructor, turns the
 * drop-down list style into a drop-down with an edit field. That edit is realigned after moves and
 * font changes. A frame change recreates the window, so the bevel's non-client size is worked out
 * again.
 */
#include "controls/combo_box_win.h"

#include <cstdlib>
#include <vector>

#include "controls/theme_follow_win.h"

namespace tessaroxa::controls {

using framework::TMessage;

namespace {

// The edit's text colour while defColorOfFont_ is on.
constexpr framework::TColor kDefaultFontColor = 0x8000FF;

}  // namespace

// ---- TQelUnicodeCustomComboBox ----

TQelUnicodeCustomComboBox::TQelUnicodeCustomComboBox(framework::TComponent* owner)
    : framework::TComboBox(owner) {
  SetOwnerDrawFixed(true);
  SetDropDownCount(9);
  // The first item height comes from the font at construction; FontChanged repeats the same step.
  ChangeItemHeight(ComboBoxFixItemHeight(Font().Handle()));
}

void TQelUnicodeCustomComboBox::SetDefColorOfFont(bool value) {
  // An unchanged value returns early, so there is no needless repaint.
  if (value == defColorOfFont_) return;
  defColorOfFont_ = value;
  Invalidate();
}

void TQelUnicodeCustomComboBox::SetFrame(const framework::TWindowFrame& frame) {
  if (frame == frame_) return;
  frame_ = frame;
  // Without a handle the new frame simply takes effect when the window is first made.
  if (HandleAllocated()) RecreateWnd();
}

// Recomputes the frame for the active theme from the current one; SetFrame ignores the result when
// it matches.
void TQelUnicodeCustomComboBox::FollowThemes() { SetFrame(ThemedFrame(frame_, true)); }

void TQelUnicodeCustomComboBox::Loaded() {
  framework::TComboBox::Loaded();
  FollowThemes();
}

void TQelUnicodeCustomComboBox::CreateParams(framework::TCreateParams& params) {
  framework::TComboBox::CreateParams(params);
  // Only an editable box swaps the style. CBS_DROPDOWNLIST holds CBS_DROPDOWN's bit plus another,
  // so its bits are cleared before CBS_DROPDOWN adds the edit field.
  if (OwnerDrawFixed() && editable_) {
    params.style &= ~static_cast<DWORD>(CBS_DROPDOWNLIST);
    params.style |= CBS_DROPDOWN;
  }
}

int TQelUnicodeCustomComboBox::AbsFontHeight() const { return std::abs(Font().Height()); }

std::wstring TQelUnicodeCustomComboBox::ItemText(int index) const {
  // An out-of-range index, such as -1 for no item, gives an empty text.
  return index >= 0 && index < ItemCount() ? Item(index) : std::wstring();
}

void TQelUnicodeCustomComboBox::ChangeItemHeight(int height) {
  SetItemHeight(height);
  AdjustListWidth();
}

void TQelUnicodeCustomComboBox::AdjustListWidth() {
  // The list window exists only once a handle does, so the call from the constructor does nothing
  // here.
  if (!HandleAllocated()) return;
  std::vector<const wchar_t*> texts;
  for (int i = 0; i < ItemCount(); ++i) texts.push_back(Item(i).c_str());
  UnicodeComboLBoxWidth(Handle(), Font().Handle(), AbsFontHeight(), texts.data(),
                        static_cast<int>(texts.size()) - 1);
}

void TQelUnicodeCustomComboBox::AdjustDropDown() {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  // When the box's info cannot be read, nothing is adjusted.
  if (!GetComboBoxInfo(Handle(), &info)) return;
  ComboBoxAdjustDropDown(Handle(), info.hwndList, ItemCount(), Width(), Height(), DropDownCount(),
                         &droppingDown_);
  // The flag handed to the painter is cleared once the painter returns.
  droppingDown_ = false;
  AdjustListWidth();
}

void TQelUnicodeCustomComboBox::DrawItem(int index, const RECT& rect, UINT state,
                                         framework::TCanvas& canvas) {
  if (OnDrawItem) {
    // A set OnDrawItem replaces the shared painter completely, focus rectangle included.
    OnDrawItem(this, index, rect, state, canvas);
    return;
  }
  const COLORREF controlColor = framework::ColorToRGB(Color());
  // The painter tells a selected item by a canvas colour other than the control's.
  const COLORREF brushColor =
      (state & ODS_SELECTED) != 0 ? GetSysColor(COLOR_HIGHLIGHT) : controlColor;
  DrawUnicodeComboBoxItems(canvas.Handle(), index, rect.left, rect.top, rect.right, rect.bottom,
                           ItemText(index).c_str(), ControlBrush(), brushColor, controlColor,
                           defColorOfFont_ ? 1 : 0, Enabled());
  if (state & ODS_FOCUS) canvas.DrawFocusRect(rect);
}

void TQelUnicodeCustomComboBox::FontChanged() {
  framework::TComboBox::FontChanged();
  ChangeItemHeight(ComboBoxFixItemHeight(Font().Handle()));
  // An editable box realigns its edit to the new font once a window exists.
  if (editable_ && HandleAllocated()) UnicodeComboBoxAdjustEdit(Handle(), Font().Handle());
}

void TQelUnicodeCustomComboBox::WndProc(TMessage& message) {
  switch (message.msg) {
    case WM_MOUSEWHEEL:
      // A closed box keeps its selection under the wheel.
      if (!DroppedDown()) {
        message.result = 0;
        return;
      }
      break;
    case framework::CN_COMMAND:
      if (HIWORD(message.wParam) == CBN_DROPDOWN) {
        // The drop-down notice is handled here once the list has been sized, and is not passed to
        // the base.
        AdjustDropDown();
        return;
      }
      break;
    case WM_WINDOWPOSCHANGED:
      framework::TComboBox::WndProc(message);
      if (editable_) UnicodeComboBoxAdjustEdit(Handle(), Font().Handle());
      return;
    case WM_NCCALCSIZE:
      // The base computes the client area first; the bevel then takes its width out of the
      // rectangle in lParam.
      framework::TComboBox::WndProc(message);
      framework::BevelCalcSize(frame_.bevelKind, message.lParam);
      return;
    case WM_NCPAINT:
      // The bevel is painted after the base frame, so it stays on top.
      framework::TComboBox::WndProc(message);
      framework::BevelPaint(frame_.bevelKind, Handle());
      return;
    case WM_THEMECHANGED:
      FollowThemes();
      message.result = 0;
      return;
    case framework::CN_CTLCOLOREDIT:
      framework::TComboBox::WndProc(message);
      // The base sets the edit's colours first, and the text colour is overridden afterwards.
      if (defColorOfFont_) SetTextColor(reinterpret_cast<HDC>(message.wParam), kDefaultFontColor);
      return;
  }
  framework::TComboBox::WndProc(message);
}

// ---- TQelUnicodeComboBox ----

TQelUnicodeComboBox::TQelUnicodeComboBox(framework::TComponent* owner)
    : TQelUnicodeCustomComboBox(owner) {
  // Set in the constructor, before any window exists, so that CreateParams already gives this box
  // an edit field.
  editable_ = true;
}

}  // namespace tessaroxa::controls
