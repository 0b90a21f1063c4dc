// What a document window needs of the main window: synchronising its commands and the
// property window, zoom, save, the recent list and the popup menus. The main window
// implements it; tests stand in for it, so a document window is tested without one.
#pragma once

#include <string>

#include "framework/controls_win.h"
#include "framework/menus_win.h"

namespace tessaroxa::sealmodel {
class TQelSealObj;
class TQelSeal32Basic;
}  // namespace tessaroxa::sealmodel

namespace tessaroxa::designer {

class TfrmChild;

class DocumentHost {
 public:
  virtual ~DocumentHost() = default;

  // The synchronisation steps of the main window's commands and boxes.
  virtual void DocumentActivated(TfrmChild& child) = 0;
  virtual void DocumentClosed(TfrmChild& child) = 0;
  // True when the property window took the page's current seal, element or character.
  virtual bool SyncPropertyWindow() = 0;
  virtual void SyncUndoActions() = 0;
  virtual void SyncToolState() = 0;
  virtual void SyncSelectionActions() = 0;
  virtual void SyncFileActions() = 0;
  virtual void ApplyToolDefaults(sealmodel::TQelSeal32Basic* element) = 0;
  // value: a zoom in percent, 1 the page width, 2 its height, 0 the selection; flags
  // as the zoom routine takes them. True when it zoomed.
  virtual bool ZoomDocument(TfrmChild& child, int value, int flags) = 0;
  // Saves as File > Save does for this window; true only when the document was written
  // (a refused file name or a failed write answers false).
  virtual bool SaveDocument(TfrmChild& child) = 0;

  // The property window: the seal it shows (none while it is closed), its refresh, its
  // text button and its path-point list.
  virtual sealmodel::TQelSealObj* PropertyWindowSeal() = 0;
  virtual bool PropertyWindowOpen() = 0;
  virtual void RefreshPropertyWindow() = 0;
  virtual void PressPropertyTextButton() = 0;
  virtual void UpdatePathPoints(int index) = 0;

  // Floating windows moved off the screen (false) and back (true) while the page is
  // worked on, when the user chose so.
  virtual void ManageFloatingWindows(bool show) = 0;
  // Runs a main-window command by its id; true when it ran.
  virtual bool RunCommandById(int id) = 0;
  virtual void AddRecentFile(const std::wstring& path) = 0;
  // The program closes after a confirmed engraving stop: documents close unasked.
  virtual bool ClosingAfterStop() const = 0;
  // The focus rests on the main window's menu bar.
  virtual bool MenuBarFocused() const = 0;
  // Pop1 (seals and the multi-selection frame) and Pop2 (the page); none until built.
  virtual framework::TPopupMenu* SealPopup() = 0;
  virtual framework::TPopupMenu* PagePopup() = 0;
  // The status bar the page reports progress to; none until built.
  virtual framework::TWinControl* StatusBar() = 0;
};

}  // namespace tessaroxa::designer
