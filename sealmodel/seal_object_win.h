// One seal on the page: a rectangle placed in millimetres that holds an ordered list of
// elements, a colour, flags, an optional seal texture and a group id (its Tag). A
// windowless control of the page: its pixel bounds follow its millimetres and the page's
// zoom; it paints its elements, selects itself and its current element, journals its
// own property changes and reads and writes its stream record. Rendering copies made
// with Assign never go on a page.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/controls_win.h"
#include "framework/stream.h"
#include "sealmodel/element_host_win.h"
#include "sealmodel/seal_data.h"
#include "sealmodel/seal_geometry.h"
#include "sealmodel/seal_page_win.h"
#include "sealmodel/undo_targets.h"

namespace tessaroxa::sealmodel {

class TQelSeal32Basic;
class TUndoRedoManager;

class TQelSealObj : public framework::TGraphicControl, public IElementSeal, public UndoSeal {
 public:
  explicit TQelSealObj(framework::TComponent* owner);
  ~TQelSealObj() override;

  // A new element of `kind` in this seal, taken into its list.
  TQelSeal32Basic* NewElement(int kind);

  // Rendering copies: the values, the shared texture handle and a copy of each active
  // element (sharing its pictures). ForgetSharedHandles drops the shared handles
  // without deleting them; every copy calls it before it is freed.
  void Assign(const TQelSealObj& source);
  void ForgetSharedHandles();

  // The stream record: nothing for a hidden or empty seal. Reading checks the whole
  // record first; one that does not fit returns false and leaves the seal unchanged.
  bool WriteToStream(framework::TStream& stream) const;
  bool ReadFromStream(framework::TStream& stream, std::uint32_t version);

  // --- Counting. ---
  int ActiveCount() const;
  bool IsEmpty() const;
  bool HasStarOrPicture() const;
  RECT ElementsBox() const;
  const std::vector<TQelSeal32Basic*>& Elements() const { return elements_; }

  // --- Geometry (millimetres). ---
  double GetDouble(int index) const override;
  void SetDouble(int index, double value) override;
  void SetPosition(double left, double top) override;
  void SetSize(double width, double height) override;
  void SetBoundsMm(double left, double top, double width, double height);
  void FitToElements();
  void SetResolution(double dpi);
  double Resolution() const { return resolution_; }
  double PixelsPerMm() const { return pixelsPerMm_; }
  void Relayout(bool stale);
  void RelayoutInSelection(bool stale) override;
  // Pixel bounds follow the millimetres; the arguments are ignored.
  void SetBounds(int left, int top, int width, int height) override;

  // --- Properties by code. ---
  std::int32_t GetInteger(int code) const override;
  void SetInteger(int code, std::int32_t value) override;
  bool GetBoolean(int code) const override;
  void SetBoolean(int code, bool value) override;
  void RandomFingerprint(bool firstSet);
  void SetTextureFile(const std::wstring& name) override;
  void SetTextureBitmap(HBITMAP bitmap);
  void ClearTexture() { SetTextureBitmap(nullptr); }
  void MakeNegative();
  void SetPrintMode(bool value);
  void SetVectorOutput(bool value);
  std::uint32_t Flags() const { return flags_; }
  HBITMAP Texture() const { return texture_; }
  std::int32_t FingerprintCode() const { return fingerprintCode_; }

  // --- Selection and editing. ---
  void Select(bool value);
  bool IsSelected() const { return selected_; }
  // The grip set while selected on a page that gives one.
  ISealGrips* Grips() const { return grips_.get(); }
  TQelSeal32Basic* CurrentElement() const override { return current_; }
  void SetCurrentElement(TQelSeal32Basic* element) override;
  void ActivateElement(TQelSeal32Basic* element);
  void SetTextEditing(bool value);
  bool TextEditing() const { return textEditing_; }
  void SetSelChar(int index);
  int SelectCharAt(int x, int y);
  TQelSeal32Basic* ImageElementAtCursor() const;
  void CentreElementAtCursor(TQelSeal32Basic* element);
  bool Locked() const { return locked_; }
  void SetLocked(bool value) { locked_ = value; }
  void SetNoMoveNotify() { noMoveNotify_ = true; }
  int DrawingMode() const { return drawingMode_; }

  // --- Element order. ---
  void MoveElementTo(TQelSeal32Basic* element, int index);
  void MoveElementForward(TQelSeal32Basic* element, bool toEnd);
  void MoveElementBack(TQelSeal32Basic* element, bool toStart);
  int IndexOf(const TQelSeal32Basic* element) const;

  // --- Rendering. ---
  void DrawElements(HDC dc);
  // A new bitmap of the seal's pixel size, white, with the elements drawn: 1-bit with
  // `mono`, else 24-bit. The caller owns it.
  HBITMAP RenderToBitmap(bool mono);
  HBITMAP RenderAtDpi(double dpi, bool mono);
  // Lays a rendering copy out at `dpi`, also when it had that resolution already.
  void LayOutAt(double dpi);
  // Scales the seal texture and every element's pictures for the current resolution.
  void PreparePictures();
  // WM_SEALREFRESH (a new drawing quality): the smooth picture is made again and the
  // seal draws again.
  void RefreshDrawing();
  HBITMAP MakeThumbnail();
  bool SmoothStale() const { return smoothStale_; }
  // The smooth picture the anti-aliasing workers make: owned, replacing the previous one.
  bool HasSmoothPicture() const { return smoothPicture_ != nullptr; }
  void SetSmoothPicture(HBITMAP picture);
  // The smoothing is done with the seal (its picture installed or dropped): the page
  // shows it.
  void ShowSmoothingResult();
  void SetSmoothStale(bool stale) { smoothStale_ = stale; }

  // --- Mouse, hover and freehand drawing. ---
  bool DragWholeSeal(framework::TShiftState shift) const;
  bool CharDragApplies() const;
  bool HitTestElements(int x, int y);
  // The hover frame in XOR: a second call removes it.
  void ToggleHoverFrame();
  bool HoverFrameDrawn() const { return hoverFrameDrawn_; }
  void StartDrag(POINT point, bool wholeSeal);
  void DragEnd(POINT point, bool wholeSeal);
  void SetDrawingMode(int mode);
  void AddDrawingPoint(int x, int y);
  void FinishDrawing();
  // Ends a drawing in progress without making anything of its points (Escape).
  void CancelDrawing();
  void DrawDrawingLines(HDC dc, bool lastOnly);

  // --- Page. ---
  // The page the seal goes on; its first placement activates the elements, shows the
  // seal and gives it the page's journal.
  void PlaceOn(ISealPage* page);
  ISealPage* Page() const { return page_; }
  void SetUndoManager(TUndoRedoManager* manager);
  TUndoRedoManager* UndoManager() const { return journal_; }
  bool Placed() const { return placed_; }
  ObjectRef Ref() { return reinterpret_cast<ObjectRef>(static_cast<UndoSeal*>(this)); }

  // --- IElementSeal: what the elements ask of their seal. ---
  double SealLeft() const override { return box_.left; }
  double SealTop() const override { return box_.top; }
  double SealWidth() const override { return box_.width; }
  double SealHeight() const override { return box_.height; }
  double SealResolution() const override { return resolution_; }
  double SealPixelsPerMm() const override { return pixelsPerMm_; }
  POINT SealOrigin() const override { return POINT{Left(), Top()}; }
  bool OnPage() const override { return page_ != nullptr; }
  void SendToPage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostToPage(UINT message, WPARAM wParam, LPARAM lParam) override;
  WPARAM SealParam() const override { return reinterpret_cast<WPARAM>(this); }
  bool Selected() const override { return selected_; }
  TQelSeal32Basic* HoveredElement() const override { return hot_; }
  void ElementLeave(TQelSeal32Basic* element) override;
  void HighlightElement(TQelSeal32Basic* element) override;
  bool SharedTexture() const override { return (flags_ & kSealSharedTexture) != 0; }
  bool TextureColored() const override { return (flags_ & kSealTextureColored) != 0; }
  HBITMAP SealTexture() const override { return texture_; }
  HBITMAP SealScaledTexture() const override { return scaledTexture_; }
  int SealTextureScale() const override { return static_cast<int>(flags_ & kSealTextureScaleMask); }
  COLORREF SealColor() const override { return sealColor_; }
  void RefreshGrips() override;
  void MarkSmoothStale() override { smoothStale_ = true; }
  void ElementChanged(TQelSeal32Basic* element) override;
  void Repaint() override { Invalidate(); }

  // --- UndoSeal: what the journal reaches. ---
  std::wstring TextureFile() const override { return textureFile_; }
  std::optional<Bytes> TexturePng() const override;
  void SetTexturePng(const std::optional<Bytes>& png) override;
  bool Visible() const override { return TControl::Visible(); }
  void SetVisible(bool visible) override { TGraphicControl::SetVisible(visible); }
  std::int32_t GroupId() const override { return static_cast<std::int32_t>(Tag()); }
  void SetGroupId(std::int32_t id) override { SetTag(id); }
  void Deselect() override { Select(false); }
  PixelRect Bounds() const override;
  std::vector<ObjectRef> ActiveElements() const override;
  void StoreBounds(double left, double top, double width, double height) override;
  void Relayout() override { Relayout(true); }
  void RelayoutMoved() override { Relayout(false); }
  void ForgetFitBox() override { fitBox_ = RECT{}; }

 protected:
  // WM_SEALSAVE saves the seal as a seal file.
  void WndProc(framework::TMessage& message) override;
  void Paint(framework::TCanvas& canvas) override;
  void VisibleChanged() override;
  void MouseDown(framework::TMouseButton button, framework::TShiftState shift, int x, int y) override;
  void MouseMove(framework::TShiftState shift, int x, int y) override;
  void MouseUp(framework::TMouseButton button, framework::TShiftState shift, int x, int y) override;
  void DblClick() override;
  void Click() override {}
  void MouseEnter() override;
  void MouseLeave() override;
  void EnabledChanged() override;
  void Notification(framework::TComponent* component, framework::TOperation operation) override;

 private:
  void Journal(int code, int subIndex = 1);
  void TakeElement(TQelSeal32Basic* element);
  void GiveElementsJournal(TUndoRedoManager* manager);
  void CopySizeToElements();
  void TextureChanged();
  void PrepareSealTexture();
  void PaintSmooth(HDC dc);
  void PaintHoverFrame(HDC dc);
  void DeleteSealTexture();
  void ReloadSealTexture();
  bool SealTextureReloadable() const;
  void ShownOnPage();
  void HiddenOnPage();
  SealData ToData() const;
  // The element hover messages and the drawing keys; true when handled.
  bool HandleMouseMessage(framework::TMessage& message);
  bool PassToSelectionFrame(UINT message, framework::TShiftState shift, int x, int y);
  void EnterElement(TQelSeal32Basic* element);
  void LeaveElement(TQelSeal32Basic* element);
  void DragStep(framework::TShiftState shift, int x, int y);
  void MakeDrawnElement();
  void InsertDrawnPoint();

  SealBoxMm box_{0.0, 0.0, kDefaultSealSizeMm, kDefaultSealSizeMm};
  COLORREF sealColor_ = kDefaultSealColor;
  std::int32_t fingerprintCode_ = -1;
  HBITMAP texture_ = nullptr;
  std::wstring textureFile_;
  std::uint32_t flags_ = kDefaultSealFlags;
  std::vector<TQelSeal32Basic*> elements_;
  TQelSeal32Basic* hot_ = nullptr;
  TQelSeal32Basic* current_ = nullptr;
  RECT fitBox_{};
  double pixelsPerMm_;
  double resolution_;
  bool selected_ = false;
  bool textEditing_ = false;
  bool locked_ = false;
  HBITMAP scaledTexture_ = nullptr;
  TUndoRedoManager* journal_ = nullptr;
  ISealPage* page_ = nullptr;
  std::unique_ptr<ISealGrips> grips_;
  int drawingMode_ = 0;
  bool placed_ = false;
  bool noMoveNotify_ = false;
  HBITMAP smoothPicture_ = nullptr;
  bool smoothStale_ = true;
  // The mouse.
  POINT lastMouse_{};
  RECT dragRect_{};
  bool hoverFrameDrawn_ = false;
  bool pressToggledFrame_ = false;
  bool dragPausedJournal_ = false;
};

}  // namespace tessaroxa::sealmodel
