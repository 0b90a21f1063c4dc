// The numeric edit of the set with its flat button pair, its labelled variant and the
// self-sizing check box. The value rules live in SpinEditModel; these classes feed it
// the window's keys, text changes and focus moves.
#pragma once

#include <string>

#include "controls/bound_label_win.h"
#include "controls/spin_edit_model.h"
#include "framework/comctl_controls_win.h"
#include "framework/std_controls_win.h"
#include "framework/window_frame_win.h"

namespace tessaroxa::controls {

class TQelUnicodeSpinEdit;

enum class TAlignment { LeftJustify, RightJustify, Center };

// The button pair of a spin edit: a child of the edit, owned by it, clicking through it.
class TQelUpDown : public framework::TUpDown {
 public:
  TQelUpDown(TQelUnicodeSpinEdit* spinEdit, framework::TUDOrientation orientation);
  ~TQelUpDown() override;
  // The width is always the painting library's button width.
  void SetBounds(int left, int top, int width, int height) override;

 protected:
  void WndProc(framework::TMessage& message) override;
  void Resize() override;

 private:
  void ThumbPosition(int position);
  bool inReport_ = false;
};

class TQelUnicodeSpinEdit : public framework::TCustomEdit {
 public:
  explicit TQelUnicodeSpinEdit(framework::TComponent* owner);
  ~TQelUnicodeSpinEdit() override;

  // The parsed, clamped text; the last good value while it does not parse.
  double Value() const;
  // Ignored while a typing key is held; otherwise shows the clamped value formatted by
  // type when it differs from Value or the edit is not focused.
  void SetValue(double value);
  int AsInteger() const;
  void SetRange(double minValue, double maxValue);

  double MinValue() const { return model_.minValue; }
  void SetMinValue(double value);
  double MaxValue() const { return model_.maxValue; }
  void SetMaxValue(double value);
  double Increment() const { return increment_; }
  void SetIncrement(double value) { increment_ = value; }
  int Decimal() const { return model_.decimal; }
  void SetDecimal(int value);
  TValueType ValueType() const { return model_.valueType; }
  void SetValueType(TValueType value);
  bool EditorEnabled() const { return editorEnabled_; }
  void SetEditorEnabled(bool value) { editorEnabled_ = value; }
  bool ArrowKeys() const { return arrowKeys_; }
  void SetArrowKeys(bool value) { arrowKeys_ = value; }
  const std::wstring& MetricUnit() const { return metricUnit_; }
  void SetMetricUnit(const std::wstring& value);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  framework::TUDOrientation Orientation() const { return orientation_; }
  void SetOrientation(framework::TUDOrientation value);
  // Shows the text in $8000FF whatever the font's colour.
  bool DefColorOfFont() const { return defColorOfFont_; }
  void SetDefColorOfFont(bool value);
  bool Ctl3D() const { return frame_.ctl3d; }
  void SetCtl3D(bool value);

  TQelUpDown* UpDown() const { return upDown_; }
  // Makes a new button pair (a spin edit made in code has none until this is called).
  void CreateButton();

  virtual bool IsValidValue() const;
  virtual bool IsValidChar(wchar_t key);
  virtual void UpClick();
  virtual void DownClick();

  framework::TNotifyEvent OnTopClick, OnBottomClick;

 protected:
  void Loaded() override;
  void Notification(framework::TComponent* component, framework::TOperation operation) override;
  void WndProc(framework::TMessage& message) override;
  void CreateParams(framework::TCreateParams& params) override;
  void CreateWnd() override;
  void Resize() override;
  void FontChanged() override;
  void Change() override;
  bool DoKeyDown(WORD& key, framework::TShiftState shift) override;
  bool DoKeyPress(wchar_t& key) override;
  void DoEnter() override;
  void DoExit() override;

 private:
  friend class TQelUpDown;
  void ButtonClick(framework::TUDBtnType button);
  void Step(double delta, const framework::TNotifyEvent& event);
  void ShowValue(double value);
  void FireChange(bool due);
  void Layout();
  void Paste(framework::TMessage& message);
  void FollowThemes();

  SpinEditModel model_;
  TAlignment alignment_ = TAlignment::LeftJustify;
  double increment_ = 1.0;
  bool editorEnabled_ = true;
  bool arrowKeys_ = true;
  bool defColorOfFont_ = false;
  TQelUpDown* upDown_ = nullptr;
  std::wstring metricUnit_;
  framework::TUDOrientation orientation_ = framework::TUDOrientation::Vertical;
  framework::TWindowFrame frame_;
  bool fixingHeight_ = false;
};

class TQelUnicodeLabelSpinEdit : public TLabelledControl<TQelUnicodeSpinEdit> {
 public:
  using TLabelledControl::TLabelledControl;
  TQelUnicodeBoundLabel* SpinEditLabel() const { return link_.Label(); }
  // The height is kept.
  void ShowAt(int left, int top, int width) { ShowWithLabel(left, top, width, Height()); }
};

// A check box whose size always follows its caption and font.
class TQelUnicodeCheckBox : public framework::TCheckBox {
 public:
  using framework::TCheckBox::TCheckBox;
  // The given size is ignored.
  void SetBounds(int left, int top, int width, int height) override;
  void ShowAt(int left, int top);

 protected:
  void FontChanged() override;
  void TextChanged() override;
  void WndProc(framework::TMessage& message) override;

 private:
  void PaintFlat(HDC target);
  void EraseFlat(HDC dc);
};

}  // namespace tessaroxa::controls
