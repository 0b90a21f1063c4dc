// The window of one document: two rulers and a scroll box holding the drawing page. It
// passes the page's events to the main window, keeps the rulers in step with the page
// and the selection, nudges the selection with the keyboard, and asks before a modified
// document closes.
#pragma once

#include <windows.h>

#include "controls/ruler_win.h"
#include "controls/scroll_box_win.h"
#include "designer/document_host_win.h"
#include "framework/controls_win.h"
#include "sealmodel/draw_panel_win.h"

namespace tessaroxa::designer {

class TfrmChild : public framework::TCustomForm {
 public:
  // `frame` is the MDI frame and the owner; `host` its document services.
  TfrmChild(framework::TCustomForm* frame, DocumentHost& host, const std::wstring& caption);

  sealmodel::TQelDrawPanel* Page() const { return page_; }
  controls::TQelUnicodeScrollBox* Box() const { return box_; }
  controls::TQelRuler* HRuler() const { return hRuler_; }
  controls::TQelRuler* VRuler() const { return vRuler_; }

  void UpdateRulers();
  void UpdateHorzRuler();
  void UpdateVertRuler();
  // Only the selection's extent on both rulers.
  void UpdateRulerMarks();

 protected:
  void WndProc(framework::TMessage& message) override;

 private:
  void CreateRulers();
  void CreateBoxAndPage();
  void BindPageEvents();
  void BindFormEvents();

  void BoxKeyDown(WORD key, framework::TShiftState shift);
  void BoxKeyUp(WORD key);
  void BoxScroll(UINT scrollMsg);
  // A nudge turned the journal and double buffering off; its key-up (or the focus
  // leaving the box) turns them on again.
  void EndNudge();

  void PageDragDblClk(int index);
  void PageDragTo(framework::TControl* sender, POINT delta);
  void RulerDblClick(framework::TControl* ruler);
  void RulerStartDrag();
  void RulerEndDrag();
  void PageStartSelect();
  void PageMultiSelect(framework::TControl* frame);
  void ShowPopup(framework::TPopupMenu* menu);

  void FormCloseQuery(bool& canClose);
  void FormDeactivate();
  // Switches the MDI client's drawing off around a change of the window's state.
  void FrozenStateChange(framework::TMessage& message);
  // Ticks, margins and the selection's extent along one ruler.
  void UpdateRuler(controls::TQelRuler& ruler, bool horizontal);
  // Horizontal offset (x) or vertical offset (y) of the page against a ruler, on screen.
  POINT PageOffsetFrom(controls::TQelRuler* ruler);

  framework::TCustomForm* frame_;
  DocumentHost& host_;
  controls::TQelRuler* hRuler_ = nullptr;
  controls::TQelRuler* vRuler_ = nullptr;
  controls::TQelUnicodeScrollBox* box_ = nullptr;
  sealmodel::TQelDrawPanel* page_ = nullptr;
  bool nudging_ = false;
};

}  // namespace tessaroxa::designer
