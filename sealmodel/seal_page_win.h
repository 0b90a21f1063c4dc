// What a seal needs of the page it lies on: its window for messages, the resolution it
// draws seals at, its journal, its selection (one selected seal with the grip set, and
// the multi-selection with its frame) and its redrawing. The page control implements
// this; until then a small test page does.
#pragma once

#include <windows.h>

#include <memory>

#include "framework/controls_win.h"

namespace tessaroxa::sealmodel {

class TQelSealObj;
class TQelSeal32Basic;
class TUndoRedoManager;

// The grip set of the selected seal.
class ISealGrips {
 public:
  virtual ~ISealGrips() = default;
  // Lays the grips out again around the seal and its current element.
  virtual void Relayout() = 0;
  // Hidden while the seal is dragged without live display; disabled while it draws.
  virtual void SetShown(bool value) { (void)value; }
  virtual bool Shown() const { return true; }
  virtual void SetGripsEnabled(bool value) { (void)value; }
};

class ISealPage {
 public:
  virtual ~ISealPage() = default;
  virtual framework::TWinControl* PageControl() = 0;
  virtual HWND PageWindow() = 0;
  // Dots per inch at which the page draws its seals (zoom x screen resolution / 100).
  virtual double PageSealResolution() const = 0;
  virtual TUndoRedoManager* PageJournal() = 0;

  // One seal at most is selected: it owns the grip set.
  virtual void DeselectOtherSeals(TQelSealObj& keep) = 0;
  virtual std::unique_ptr<ISealGrips> CreateGrips(TQelSealObj& seal, TQelSeal32Basic* element) = 0;

  // The multi-selection and its frame.
  virtual bool InMultiSelection(const TQelSealObj& seal) const = 0;
  virtual bool SelectionFrameShown() const = 0;
  virtual bool DragInProgress() const = 0;
  virtual RECT SelectionFrameRect() const = 0;
  virtual void FitSelectionFrame() = 0;
  virtual void LeaveMultiSelection(TQelSealObj& seal) = 0;

  // A press with Shift, or on a grouped seal, adds the seal (and its group) to the
  // selection; a grouped seal then hands its mouse to the multi-selection frame.
  virtual void AddSealToSelection(TQelSealObj& seal) { (void)seal; }
  virtual framework::TControl* SelectionFrameControl() { return nullptr; }

  virtual void SetRedrawing(bool on) = 0;
  // A new smooth picture of the seal at `area` (the page's pixels) waits to be shown; a
  // page may gather these and repaint them together.
  virtual void ShowSmoothPicture(const RECT& area) {
    if (HWND window = PageWindow()) InvalidateRect(window, &area, TRUE);
  }
  // Grips and the selection frame stay above the seals.
  virtual void BringControlsToFront() = 0;
};

}  // namespace tessaroxa::sealmodel
