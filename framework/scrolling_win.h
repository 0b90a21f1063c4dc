// A windowed container whose content can be larger than its client area: the content is
// moved by ScrollBy, and the platform's scroll bars (shown or kept hidden) follow the
// scroll position and the extent of the children.
#pragma once

#include "framework/controls_win.h"

namespace tessaroxa::framework {

class TScrollingWinControl;

enum class TScrollBarKind { Horizontal, Vertical };

class TControlScrollBar {
 public:
  TScrollBarKind Kind() const { return kind_; }
  // How far the content is scrolled, 0 .. Range - page.
  int Position() const { return position_; }
  // Scrolls the content to `position` (clamped).
  void SetPosition(int position);
  // The extent of the content along the bar; AutoScroll keeps it up to date.
  int Range() const { return range_; }
  void SetRange(int range);
  // Whether the bar may be shown at all; a hidden bar still scrolls.
  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  // The bar is in use: the content is larger than the client area.
  bool IsScrollBarVisible() const;
  int Increment() const { return increment_; }
  void SetIncrement(int value) { increment_ = value > 0 ? value : 1; }
  // Thumb dragging scrolls at once (otherwise on release).
  bool Tracking() const { return tracking_; }
  void SetTracking(bool value) { tracking_ = value; }

 private:
  friend class TScrollingWinControl;
  TControlScrollBar(TScrollingWinControl* owner, TScrollBarKind kind)
      : owner_(owner), kind_(kind) {}
  int Page() const;
  int MaxPosition() const;
  void Update();
  void HandleScroll(WORD code);

  TScrollingWinControl* owner_;
  TScrollBarKind kind_;
  int position_ = 0;
  int range_ = 0;
  bool visible_ = true;
  int increment_ = 8;
  bool tracking_ = false;
};

class TScrollingWinControl : public TWinControl {
 public:
  explicit TScrollingWinControl(TComponent* owner);

  TControlScrollBar& HorzScrollBar() { return horz_; }
  TControlScrollBar& VertScrollBar() { return vert_; }
  // The ranges follow the children's extent.
  bool AutoScroll() const { return autoScroll_; }
  void SetAutoScroll(bool value);
  // Moves every child by (dx, dy) pixels; the scroll positions are not changed.
  virtual void ScrollBy(int dx, int dy);
  // Recomputes the ranges from the children (with AutoScroll) and updates the bars.
  void UpdateScrollBars();

 protected:
  void CreateParams(TCreateParams& params) override;
  void RestoreWindowState() override { UpdateScrollBars(); }
  void Resize() override;
  void ChildrenChanged() override { UpdateScrollBars(); }
  void WndProc(TMessage& message) override;

 private:
  friend class TControlScrollBar;
  TControlScrollBar horz_{this, TScrollBarKind::Horizontal};
  TControlScrollBar vert_{this, TScrollBarKind::Vertical};
  bool autoScroll_ = true;
  bool updating_ = false;
};

}  // namespace tessaroxa::framework
