/*
 * Draws a menu's top-level items as a row of captions and opens each one's submenu as a popup
 * under its caption. Layout is measured afresh from the font and spacing on every call: ItemRect
 * sums the widths before an item, ItemAt searches those rectangles, and Paint lights the hot or
 * open one. OpenMenu blocks in the platform's popup loop while a message hook, reached through two
 * file-level globals, lets the user move on to another caption.
 */
#include "designer/menu_line_win.h"

#include <algorithm>

#include "common/gdi_holders_win.h"
#include "framework/shortcuts.h"

namespace tessaroxa::designer {

namespace {

constexpr int kItemMargin = 7;   // left and right of a caption
constexpr int kVertMargin = 3;   // above and below it
TMenuLine* gTracking = nullptr;  // the line whose menu is open, for the message filter
HHOOK gFilter = nullptr;

// CharUpperW on a one-character string, so hotkey letters compare by the platform's case rules.
wchar_t UpperCase(wchar_t c) {
  wchar_t text[2] = {c, 0};
  CharUpperW(text);
  return text[0];
}

}  // namespace

TMenuLine::TMenuLine(framework::TComponent* owner) : TCustomControl(owner) {}

void TMenuLine::SetMenu(framework::TMenu* menu, framework::TWinControl* popupOwner) {
  menu_ = menu;
  popupOwner_ = popupOwner;
  Invalidate();
}

int TMenuLine::ItemCount() const { return menu_ ? menu_->Items()->Count() : 0; }

framework::TMenuItem* TMenuLine::Head(int index) const {
  return index >= 0 && index < ItemCount() ? menu_->Items()->Items(index) : nullptr;
}

std::wstring TMenuLine::Caption(int index) const {
  framework::TMenuItem* head = Head(index);
  return head ? head->Caption() : std::wstring();
}

int TMenuLine::ItemWidth(int index) const {
  const WindowDC dc;
  const DcSelection font(dc.get(), Font().Handle());
  const std::wstring text = framework::StripHotkey(Caption(index));
  SIZE size{};
  GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx + 2 * kItemMargin;
}

int TMenuLine::ItemHeight() const {
  const WindowDC dc;
  const DcSelection font(dc.get(), Font().Handle());
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc.get(), &metrics);
  return metrics.tmHeight + 2 * kVertMargin;
}

void TMenuLine::SetItemSpacing(int value) {
  spacing_ = std::max(0, value);
  Invalidate();
}

// Each item starts after the widths of those before it plus one spacing each: widths 54 and 60
// with spacing 4 put item 2 at 122. The band is centred vertically and never starts above 0:
// client height 30 and item height 22 give top 4.
RECT TMenuLine::ItemRect(int index) const {
  int left = 0;
  for (int i = 0; i < index; ++i) left += ItemWidth(i) + spacing_;
  const int height = ItemHeight();
  const int top = std::max(0, (ClientHeight() - height) / 2);
  return RECT{left, top, left + ItemWidth(index), top + height};
}

// y is tested against the whole client height, so clicks above or below the band still hit the
// caption's column.
int TMenuLine::ItemAt(int x, int y) const {
  for (int i = 0; i < ItemCount(); ++i) {
    const RECT r = ItemRect(i);
    if (x >= r.left && x < r.right && y >= 0 && y < ClientHeight()) return i;
  }
  return -1;
}

// Each lit item gets a fill, a different one when open than when only hot, and a frame; the brush
// turns clear for the caption so its text keeps that fill, then solid again for the next fill.
void TMenuLine::Paint() {
  framework::TCanvas& canvas = Canvas();
  canvas.Brush().color = Color();
  canvas.Brush().clear = false;
  const RECT all = ClientRect();
  canvas.FillRect(all);
  canvas.SetFont(Font());
  for (int i = 0; i < ItemCount(); ++i) {
    RECT r = ItemRect(i);
    const bool lit = i == hot_ || i == open_;
    if (lit) {
      canvas.Brush().color = i == open_ ? 0xEFD3C6 : 0xF5E6DE;
      canvas.FillRect(r);
      SetDCBrushColor(canvas.Handle(), 0xC66A31);
      FrameRect(canvas.Handle(), &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    }
    canvas.Brush().clear = true;
    canvas.Font().SetColor(Head(i)->Enabled() ? GetSysColor(COLOR_MENUTEXT)
                                              : GetSysColor(COLOR_GRAYTEXT));
    canvas.TextRect(r, Caption(i), DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    canvas.Brush().clear = false;
  }
}

void TMenuLine::SetHot(int index) {
  if (index == hot_) return;
  hot_ = index;
  Invalidate();
}

void TMenuLine::MouseDown(framework::TMouseButton button, framework::TShiftState shift, int x,
                          int y) {
  TCustomControl::MouseDown(button, shift, x, y);
  if (button == framework::TMouseButton::Left) OpenMenu(ItemAt(x, y));
}

void TMenuLine::MouseMove(framework::TShiftState shift, int x, int y) {
  TCustomControl::MouseMove(shift, x, y);
  SetHot(ItemAt(x, y));
}

void TMenuLine::MouseLeave() {
  TCustomControl::MouseLeave();
  SetHot(-1);
}

// While a menu is open the platform's loop has the mouse and the keys: the filter sees
// them first, so moving onto another caption or pressing Left or Right closes the open
// menu and names the next one.
LRESULT CALLBACK TMenuLine::MenuFilter(int code, WPARAM wParam, LPARAM lParam) {
  TMenuLine* line = gTracking;
  if (code == MSGF_MENU && line) {
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    int next = -1;
    if (msg->message == WM_MOUSEMOVE) {
      const POINT at = line->ScreenToClient(msg->pt);
      const int over = line->ItemAt(at.x, at.y);
      if (over >= 0 && over != line->open_) next = over;
    } else if (msg->message == WM_KEYDOWN && (msg->wParam == VK_LEFT || msg->wParam == VK_RIGHT)) {
      const int count = line->ItemCount();
      // Left adds count-1 so the index wraps: with ten items, Left from 0 gives 9 and Right from 9
      // gives 0.
      next = (line->open_ + (msg->wParam == VK_LEFT ? count - 1 : 1)) % count;
    }
    // Returning 1 swallows the message; EndMenu makes TrackPopupMenuEx return, and OpenMenu then
    // opens next_.
    if (next >= 0) {
      line->next_ = next;
      EndMenu();
      return 1;
    }
  }
  return CallNextHookEx(gFilter, code, wParam, lParam);
}

void TMenuLine::OpenMenu(int index) {
  // gTracking and the hook are shared by every line, so nothing opens while any line is tracking a
  // menu.
  if (!menu_ || !popupOwner_ || gTracking) return;
  if (OnEnterMenuLoop && index >= 0) OnEnterMenuLoop(this);
  while (Head(index) && Head(index)->Count() > 0) {
    menu_->Handle();  // builds the popups
    HMENU popup = Head(index)->SubmenuHandle();
    if (!popup) break;
    open_ = index;
    next_ = -1;
    Invalidate();
    // Painted now because TrackPopupMenuEx blocks, and the caption would otherwise not show as
    // open.
    UpdateWindow(Handle());
    const RECT r = ItemRect(index);
    const POINT at = ClientToScreen(POINT{r.left, r.bottom});
    const POINT corner = ClientToScreen(POINT{r.right, r.top});
    // The popup opens at the caption's bottom-left corner and is kept off the caption's screen
    // rectangle.
    TPMPARAMS exclude{sizeof(TPMPARAMS), RECT{at.x, corner.y, corner.x, at.y}};
    gTracking = this;
    gFilter = SetWindowsHookExW(WH_MSGFILTER, MenuFilter, nullptr, GetCurrentThreadId());
    TrackPopupMenuEx(popup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, at.x, at.y,
                     popupOwner_->Handle(), &exclude);
    if (gFilter) UnhookWindowsHookEx(gFilter);
    gFilter = nullptr;
    gTracking = nullptr;
    open_ = -1;
    // -1 unless MenuFilter chose another caption; Head(-1) is null, which ends the loop.
    index = next_;
  }
  open_ = -1;
  Invalidate();
}

bool TMenuLine::OpenMenuByKey(wchar_t key) {
  if (key == 0) {
    OpenMenu(0);
    return ItemCount() > 0;
  }
  const wchar_t wanted = UpperCase(key);
  for (int i = 0; i < ItemCount(); ++i) {
    const std::wstring caption = Caption(i);
    // The letter after the first ampersand counts; the first caption whose letter matches wins.
    const size_t amp = caption.find(L'&');
    if (amp == std::wstring::npos || amp + 1 >= caption.size()) continue;
    if (UpperCase(caption[amp + 1]) == wanted) {
      OpenMenu(i);
      return true;
    }
  }
  return false;
}

}  // namespace tessaroxa::designer
