// The owner-drawn combo boxes of the set: items painted by the painting library, a
// dropped list as wide as its widest item, and a wheel that leaves a closed box alone.
// The select boxes list drawn samples (line styles, wheels, arcs, ...) by style.
#pragma once

#include <string>

#include "controls/bound_label_win.h"
#include "controls/select_box_items.h"
#include "ctlpaint/paintvane.h"
#include "framework/std_controls_win.h"
#include "framework/window_frame_win.h"

namespace tessaroxa::controls {

class TQelUnicodeCustomComboBox : public framework::TComboBox {
 public:
  explicit TQelUnicodeCustomComboBox(framework::TComponent* owner);

  // Shows the texts in $8000FF whatever the font's colour.
  bool DefColorOfFont() const { return defColorOfFont_; }
  void SetDefColorOfFont(bool value);
  const framework::TWindowFrame& Frame() const { return frame_; }
  void SetFrame(const framework::TWindowFrame& frame);
  bool Editable() const { return editable_; }

  // Widens the dropped list to the widest item; runs after every drop-down and every
  // change of the item height.
  virtual void AdjustListWidth();

 protected:
  void Loaded() override;
  void WndProc(framework::TMessage& message) override;
  void CreateParams(framework::TCreateParams& params) override;
  virtual void AdjustDropDown();
  void ChangeItemHeight(int height);
  void DrawItem(int index, const RECT& rect, UINT state, framework::TCanvas& canvas) override;
  void FontChanged() override;
  int AbsFontHeight() const;
  std::wstring ItemText(int index) const;

  bool editable_ = false;

 private:
  void FollowThemes();

  bool defColorOfFont_ = false;
  bool droppingDown_ = false;
  framework::TWindowFrame frame_;
};

// A combo box whose text can be typed.
class TQelUnicodeComboBox : public TQelUnicodeCustomComboBox {
 public:
  explicit TQelUnicodeComboBox(framework::TComponent* owner);
};

class TQelUnicodeCustomLabelComboBox : public TLabelledControl<TQelUnicodeCustomComboBox> {
 public:
  using TLabelledControl::TLabelledControl;
  TQelUnicodeBoundLabel* ComboBoxLabel() const { return link_.Label(); }
  void ShowAt(int left, int top, int width, int height) { ShowWithLabel(left, top, width, height); }
};

// The select-box behaviour over either base: a drawn style replaces the items by its
// fixed number of empty samples.
template <class Base>
class TSelectBox : public Base {
 public:
  using Base::Base;

  TSelectBoxStyle Style() const { return style_; }
  void SetStyle(TSelectBoxStyle style) {
    if (style == style_) return;
    this->ClearItems();
    style_ = style;
    if (style == bsNormal) return;
    for (int i = 0; i < SelectBoxItemCount(style); ++i) this->AddItem(L"");
    this->SetItemIndex(0);
  }

  void AdjustListWidth() override {
    if (style_ == bsNormal) {
      Base::AdjustListWidth();
      return;
    }
    if (this->HandleAllocated())
      QelLineSelectBoxDropDown(this->Handle(), style_, this->AbsFontHeight());
  }

 protected:
  void DrawItem(int index, const RECT& rect, UINT state, framework::TCanvas& canvas) override {
    if (this->OnDrawItem || style_ == bsNormal) {
      Base::DrawItem(index, rect, state, canvas);
      return;
    }
    QelLineSelectBoxDrawItems(canvas.Handle(), this->ItemText(index).c_str(), style_, index,
                              this->AbsFontHeight(), rect.left, rect.top, rect.right, rect.bottom,
                              this->ControlBrush(), this->DefColorOfFont() ? 1 : 0,
                              (state & ODS_SELECTED) != 0, (state & ODS_FOCUS) != 0,
                              this->Enabled());
  }

 private:
  TSelectBoxStyle style_ = bsNormal;
};

class TQelLineSelectBox : public TSelectBox<TQelUnicodeCustomComboBox> {
 public:
  using TSelectBox::TSelectBox;
};

class TQelUnicodeLabelComboBoxEx : public TSelectBox<TQelUnicodeCustomLabelComboBox> {
 public:
  using TSelectBox::TSelectBox;
};

}  // namespace tessaroxa::controls
