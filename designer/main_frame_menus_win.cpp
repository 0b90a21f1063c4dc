// The main window's menus and popups are drawn by the painting library's menu item,
// with the command's picture in the strip at the left (grey when disabled).
#include <windows.h>

#include "ctlpaint/paintvane.h"
#include "designer/main_form_win.h"
#include "designer/main_frame_bars_win.h"
#include "framework/shortcuts.h"

namespace tessaroxa::designer {

namespace {

constexpr COLORREF kMenuBackground = 0xFFFFFF;
constexpr COLORREF kSelectionFrame = 0xC66A31;
constexpr COLORREF kSelectionFill = 0xEFD3C6;

// Classic menus (old systems, or themes off) leave less room beside the text.
bool ClassicMenus() {
  if (LOBYTE(LOWORD(GetVersion())) <= 5) return true;
  HMODULE theme = GetModuleHandleW(L"uxtheme.dll");
  if (!theme) return true;
  using IsThemeActiveFn = BOOL(WINAPI*)();
  auto active = reinterpret_cast<IsThemeActiveFn>(
      reinterpret_cast<void*>(GetProcAddress(theme, "IsThemeActive")));
  return !active || !active();
}

void MeasureItem(framework::TMenuItem*, framework::TCanvas&, int& width, int& height) {
  if (ClassicMenus()) width += 4;
  height += framework::Screen().PixelsPerInch() / 16;
}

void DrawItem(const FrameBars& bars, framework::TMenuItem* item, framework::TCanvas& canvas,
              const RECT& rect, UINT state) {
  const std::wstring shortcut =
      item->ShortCut() != framework::scNone ? framework::ShortCutToText(item->ShortCut()) : L"";
  const bool disabled = !item->Enabled() || (state & ODS_DISABLED);
  DrawMenuItem(canvas.Handle(), rect.left, rect.top, rect.right, rect.bottom,
               item->Caption().c_str(), shortcut.c_str(), kMenuBackground, kSelectionFrame,
               kSelectionFill, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_GRAYTEXT),
               GetSysColor(COLOR_MENUTEXT), (state & ODS_SELECTED) != 0, disabled,
               item->Checked(), item->RadioItem(), item->IsLine());
  if (item->IsLine() || item->Checked() || item->RadioItem() || item->ImageIndex() < 0) return;
  framework::TImageList* images = disabled && bars.disabledImages ? bars.disabledImages
                                                                   : bars.imageList1;
  if (!images || item->ImageIndex() >= images->Count()) return;
  const int strip = GetSystemMetrics(SM_CXMENUCHECK) + 4;
  const int x = rect.left + (strip - images->Width()) / 2;
  const int y = rect.top + (rect.bottom - rect.top - images->Height()) / 2;
  images->Draw(canvas, x, y, item->ImageIndex(), true);
}

void OwnerDraw(const FrameBars& bars, framework::TMenuItem* parent) {
  for (int i = 0; i < parent->Count(); ++i) {
    framework::TMenuItem* item = parent->Items(i);
    if (!item->OnDrawItem) {
      item->OnMeasureItem = MeasureItem;
      item->OnDrawItem = [&bars](framework::TMenuItem* sender, framework::TCanvas& canvas,
                                 const RECT& rect, UINT state) {
        DrawItem(bars, sender, canvas, rect, state);
      };
    }
    OwnerDraw(bars, item);
  }
}

}  // namespace

// Items added at run time (recent files, language packs) get the drawing too: this runs
// again before any menu opens.
void TfrmMain::DrawMenuItems() {
  FrameBars& b = *bars_;
  menu_->SetOwnerDraw(true);
  menu_->SetImages(b.imageList1);
  for (int i = 0; i < menu_->Items()->Count(); ++i) OwnerDraw(b, menu_->Items()->Items(i));
  for (framework::TPopupMenu* popup : b.popups) {
    popup->SetOwnerDraw(true);
    popup->SetImages(b.imageList1);
    OwnerDraw(b, popup->Items());
    popup->OnPopup = [this](framework::TPopupMenu*) { DrawMenuItems(); };
  }
}

}  // namespace tessaroxa::designer
