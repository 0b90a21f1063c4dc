// The engrave dialog's own controls: the work area with its origin and the job
// thumbnail on it, the thumbnail itself, the floating panel of the saved sets and their
// owner-drawn list. The geometry is work_area.h's; these draw it and carry the mouse.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "common/gdi_holders_win.h"
#include "engraveplugin/work_area.h"
#include "framework/controls_win.h"
#include "framework/list_box_win.h"
#include "framework/menus_win.h"

namespace tessaroxa::engraveplugin {

class TEngravePrev;

// The machine's work area: the page, the origin-corner marker, the two origin lines
// (XOR, so they are moved by drawing them again) and the job thumbnail placed on them.
class TEngravePanel : public framework::TCustomControl {
 public:
  explicit TEngravePanel(framework::TComponent* owner);

  MmPoint PageSize() const { return page_size_; }
  void SetPageSize(MmPoint size);
  PixelRect PageRect() const { return page_rect_; }
  MmPoint Origin() const { return origin_; }
  void SetOrigin(MmPoint origin);
  std::int32_t OriginCorner() const { return corner_; }
  void SetOriginCorner(std::int32_t corner);
  std::int32_t LocateMode() const { return locate_mode_; }
  void SetLocateMode(std::int32_t mode);
  TEngravePrev* Thumbnail() const { return thumbnail_; }
  void SetThumbnail(TEngravePrev* thumbnail);
  bool Busy() const { return busy_; }
  void SetBusy(bool busy);

  double PixelsPerMm() const;
  std::pair<PixelRect, PixelRect> OriginLineRects() const;
  WorkAreaView View() const;
  // Puts the thumbnail where the origin and the reference point say.
  void PlaceThumbnail();

  // The mouse capture went elsewhere without a button release (a box, another window).
  framework::TNotifyEvent OnCaptureLost;

 protected:
  void WndProc(framework::TMessage& message) override;
  void Paint() override;
  void Resize() override;
  void TextChanged() override { Invalidate(); }
  void MouseDown(framework::TMouseButton button, framework::TShiftState shift, int x,
                 int y) override;

 private:
  void LayOutPage();
  void DrawOriginLines(HDC dc);

  MmPoint page_size_;
  PixelRect page_rect_;
  MmPoint origin_;
  std::int32_t corner_ = 0;
  std::int32_t locate_mode_ = 0;
  TEngravePrev* thumbnail_ = nullptr;
  bool busy_ = false;
};

// The job thumbnail: an owned bitmap drawn with SRCAND over the page, continuing the
// origin lines that cross it.
class TEngravePrev : public framework::TGraphicControl {
 public:
  explicit TEngravePrev(framework::TComponent* owner);

  HBITMAP Bitmap() const { return bitmap_.get(); }
  // Takes the bitmap over; the old one is deleted. The size follows the bitmap's.
  void SetBitmap(HBITMAP bitmap);
  framework::TPopupMenu* PopupMenu() const { return popup_; }
  void SetPopupMenu(framework::TPopupMenu* popup) { popup_ = popup; }

  framework::TNotifyEvent OnChange;

 protected:
  void Paint(framework::TCanvas& canvas) override;
  void MouseUp(framework::TMouseButton button, framework::TShiftState shift, int x, int y) override;

 private:
  OwnedGdi<HBITMAP> bitmap_;
  framework::TPopupMenu* popup_ = nullptr;
};

// A floating panel with the dialogs' gradient face, a caption strip it is dragged by
// and a close box that hides it.
class TQelPanelWnd : public framework::TCustomControl {
 public:
  explicit TQelPanelWnd(framework::TComponent* owner);
  bool CloseHot() const { return close_hot_; }
  void SetCloseHot(bool hot);

  static constexpr int kCloseBox = 20;

 protected:
  void WndProc(framework::TMessage& message) override;
  void Paint() override;

 private:
  bool close_hot_ = false;
};

// The list of saved sets: rows in alternating colours, the hovered row remembered, the
// popup menu only over a row, and a notice whenever the selected row's place may have
// changed (it is drawn, or the pointer leaves the list).
class TQelListBox : public framework::TCustomListBox {
 public:
  explicit TQelListBox(framework::TComponent* owner);

  // Texts kept beside the items, one per item.
  std::vector<std::wstring> SubItems;
  int HoverIndex() const { return hover_index_; }
  framework::TPopupMenu* PopupMenu() const { return popup_; }
  void SetPopupMenu(framework::TPopupMenu* popup) { popup_ = popup; }

  framework::TNotifyEvent OnItemRectChange;

  // Row colours by parity: selected rows, other rows.
  static framework::TColor SelectedRowColor(int index);
  static framework::TColor RowColor(int index);

 protected:
  void WndProc(framework::TMessage& message) override;
  void DrawItem(int index, const RECT& rect, UINT state, framework::TCanvas& canvas) override;
  void MouseMove(framework::TShiftState shift, int x, int y) override;
  void MouseLeave() override;

 private:
  int hover_index_ = -1;
  framework::TPopupMenu* popup_ = nullptr;
};

}  // namespace tessaroxa::engraveplugin
