// Controls over the common-controls library: the up-down button pair and the tool bar.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/actions_win.h"
#include "framework/bitmap_win.h"
#include "framework/controls_win.h"

namespace tessaroxa::framework {

enum class TUDBtnType { Next, Prev };
enum class TUDOrientation { Vertical, Horizontal };

class TUpDown : public TWinControl {
 public:
  explicit TUpDown(TComponent* owner);
  int Min() const { return min_; }
  int Max() const { return max_; }
  void SetRange(int min, int max);
  int Position() const;
  void SetPosition(int value);
  TUDOrientation Orientation() const { return orientation_; }
  void SetOrientation(TUDOrientation value);

  // Next is the up (or right) button.
  std::function<void(TUpDown* sender, TUDBtnType button)> OnClickButton;

 protected:
  void CreateParams(TCreateParams& params) override;
  void WndProc(TMessage& message) override;
  void RestoreWindowState() override;
  void SaveWindowState() override;
  virtual void ClickButton(TUDBtnType button);

 private:
  int min_ = 0, max_ = 100, position_ = 0;
  TUDOrientation orientation_ = TUDOrientation::Vertical;
};

enum class TToolButtonStyle { Button, Check, Separator };

struct TToolButton {
  TToolButtonStyle style = TToolButtonStyle::Button;
  int imageIndex = -1;
  std::wstring caption;
  std::wstring hint;
  intptr_t tag = 0;
  bool enabled = true;
  bool down = false;
  std::function<void(int index)> onClick;
  // Bound to an action, the button shows its image, hint and state and runs it.
  TAction* action = nullptr;
};

class TToolBar : public TWinControl {
 public:
  explicit TToolBar(TComponent* owner);

  int ButtonCount() const { return static_cast<int>(buttons_.size()); }
  const TToolButton& Button(int index) const { return buttons_.at(static_cast<size_t>(index)); }
  int AddButton(const TToolButton& button);
  void SetButtonEnabled(int index, bool enabled);
  void SetButtonDown(int index, bool down);
  void SetButtonHint(int index, const std::wstring& hint);
  void SetButtonAction(int index, TAction* action);
  // The lists stay the caller's; the bar forgets a list that is freed.
  void SetImages(TImageList* images);
  void SetDisabledImages(TImageList* images);
  // The pictures of the button under the mouse; none shows the normal ones.
  void SetHotImages(TImageList* images);
  // Fires the button's click as the platform does for a press.
  void ClickButton(int index);

 protected:
  void CreateParams(TCreateParams& params) override;
  void WndProc(TMessage& message) override;
  void RestoreWindowState() override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  void AddToWindow(int index);
  void ActionChanged(TAction* action);

  std::vector<TToolButton> buttons_;
  TImageList* images_ = nullptr;
  TImageList* disabledImages_ = nullptr;
  TImageList* hotImages_ = nullptr;
};

// The platform's extended combo box in simple style: an edit field over an always open
// list whose rows carry an image of a list the caller keeps. Only the user's choice fires
// OnChange. ItemIndex is -1 while nothing is chosen, also after text is typed.
class TComboBoxEx : public TWinControl {
 public:
  explicit TComboBoxEx(TComponent* owner);

  int ItemCount() const { return static_cast<int>(items_.size()); }
  const std::wstring& Item(int index) const { return items_.at(static_cast<size_t>(index)).text; }
  int AddItem(const std::wstring& text, int imageIndex);
  void ClearItems();
  int ItemIndex() const;
  void SetItemIndex(int index);
  // The height of a list row as the platform gives it.
  int ItemHeight() const;
  // The list stays the caller's; the box forgets a list that is freed.
  void SetImages(TImageList* images);

  TNotifyEvent OnChange;

 protected:
  void CreateParams(TCreateParams& params) override;
  void WndProc(TMessage& message) override;
  void SaveWindowState() override;
  void RestoreWindowState() override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  struct Row {
    std::wstring text;
    int image;
  };
  void InsertInWindow(int index);

  std::vector<Row> items_;
  int itemIndex_ = -1;
  TImageList* images_ = nullptr;
};

}  // namespace tessaroxa::framework
