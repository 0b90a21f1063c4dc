// A list box whose rows are painted by DrawItem (or OnDrawItem) at a fixed height, over
// the platform's list box: items, the selected row, the first visible row and the row
// under a point.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/controls_win.h"

namespace tessaroxa::framework {

class TCustomListBox : public TWinControl {
 public:
  explicit TCustomListBox(TComponent* owner);

  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int value);

  int ItemCount() const { return static_cast<int>(items_.size()); }
  const std::wstring& Item(int index) const { return items_.at(static_cast<size_t>(index)); }
  int AddItem(const std::wstring& text);
  void DeleteItem(int index);
  void ClearItems();
  // Setting the index does not fire OnClick; only the user's choice does.
  int ItemIndex() const;
  void SetItemIndex(int index);
  int TopIndex() const;
  // The row's rectangle in client coordinates (empty for an index outside the list).
  RECT ItemRect(int index) const;
  // The item whose row holds the point; −1 outside every row (below the last one too).
  int ItemAtPos(POINT point) const;

  std::function<void(TCustomListBox* sender, int index, const RECT& rect, UINT state,
                     TCanvas& canvas)>
      OnDrawItem;

 protected:
  void CreateParams(TCreateParams& params) override;
  void WndProc(TMessage& message) override;
  void SaveWindowState() override;
  void RestoreWindowState() override;
  // Paints one row; `state` holds the ODS_ flags.
  virtual void DrawItem(int index, const RECT& rect, UINT state, TCanvas& canvas);

 private:
  std::vector<std::wstring> items_;
  int itemIndex_ = -1;
  int itemHeight_ = 16;
};

}  // namespace tessaroxa::framework
