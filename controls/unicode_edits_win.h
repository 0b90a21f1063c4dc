// The set's edit, its labelled variant, the memo and the tool bar: platform controls
// that follow the visual themes (the 3D look with themes, flat without), switched when
// loaded and again whenever the system's theme changes.
#pragma once

#include "controls/bound_label_win.h"
#include "framework/comctl_controls_win.h"
#include "framework/std_controls_win.h"
#include "framework/window_frame_win.h"

namespace tessaroxa::controls {

enum class TEditCharCase { Normal, UpperCase, LowerCase };

class TQelUnicodeEdit : public framework::TCustomEdit {
 public:
  using framework::TCustomEdit::TCustomEdit;

  TEditCharCase CharCase() const { return charCase_; }
  void SetCharCase(TEditCharCase value);
  const framework::TWindowFrame& Frame() const { return frame_; }

 protected:
  void CreateParams(framework::TCreateParams& params) override;
  void WndProc(framework::TMessage& message) override;
  void Loaded() override;

 private:
  void FollowThemes();

  framework::TWindowFrame frame_;
  TEditCharCase charCase_ = TEditCharCase::Normal;
};

class TQelUnicodeLabelEdit : public TLabelledControl<TQelUnicodeEdit> {
 public:
  using TLabelledControl::TLabelledControl;
  TQelUnicodeBoundLabel* EditLabel() const { return link_.Label(); }
  // The height is kept.
  void ShowAt(int left, int top, int width) { ShowWithLabel(left, top, width, Height()); }
};

// With themes a single 3D border and no bevel; without, no border and a flat bevel.
class TQelUnicodeMemo : public framework::TMemo {
 public:
  using framework::TMemo::TMemo;

  void ShowAt(int left, int top, int width, int height);
  const framework::TWindowFrame& Frame() const { return frame_; }

 protected:
  void CreateParams(framework::TCreateParams& params) override;
  void WndProc(framework::TMessage& message) override;
  void Loaded() override;

 private:
  void FollowThemes();

  framework::TWindowFrame frame_;
};

enum class TToolBarDrawingStyle { Normal, Gradient };

// Without themes the bar fills its background with a vertical gradient (both ends the
// button face, so it matches the flat forms); with themes the platform draws it.
class TQelUnicodeToolBar : public framework::TToolBar {
 public:
  using framework::TToolBar::TToolBar;

  TToolBarDrawingStyle DrawingStyle() const { return drawingStyle_; }
  void SetDrawingStyle(TToolBarDrawingStyle value);
  framework::TColor GradientStartColor() const { return gradientStart_; }
  framework::TColor GradientEndColor() const { return gradientEnd_; }
  void SetGradientColors(framework::TColor start, framework::TColor end);

 protected:
  void WndProc(framework::TMessage& message) override;
  void Loaded() override;

 private:
  void FollowThemes();
  void PaintGradient(HDC dc, const RECT& rect) const;

  TToolBarDrawingStyle drawingStyle_ = TToolBarDrawingStyle::Normal;
  framework::TColor gradientStart_ = framework::clBtnFace;
  framework::TColor gradientEnd_ = framework::clBtnFace;
};

}  // namespace tessaroxa::controls
