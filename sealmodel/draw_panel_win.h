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

#include "controls/custom_win_control_win.h"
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

class TQelDrawPanel : public controls::TCustomWinControl, public ISealPage, public UndoPage {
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
  bool InsertImageFile(const std::wstring& fileName);
  // A picture on an untouched page: a seal of its size at 500 dots per inch at the
  // margins, the page left unmodified. False, with nothing created, when the file
  // gives no picture.
  bool OpenImageFile(const std::wstring& fileName);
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
  bool SaveToStream(framework::TStream& stream) const;
  // Reads a validated document into the page; a failing record leaves it as it was.
  bool LoadFromStream(framework::TMemoryStream& stream);
  bool SaveAsImage(const std::wstring& fileName, std::uint32_t dpi, bool antiAliased,
                   bool reuseSettings) const;
  SealFileHeader MakeHeader() const;
  // Renders the page for a picture export; without one the export fails.
  std::function<HBITMAP(double dpi, bool antiAliased, bool marginFrame)> ExportRenderer;

  // ---- pictures, the mouse and the seals' drawing ----
  // A picture pasted as a file: on an untouched page it becomes the document, else it
  // goes into the current seal, or into a new seal at the page centre.
  bool PastePictureFile(const std::wstring& fileName);
  // The mouse to the centre of the visible part of the page; that centre in mm.
  void CursorToCenter();
  void VisibleCentreMm(double& x, double& y) const;
  // Every seal draws again (after a change of drawing quality).
  void RefreshSeals();
  int DrawingMode() const { return drawingMode_; }
  void SetDrawingMode(int mode);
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
  bool DragInProgress() const override { return false; }
  RECT SelectionFrameRect() const override;
  void FitSelectionFrame() override;
  void LeaveMultiSelection(TQelSealObj& seal) override;
  void SetRedrawing(bool on) override;
  void BringControlsToFront() override;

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
  void Resize();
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
  bool NewPictureSeal(const std::wstring& fileName);
  bool Untouched() const;
  void DropFiles(HDROP drop);
  void InsertPictureIntoCurrent(const std::wstring& fileName);
  void TakeBevel(WPARAM calcValidRects, LPARAM lParam) const;
  void PaintShadow();
  void QuickShot();
  PageGeometry Geometry() const;
  PageDescription Describe() const;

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
  TQelSealObj* currentSeal_ = nullptr;
  TQelSeal32Basic* currentElement_ = nullptr;
  int currentChar_ = -1;
  bool canGroup_ = false;
  bool canUngroup_ = false;
  TMultiSelect* frame_ = nullptr;
  int drawingMode_ = 0;
  bool mouseInPage_ = false;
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
