// The standard controls: superclasses of the platform's edit, combo box and button, and
// a label and a panel of our own.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "framework/controls_win.h"
#include "framework/string_list.h"

namespace tessaroxa::framework {

// An edit box. The platform reports a programmatic change of a multi-line edit's text
// with no change notice, and of a single-line one with one; the edit runs its change
// path itself and ignores the platform's notice while it sets the text, so OnChange
// fires exactly once per real change however the text changed.
class TCustomEdit : public TWinControl {
 public:
  explicit TCustomEdit(TComponent* owner);

  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value);
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int value);
  wchar_t PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(wchar_t value);
  bool Modified() const;
  void SetModified(bool value);
  int SelStart() const;
  int SelLength() const;
  void SetSel(int start, int length);
  void SelectAll() { SetSel(0, -1); }
  // Replaces the selection (the change path runs once when the text changed).
  void SetSelText(const std::wstring& text);

  TNotifyEvent OnChange;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void WndProc(TMessage& message) override;
  void ApplyText(const std::wstring& text) override;
  void TextChanged() override { Change(); }
  void SaveWindowState() override;
  void RestoreWindowState() override;
  virtual void Change();

 private:
  bool readOnly_ = false;
  int maxLength_ = 0;
  wchar_t passwordChar_ = 0;
  bool modified_ = false;
  int settingText_ = 0;  // the platform's notices are ignored while above 0
};

class TEdit : public TCustomEdit {
 public:
  using TCustomEdit::TCustomEdit;
};

enum class TScrollStyle { None, Horizontal, Vertical, Both };

class TMemo : public TCustomEdit {
 public:
  explicit TMemo(TComponent* owner);
  TStringList Lines() const;
  void SetLines(const TStringList& lines);
  bool WantReturns() const { return wantReturns_; }
  void SetWantReturns(bool value) { wantReturns_ = value; }
  bool WantTabs() const { return wantTabs_; }
  void SetWantTabs(bool value) { wantTabs_ = value; }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool value);
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle value);

 protected:
  void CreateParams(TCreateParams& params) override;
  void WndProc(TMessage& message) override;

 private:
  bool wantReturns_ = true;
  bool wantTabs_ = false;
  bool wordWrap_ = true;
  TScrollStyle scrollBars_ = TScrollStyle::None;
};

enum class TComboBoxStyle { DropDown, DropDownList };

class TComboBox : public TWinControl {
 public:
  explicit TComboBox(TComponent* owner);

  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle style);
  // Items painted by DrawItem (or OnDrawItem) at a fixed height.
  bool OwnerDrawFixed() const { return ownerDraw_; }
  void SetOwnerDrawFixed(bool value);
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int value);
  int DropDownCount() const { return dropDownCount_; }
  void SetDropDownCount(int value) { dropDownCount_ = std::max(value, 1); }

  int ItemCount() const { return static_cast<int>(items_.size()); }
  const std::wstring& Item(int index) const { return items_.at(static_cast<size_t>(index)); }
  int IndexOfItem(const std::wstring& text) const;
  int AddItem(const std::wstring& text);
  void InsertItem(int index, const std::wstring& text);
  void DeleteItem(int index);
  void ClearItems();
  // Setting the index does not fire OnChange; only the user's choice does.
  int ItemIndex() const;
  void SetItemIndex(int index);
  bool DroppedDown() const;
  // The focus is in the box, its edit field or its dropped list.
  bool Focused() const override;

  // Fired by the user's changes only: a pick from the list (Text is then the picked
  // item) or typing; never by the program's own setters.
  TNotifyEvent OnChange;
  std::function<void(TComboBox* sender, int index, const RECT& rect, UINT state, TCanvas& canvas)>
      OnDrawItem;

 protected:
  void CreateParams(TCreateParams& params) override;
  void WndProc(TMessage& message) override;
  void ApplyText(const std::wstring& text) override;
  void ApplyBounds() override;
  void SaveWindowState() override;
  void RestoreWindowState() override;
  virtual void Change();
  // Paints one item; `state` holds the ODS_ flags.
  virtual void DrawItem(int index, const RECT& rect, UINT state, TCanvas& canvas);

 private:
  std::vector<std::wstring> items_;
  int itemIndex_ = -1;
  TComboBoxStyle style_ = TComboBoxStyle::DropDownList;
  bool ownerDraw_ = false;
  int itemHeight_ = 16;
  int dropDownCount_ = 8;
  int programChange_ = 0;  // the platform's notices are not the user's while above 0
};

class TCheckBox : public TWinControl {
 public:
  explicit TCheckBox(TComponent* owner);
  bool Checked() const;
  // Does not fire OnClick: only the user's click does.
  void SetChecked(bool value);

 protected:
  void CreateParams(TCreateParams& params) override;
  void WndProc(TMessage& message) override;
  void SaveWindowState() override;
  void RestoreWindowState() override;

 private:
  bool checked_ = false;
};

class TButton : public TWinControl {
 public:
  explicit TButton(TComponent* owner);
  bool Default() const { return default_; }
  void SetDefault(bool value);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool value) { cancel_ = value; }
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int value) { modalResult_ = value; }
  // Sets the form's modal result to the button's, then fires OnClick.
  void Click() override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void WndProc(TMessage& message) override;
  LRESULT DialogKey(WORD key, TShiftState shift) override;

 private:
  bool default_ = false;
  bool cancel_ = false;
  int modalResult_ = mrNone;
};

// A windowless text; sizes itself to its text while AutoSize is set (the default).
class TLabel : public TGraphicControl {
 public:
  explicit TLabel(TComponent* owner);
  UINT Alignment() const { return alignment_; }
  void SetAlignment(UINT value);  // DT_LEFT, DT_CENTER or DT_RIGHT
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);

 protected:
  void Paint(TCanvas& canvas) override;
  bool CanAutoSize(int& width, int& height) override;

 private:
  UINT TextFlags() const;

  UINT alignment_ = DT_LEFT;
  bool wordWrap_ = false;
  bool transparent_ = true;
};

enum class TBevelCut { None, Lowered, Raised };

class TPanel : public TCustomControl {
 public:
  explicit TPanel(TComponent* owner);
  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut value);

 protected:
  void CreateParams(TCreateParams& params) override;
  void Paint() override;
  bool CanAutoSize(int& width, int& height) override;

 private:
  TBevelCut bevelOuter_ = TBevelCut::Raised;
};

}  // namespace tessaroxa::framework
