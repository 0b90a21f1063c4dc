// The grips of the selected seal: small XOR-painted controls on the page around the
// seal, its current element and the selected character of a text, and a round grip per
// path point. Dragging one resizes or moves the seal or the element, changes a text's
// character cell or moves a path point, as one undo step; clicking some runs a command.
// Where each grip sits and which are shown comes from LayoutGrips.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "common/gdi_holders_win.h"
#include "framework/controls_win.h"
#include "sealmodel/grip_layout.h"
#include "sealmodel/seal_page_win.h"

namespace tessaroxa::sealmodel {

inline PixelRect ToPixelRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

class TQelDrawPanel;
class TQelDragHandles;
class TQelSealObj;
class TQelSeal32Basic;

class TDragHandle final : public framework::TGraphicControl {
 public:
  TDragHandle(TQelDragHandles& set, int kind);

  int Kind() const { return kind_; }
  // 0 the pen, 1 the brush; repainted when it changes.
  void SetColor(int which, COLORREF color);
  COLORREF PenColor() const { return penColor_; }
  COLORREF BrushColor() const { return brushColor_; }
  void CentreAt(POINT point);
  // A pressed grip grows by a pixel on each side while the change follows the mouse.
  void SetPressed(bool down);
  void SetMask(HBITMAP mask);
  HBITMAP Mask() const { return mask_; }
  bool Dragging() const { return dragging_; }
  bool Clicking() const { return clicking_; }
  const RECT& StartRect() const { return startRect_; }
  const RECT& DragRect() const { return dragRect_; }
  void SetStartRect(const RECT& rect) { startRect_ = rect; }

 protected:
  void Paint(framework::TCanvas& canvas) override;
  void MouseDown(framework::TMouseButton button, framework::TShiftState shift, int x,
                 int y) override;
  void MouseMove(framework::TShiftState shift, int x, int y) override;
  void MouseUp(framework::TMouseButton button, framework::TShiftState shift, int x, int y) override;
  void MouseEnter() override;
  void MouseLeave() override;

 private:
  void StartDrag(int x, int y);
  // The drag frame follows the mouse at (x, y), in this grip's coordinates.
  void FollowMouse(int x, int y);
  void SetHovered(bool hovered);

  TQelDragHandles& set_;
  int kind_;
  COLORREF penColor_;
  COLORREF brushColor_;
  HBITMAP mask_ = nullptr;  // not owned: one of the set's three pictures
  bool pressed_ = false;
  bool dragging_ = false;
  bool changed_ = false;   // the drag changed something: its release is no click
  bool clicking_ = false;  // a click's command runs; the set may be freed meanwhile
  POINT grabPoint_{};
  RECT startRect_{};
  RECT dragRect_{};
};

class TQelDragHandles final : public ISealGrips {
 public:
  TQelDragHandles(TQelDrawPanel& page, TQelSealObj& seal, TQelSeal32Basic* element);
  ~TQelDragHandles() override;
  TQelDragHandles(const TQelDragHandles&) = delete;
  TQelDragHandles& operator=(const TQelDragHandles&) = delete;

  // ISealGrips: follows the seal's current element and its path points.
  void Relayout() override;

  void SetElement(TQelSeal32Basic* element);
  // No points (or another count) removes the path grips; a count above 0 creates them.
  void SetPathPoints(const std::vector<PixelPoint>& points);
  void LayoutAll();
  void UpdateVisibility();
  // ISealGrips: hidden during a drag that shows only its frame, disabled while the seal
  // draws and outside the select tool.
  void SetShown(bool value) override;
  bool Shown() const override { return shown_; }
  void SetGripsEnabled(bool value) override;
  bool GripsEnabled() const { return gripsEnabled_; }
  void UpdateHints(bool value);
  // The index of the grip being dragged; -1 none.
  int PressedGrip() const;

  int GripCount() const { return static_cast<int>(grips_.size()); }
  TDragHandle& Grip(int index) const { return *grips_[static_cast<std::size_t>(index)]; }
  TQelSealObj& Seal() const { return seal_; }
  TQelSeal32Basic* Element() const { return element_; }
  TQelDrawPanel& Page() const { return page_; }

  // The current element's box on the page.
  RECT ElementBoxOnPage() const;

  // The steps of a drag, called by the pressed grip.
  bool CanDrag() const;
  // The target's rectangle on the page as the drag starts; the element is dragged.
  RECT BeginDrag(const TDragHandle& grip);
  void ConfineCursor(const TDragHandle& grip, POINT grab);
  // Applies the change from the grip's start to its drag frame; true when something
  // changed. The first change stops the journal, so that the drag is one undo step.
  bool ApplyStep(TDragHandle& grip);
  void EndDrag(TDragHandle& grip, bool changed);
  void GripClicked(const TDragHandle& grip);
  // The path grip pictures: 0 normal, 1 hovered, 2 pressed.
  HBITMAP PathMask(int which) const;
  // The page hears which path point the mouse is on.
  void PathGripHovered(const TDragHandle& grip);

 private:
  GripScene Scene() const;
  std::vector<PixelPoint> ElementPathPoints() const;
  bool ApplyElementStep(int kind, const RECT& drag, const RECT& start);
  void KeepPictureAspect();
  void RemovePathGrips();

  TQelDrawPanel& page_;
  TQelSealObj& seal_;
  TQelSeal32Basic* element_ = nullptr;
  std::vector<std::unique_ptr<TDragHandle>> grips_;  // 0-26 the fixed kinds, then the path grips
  std::vector<PixelPoint> pathPoints_;
  OwnedGdi<HBITMAP> normalMask_;
  OwnedGdi<HBITMAP> hoverMask_;
  OwnedGdi<HBITMAP> pressedMask_;
  bool shown_ = true;
  bool gripsEnabled_ = true;
  bool journalPaused_ = false;
  bool positionJournaled_ = false;
};

}  // namespace tessaroxa::sealmodel
