// The drawing page: a sheet of paper in millimetres at a zoom, with margins and an
// optional grid, owning the document's seals as child controls, the undo journal, the
// tool mode of the mouse and the selection. The seals and the journal reach it through
// their page interfaces; the designer's windows drive it through its methods and
// react to its events.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/gdi_holders_win.h"
#include "framework/controls_win.h"
#include "sealmodel/document_files_win.h"
#include "sealmodel/page_tools.h"
#include "sealmodel/page_view.h"
#include "sealmodel/seal_page_win.h"
#include "sealmodel/undo_manager_win.h"

namespace tessaroxa::sealmodel {

class TQelSealObj;
class TQelSeal32Basic;
class TMultiSelect;

using TSealEvent = std::function<void(framework::TControl* sender)>;
using TPathChanged = std::function<void(framework::TControl* sender, int index)>;
using TElementEvent = std::function<void(TQelSeal32Basic* element)>;

class TQelDrawPanel : public framework::TCustomControl, public ISealPage, public UndoPage {
 public:
  explicit TQelDrawPanel(framework::TComponent* owner);
  ~TQelDrawPanel() override;

  // ---- view ----
  int Zoom() const { return zoom_; }
  void SetZoom(int value);
  bool Grid() const { return grid_; }
  void SetGrid(bool value);
  bool TickText() const { return tickText_; }
  void SetTickText(bool value);
  TViewMode ViewMode() const { return viewMode_; }
  void SetViewMode(TViewMode mode);
  bool PrintPreview() const { return printPreview_; }
  void SetPrintPreview(bool value) { printPreview_ = value; }
  double PixelsPerMm() const { return pixelsPerMm_; }
  double SealResolution() const { return sealResolution_; }
  const PixelRect& PrintableRect() const { return printableRect_; }
  const std::vector<std::int32_t>& GridX() const { return gridX_; }
  const std::vector<std::int32_t>& GridY() const { return gridY_; }

  // ---- page ----
  const PageMm& Page() const { return page_; }
  // 0-3 a margin (left, top, right, bottom), 4 the page width, 5 its height.
  void SetPageValue(int index, double value);
  void AssignPage(const TQelDrawPanel& other);
  bool PageFromPrinter(bool applyView);
  bool Modified() const { return modified_; }
  void SetModified(bool value);

  // ---- tools ----
  std::uint8_t ToolMode() const { return toolMode_; }
  void SetToolMode(int mode);
  int InsertCode() const { return insertCode_; }
  void SetInsertCode(int code) { insertCode_ = code; }
  const std::wstring& InsertFile() const { return insertFile_; }
  void SetInsertFile(const std::wstring& name) { insertFile_ = name; }
  void CancelInsert();
  void InsertAtCursor();
  void InsertSealFile(const std::wstring& fileName);
  // A picture file placed at the mouse. False, with nothing placed, for a file that is
  // not there or not named as a picture, and for one that gives no picture (its box
  // shown).
  bool InsertImageFile(const std::wstring& fileName);
  // A picture on an untouched page: a seal of its size at 500 dots per inch at the
  // margins, the page left unmodified. False, with nothing created, when the file
  // gives no picture (its box shown).
  bool OpenImageFile(const std::wstring& fileName);
  // The same with the file's picture already read (taken over, also on failure).
  bool OpenPicture(const std::wstring& fileName, HBITMAP picture);
  // The topmost visible seal that is not a film seal under the mouse.
  TQelSealObj* SealAtCursor() const;
  // The status bar's window for progress, or none.
  void SetStatusBar(framework::TWinControl* bar) { statusBar_ = bar; }
  HWND StatusBarHandle() const;
  void Progress(int position, int range) const;

  // ---- journal ----
  TUndoRedoManager& UndoManager() { return journal_; }
  bool Undo() { return journal_.Undo(); }
  bool Redo() { return journal_.Redo(); }
  bool CanUndoRedo(bool redo) const { return journal_.CanUndoRedo(redo); }
  void SuspendUndo() { journal_.SetRecording(false); }
  void ResumeUndo() { journal_.SetRecording(true); }
  void PageJournal(int code, const std::vector<ObjectRef>& list);

  // ---- documents ----
  // Writes the page document (with its thumbnail when set so); clears Modified.
  bool SaveToFile(const std::wstring& fileName);
  bool SaveToStream(framework::TStream& stream);
  // Reads a validated document into the page; a failing record leaves it as it was.
  bool LoadFromStream(framework::TMemoryStream& stream);
  // Exports the page as PNG with its document; clears Modified.
  SaveOutcome SaveAsImage(const std::wstring& fileName, std::uint32_t dpi, bool antiAliased,
                          bool reuseSettings);
  SealFileHeader MakeHeader();

  // ---- the seals' drawing ----
  // Every seal draws again (after a change of drawing quality).
  void RefreshSeals();
  bool MouseInPage() const { return mouseInPage_; }

  // ---- seals and selection ----
  const std::vector<TQelSealObj*>& Seals() const { return seals_; }
  int SealIndex(const TQelSealObj* seal) const;
  int SealCount() const;
  bool IsEmpty() const;
  int NextGroupId() const;
  const std::vector<TQelSealObj*>& Selection() const { return selection_; }
  int SelectedCount() const { return static_cast<int>(selection_.size()); }
  TQelSealObj* CurrentSeal() const { return currentSeal_; }
  TQelSeal32Basic* CurrentElement() const { return currentElement_; }
  int CurrentChar() const { return currentChar_; }
  bool CanGroup() const { return canGroup_; }
  bool CanUngroup() const { return canUngroup_; }
  TMultiSelect* MultiSelectFrame() const { return frame_; }

  void DeselectAll();
  void ClearSelection();
  void AddToSelection(TQelSealObj& seal);
  void AddSeal(TQelSealObj& seal);
  bool SelectAll();
  void RebuildSelection();
  void UpdateGroupFlags();
  void SelectionOrigin(double& left, double& top) const;
  // Page pixels: the rubber band while one is drawn, else the current seal, else the
  // multi-selection frame; empty when there is none.
  PixelRect SelectionRect() const;
  // The seals wholly inside a rubber band of page pixels (whole groups only).
  void SelectInBand(const PixelRect& band);
  void GroupSelection();
  void UngroupSelection();
  int DeleteSelection();
  int DeleteAll();
  void MoveSelection(double dx, double dy);
  void MoveSeals(double dx, double dy);
  void AlignCurrent(int kind);
  void ChangeOrder(int kind);
  void MoveSealTo(TQelSealObj& seal, int index);
  // Seals lent to another page (the print preview): placed there on top, keeping their
  // journal and selection; the lender keeps them listed, so placing one on it again
  // brings it home. The borrower forgets a seal that goes back.
  void PlaceLentSeal(TQelSealObj& seal);
  void ForgetLentSeal(TQelSealObj& seal);

  // ---- rendering and printing; every bitmap returned is the caller's ----
  // 0 when the page would be too large (after the error box).
  HBITMAP RenderPage(int dpi, bool antiAliased, bool withFrame);
  // The visible seals on a device whose origin is the printable area's top-left corner.
  void DrawPageOn(HDC dc, bool negative, double dpi, bool vector, bool mirrored);
  bool PrintPage(bool doPrint, bool negative, bool mirrored, bool vector, int copies);
  // False, writing nothing, for an empty name or a resolution of 0 or less.
  bool SaveToMetafile(const std::wstring& fileName, bool negative, bool mirrored, bool vector,
                      int dpi);
  HBITMAP RenderSelection(bool doRender, bool negative, bool mirror, int outputKind, int dpi,
                          int oversample, int angleTenths, int noise);
  void SetPrinterOrientation();
  // The page as its document files see it: size, margins, seals and renderer.
  PageDescription Description();

  // ---- freehand drawing in the current seal ----
  int DrawingMode() const { return drawingMode_; }
  // Acts only with a current seal and a changed value: tool mode 7 for a mode above 0.
  void SetDrawingMode(int mode);
  void AddSealToSelection(TQelSealObj& seal) override { AddToSelection(seal); }
  framework::TControl* SelectionFrameControl() override;

  // ---- clipboard ----
  bool CopyToClipboard();
  bool CutToClipboard();
  bool CopyAsPicture();
  bool PasteFromClipboard();
  // A picture pasted as a file: on an untouched page it becomes the document, else it
  // goes into the current seal, or into a new seal at the page centre.
  bool PastePictureFile(const std::wstring& fileName);
  // The centre of the part of the page that shows, in millimetres; the mouse moves there.
  void VisibleCentreMm(double& x, double& y) const;
  void CursorToCenter();

  // ---- events ----
  framework::TNotifyEvent OnFileChanged, OnUndoRedoChg, OnSelect, OnWorkChange, OnEndSelect,
      OnMultiSelect, OnStartSelect, OnSelectOver, OnQuickShot, OnHandZoomIn, OnHandZoomOut;
  TElementEvent OnSeal32Move, OnNewGraphic;
  TPathChanged OnPathChanged, OnDragDblClk;
  std::function<void(framework::TControl* sender, POINT delta)> OnDragTo;
  const PixelRect& RubberRect() const { return rubberRect_; }

  // ---- ISealPage ----
  framework::TWinControl* PageControl() override { return this; }
  HWND PageWindow() override { return Handle(); }
  double PageSealResolution() const override { return sealResolution_; }
  TUndoRedoManager* PageJournal() override { return &journal_; }
  void DeselectOtherSeals(TQelSealObj& keep) override;
  std::unique_ptr<ISealGrips> CreateGrips(TQelSealObj& seal, TQelSeal32Basic* element) override;
  bool InMultiSelection(const TQelSealObj& seal) const override;
  bool SelectionFrameShown() const override;
  // Several seals are being moved together: they leave the frame and the page's
  // redrawing to the move.
  bool DragInProgress() const override;
  RECT SelectionFrameRect() const override;
  void FitSelectionFrame() override;
  void HoldSelectionFrame(bool hold) override;
  void LeaveMultiSelection(TQelSealObj& seal) override;
  void SetRedrawing(bool on) override;
  void BringControlsToFront() override;
  void ShowSmoothPicture(const RECT& area) override;
  // Smooth pictures wait for the page's timer to be shown.
  bool SmoothPicturesWaiting() const { return static_cast<bool>(smoothUnshown_); }

  // ---- UndoPage ----
  int SealIndex(ObjectRef seal) const override;
  void MoveSealTo(ObjectRef seal, int index) override;
  void Repaint(const PixelRect& area) override;
  void UpdateGroupingFlags() override { UpdateGroupFlags(); }

 protected:
  void Paint() override;
  void WndProc(framework::TMessage& message) override;
  void Notification(framework::TComponent* component, framework::TOperation operation) override;
  void MouseDown(framework::TMouseButton button, framework::TShiftState shift, int x, int y) override;
  void MouseMove(framework::TShiftState shift, int x, int y) override;
  void MouseUp(framework::TMouseButton button, framework::TShiftState shift, int x, int y) override;
  void CreateWnd() override;
  // The journal records only while the page is shown.
  void VisibleChanged() override;
  void EnabledChanged() override;
  // After the form is read: the printer's page, unmodified, open for dropped files.
  void Loaded() override;
  void MouseEnter() override;
  void MouseLeave() override;

 private:
  // Gives the focus to the page's box when it does not have it.
  void FocusBox();
  void Resize();
  // Leaving freehand drawing: the drawing in progress ends, nothing made of it.
  void CancelSealDrawing();
  void RecomputeLayout();
  void OnSelectChange(WPARAM wParam, LPARAM lParam);
  TQelSealObj* SealOfParam(WPARAM param) const;
  TQelSealObj* SealOfElement(const TQelSeal32Basic* element) const;
  void HideSeals(const std::vector<TQelSealObj*>& seals);
  void DeleteCurrentElement();
  std::vector<TQelSealObj*> VisibleSeals() const;
  std::vector<TQelSealObj*> OrderedSeals() const;
  void AdoptSeal(TQelSealObj& seal);
  void FreeFrame();
  POINT MouseOnPage() const;
  void CentreSealAtMouse(TQelSealObj& seal);
  void InsertElementAtCursor(int kind);
  // The picture of a file, or nullptr after the box that says why there is none.
  HBITMAP ReadPictureOrSay(const std::wstring& fileName) const;
  // The picture is taken over; `fileName` names it, empty for a picture of no file.
  bool NewPictureSeal(const std::wstring& fileName, HBITMAP picture);
  void InsertPictureIntoCurrent(const std::wstring& fileName, HBITMAP picture);
  std::vector<TQelSealObj*> RenderableSeals() const;
  bool PasteSealData(const std::vector<std::uint8_t>& block);
  TQelSealObj* SelectedCurrentSeal() const;
  bool PastePicture();
  bool Untouched() const;
  void DropFiles(HDROP drop);
  // A one-bit picture is drawn as ink only.
  static void MarkMonochrome(TQelSeal32Basic& element);
  void TakeBevel(WPARAM calcValidRects, LPARAM lParam) const;
  void PaintShadow();
  // WM_PAINT, timed for the wait of the smoothing's repaints; what it paints of their
  // areas is shown.
  void PaintTimed(framework::TMessage& message);
  void ShowSmoothPicturesNow();
  void QuickShot();
  PageGeometry Geometry() const;

  PageMm page_;
  int zoom_ = 100;
  double pixelsPerMm_ = 0;
  double sealResolution_ = 0;
  bool grid_ = false;
  bool tickText_ = false;
  TViewMode viewMode_ = vmPage;
  bool printPreview_ = false;
  PixelRect printableRect_;
  std::vector<std::int32_t> gridX_, gridY_;
  bool modified_ = false;
  std::uint8_t toolMode_ = tmSelect;
  int insertCode_ = 0;
  std::wstring insertFile_;
  framework::TWinControl* statusBar_ = nullptr;
  POINT rubberAnchor_{};
  PixelRect rubberRect_;

  TUndoRedoManager journal_;
  std::vector<TQelSealObj*> seals_;  // every seal the page owns, in no particular order
  std::vector<TQelSealObj*> selection_;
  int selectionFrameHolds_ = 0;
  bool selectionFrameStale_ = false;  // seals left the selection while the frame was held
  TQelSealObj* currentSeal_ = nullptr;
  TQelSeal32Basic* currentElement_ = nullptr;
  int currentChar_ = -1;
  bool canGroup_ = false;
  bool canUngroup_ = false;
  TMultiSelect* frame_ = nullptr;
  int drawingMode_ = 0;
  bool mouseInPage_ = false;
  bool movingSeals_ = false;
  // The areas of smooth pictures not yet shown, the page's costliest paint since they
  // were last shown, and whether the timer that shows them runs.
  OwnedGdi<HRGN> smoothUnshown_;
  double paintCostMs_ = 0;
  bool smoothTimerSet_ = false;
  bool paintAfterShowing_ = false;
};

// The frame round several selected seals. It lies over them on the page; dragging it
// moves them together.
class TMultiSelect final : public framework::TGraphicControl {
 public:
  explicit TMultiSelect(TQelDrawPanel& page);
  ~TMultiSelect() override;
  void SetSeals(const std::vector<TQelSealObj*>& seals);
  void Fit();
  // Takes the frame off the page at once, drawing it away instead of repainting.
  void Hide();
  bool Dragging() const { return dragging_; }
  // The page hears that the frame moved.
  void SetBounds(int left, int top, int width, int height) override;

 protected:
  void Paint(framework::TCanvas& canvas) override;
  void MouseDown(framework::TMouseButton button, framework::TShiftState shift, int x, int y) override;
  void MouseMove(framework::TShiftState shift, int x, int y) override;
  void MouseUp(framework::TMouseButton button, framework::TShiftState shift, int x, int y) override;

 private:
  void DrawDragFrame();
  // Moves the seals by the frame's change since the last step.
  void MoveSealsWithFrame();

  TQelDrawPanel& page_;
  std::vector<TQelSealObj*> seals_;
  bool dragging_ = false;
  RECT startRect_{};
  RECT dragRect_{};
  POINT lastPoint_{};
};

}  // namespace tessaroxa::sealmodel
