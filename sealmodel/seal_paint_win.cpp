// A seal's selection, current element, characters and element order, its painting and
// its rendering copies.
#include <algorithm>
#include <memory>

#include "common/gdi_holders_win.h"
#include "common/numeric.h"
#include "ctlpaint/paintvane.h"
#include "framework/graphics_win.h"
#include "framework/services_win.h"
#include "geometry/element_geometry.h"
#include "geometry/element_kind.h"
#include "geometry/shapecore.h"
#include "imaging/pixvane.h"
#include "sealmodel/anti_aliasing_win.h"
#include "sealmodel/page_render.h"
#include "sealmodel/pictures_win.h"
#include "sealmodel/seal_element_win.h"
#include "sealmodel/seal_messages.h"
#include "sealmodel/seal_model_win.h"
#include "sealmodel/seal_object_win.h"
#include "sealmodel/undo_manager_win.h"

namespace tessaroxa::sealmodel {

namespace {

// Carries out the seal's selection and current element, its text-character selection, its element
// order, its painting and its off-page rendering. Feedback outside a paint goes through SealDC,
// which does nothing when the seal is not on a page or not showing. Paint draws the elements
// directly until the anti-aliasing workers deliver a smooth picture, then blits that picture.
// RenderAtDpi works on an unowned copy made with Assign, lays it out at the requested resolution,
// renders it, and drops the shared handles before the copy is freed. The thumbnail is rendered at
// this multiple of the screen resolution and then shrunk by the same factor.
constexpr int kThumbnailScale = 3;
constexpr int kThumbnailFilter = 4;  // B-spline

// Null-safe, so it can be called with current_ or hot_ when no element is set.
bool IsTextKind(const TQelSeal32Basic* e) { return e != nullptr && geometry::IsTextKind(e->Kind()); }

// The engine's TransparentBlt export, whose name clashes with the platform's call.
bool EngineTransparentBlt(HDC dc, HBITMAP bitmap, RECT part, bool mono) {
  using Function = bool(WINAPI*)(HDC, HBITMAP, int, int, int, int, int, int, bool, bool, bool,
                                 COLORREF);
  // Looked up once, on the first call, and kept; when the lookup finds nothing, every call returns
  // false and draws nothing.
  static const auto function = reinterpret_cast<Function>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"Shapecore.dll"), "TransparentBlt")));
  return function != nullptr && function(dc, bitmap, 0, 0, part.left, part.top,
                                         part.right - part.left, part.bottom - part.top, true,
                                         true, mono, geometry::kWhiteColor);
}

// The engine's last-index convention: a vector of 4 gives 3, and an empty one gives -1.
int High(std::size_t size) { return static_cast<int>(size) - 1; }

// The seal's own area of the page window, origin at the seal's corner: feedback drawn
// in XOR outside a paint.
class SealDC {
 public:
  // With no page, or when the seal is not showing, dc() stays null, so every caller checks it or
  // passes it to a null-tolerant helper. The viewport origin moves to the seal's corner so that
  // element coordinates land on the right place in the page window.
  explicit SealDC(const TQelSealObj& seal) {
    if (seal.Page() == nullptr || !seal.Showing()) return;
    window_ = seal.Page()->PageWindow();
    dc_ = GetDC(window_);
    if (dc_ != nullptr) SetViewportOrgEx(dc_, seal.Left(), seal.Top(), nullptr);
  }
  ~SealDC() {
    if (dc_ != nullptr) ReleaseDC(window_, dc_);
  }
  SealDC(const SealDC&) = delete;
  SealDC& operator=(const SealDC&) = delete;
  HDC dc() const { return dc_; }

 private:
  HWND window_ = nullptr;
  HDC dc_ = nullptr;
};

// Elements without points are skipped. The style word is passed by address, so the engine may
// change the element's stored style.
void Activate(HDC dc, TQelSeal32Basic& e, bool on, bool paint) {
  ElementData& d = e.DataForEngine();
  if (d.points.empty()) return;
  GraphicActivate(dc, d.geometry.data(), High(d.geometry.size()),
                  reinterpret_cast<POINT*>(d.points.data()), High(d.points.size()), on ? 1 : 0,
                  e.Region(), reinterpret_cast<DWORD*>(&d.styleWord), e.Kind(), paint);
}

void DrawFeedback(HDC dc, TQelSeal32Basic& e) {
  const ElementData& d = e.Data();
  if (dc == nullptr || d.points.empty()) return;
  DrawStatus(dc, d.geometry.data(), High(d.geometry.size()),
             reinterpret_cast<const POINT*>(d.points.data()), High(d.points.size()), d.styleWord,
             e.Region(), e.Kind());
}

}  // namespace

// ---- selection ----

void TQelSealObj::Select(bool value) {
  // Selecting first deselects the other seals, so only one seal holds grips. Grips are made only
  // when there is a page, and the report names the current element.
  if (selected_ == value) return;
  if (value) {
    if (page_ != nullptr) page_->DeselectOtherSeals(*this);
    selected_ = true;
    if (page_ != nullptr) grips_ = page_->CreateGrips(*this, current_);
    SendToPage(WM_SELECTCHANGE, SealParam(), reinterpret_cast<LPARAM>(current_));
  } else {
    grips_.reset();
    selected_ = false;
    // Clearing the current element reports too; the page acts on the last report.
    if (current_ != nullptr) ++GPendingChanges;
    SetCurrentElement(nullptr);
    SendToPage(WM_SELECTCHANGE, 0, 0);
  }
}

// The old element's character selection is reset to -1 and its activated look is removed. Only a
// text element repaints as it is deactivated. current_ is cleared before the old element is told,
// so during that call the seal reports no current element. A newly current non-text element gets
// its feedback drawn at once.
void TQelSealObj::SetCurrentElement(TQelSeal32Basic* element) {
  if (element == current_) return;
  TQelSeal32Basic* old = current_;
  SealDC dc(*this);
  if (old != nullptr) {
    ElementData& d = old->DataForEngine();
    if (IsTextKind(old) && !d.points.empty())
      SetTextSelIndex(dc.dc(), reinterpret_cast<POINT*>(d.points.data()), High(d.points.size()), -1,
                      d.styleWord);
    textEditing_ = false;
    if (element != nullptr) ++GPendingChanges;
    current_ = nullptr;
    old->SetBoolean(acCurrent, false);
    if (dc.dc() != nullptr) Activate(dc.dc(), *old, false, IsTextKind(old));
  }
  current_ = element;
  if (element == nullptr) return;
  element->SetBoolean(acCurrent, true);
  RefreshGrips();
  if (!IsTextKind(element)) DrawFeedback(dc.dc(), *element);
}

// The activated look is drawn first; SetCurrentElement then makes the element current.
void TQelSealObj::ActivateElement(TQelSeal32Basic* element) {
  if (element != nullptr) {
    SealDC dc(*this);
    if (dc.dc() != nullptr) Activate(dc.dc(), *element, true, true);
  }
  SetCurrentElement(element);
}

void TQelSealObj::HighlightElement(TQelSeal32Basic* element) {
  SealDC dc(*this);
  if (element != nullptr && dc.dc() != nullptr) Activate(dc.dc(), *element, true, true);
}

// Only the hovered element is handled. The current element keeps its activated look after the
// mouse leaves it.
void TQelSealObj::ElementLeave(TQelSeal32Basic* element) {
  if (element == nullptr || element != hot_) return;
  hot_ = nullptr;
  SealDC dc(*this);
  if (dc.dc() != nullptr && element != current_) Activate(dc.dc(), *element, false, true);
}

// Starting to edit text with no character selected selects the first character; stopping clears
// the selection to -1.
void TQelSealObj::SetTextEditing(bool value) {
  textEditing_ = value;
  if (!IsTextKind(current_)) return;
  if (value && current_->SelCharIndex() < 0)
    SetSelChar(0);
  else if (!value)
    SetSelChar(-1);
}

// Clearing the selection reports the seal and its element; a character selection reports the
// element and the index. The grips are refreshed even when nothing changed.
void TQelSealObj::SetSelChar(int index) {
  if (!IsTextKind(current_)) return;
  ElementData& d = current_->DataForEngine();
  if (d.points.empty()) return;
  SealDC dc(*this);
  const bool changed = SetTextSelIndex(dc.dc(), reinterpret_cast<POINT*>(d.points.data()),
                                       High(d.points.size()), index, d.styleWord);
  if (changed) {
    if (index < 0)
      SendToPage(WM_SELECTCHANGE, SealParam(), reinterpret_cast<LPARAM>(current_));
    else
      SendToPage(WM_SELECTCHANGE, reinterpret_cast<WPARAM>(current_), index);
  }
  RefreshGrips();
}

// Returns -1 when not editing text. Only a change of index is reported.
int TQelSealObj::SelectCharAt(int x, int y) {
  if (!textEditing_ || !IsTextKind(current_)) return -1;
  ElementData& d = current_->DataForEngine();
  if (d.points.empty()) return -1;
  const int before = current_->SelCharIndex();
  SealDC dc(*this);
  const int index = TextSelectAtPos(dc.dc(), reinterpret_cast<POINT*>(d.points.data()),
                                    High(d.points.size()), x, y, d.styleWord);
  if (index != before) {
    SendToPage(WM_SELECTCHANGE, reinterpret_cast<WPARAM>(current_), index);
    RefreshGrips();
  }
  return index;
}

// Searched from the end of the list, which is drawn last, so the topmost image under the cursor
// wins.
TQelSeal32Basic* TQelSealObj::ImageElementAtCursor() const {
  const POINT mouse = ScreenToClient(framework::CursorPos());
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
    TQelSeal32Basic* e = *it;
    if (e->Active() && e->Kind() == geometry::ekImage && e->HitAt(mouse.x, mouse.y)) return e;
  }
  return nullptr;
}

// The guard also keeps out a zero or NaN scale. Example: mouse x 100 px at 4 px/mm gives 25 mm;
// with a 40 mm wide box, acPosX becomes 5.
void TQelSealObj::CentreElementAtCursor(TQelSeal32Basic* element) {
  if (element == nullptr || !(pixelsPerMm_ > 0)) return;
  const POINT mouse = ScreenToClient(framework::CursorPos());
  std::vector<double>& geometry = element->DataForEngine().geometry;
  geometry[acPosX] = mouse.x / pixelsPerMm_ - box_.width / 2;
  geometry[acPosY] = mouse.y / pixelsPerMm_ - box_.height / 2;
}

// ---- element order ----

void TQelSealObj::MoveElementTo(TQelSeal32Basic* element, int index) {
  // An unknown element, an out-of-range index or no actual move does nothing. The journal records
  // the old index before the list changes. Insertion happens in the shortened list, so moving from
  // 1 to 3 in a list of five leaves the element at index 3.
  const int from = IndexOf(element);
  if (from < 0 || index < 0 || index >= static_cast<int>(elements_.size()) || from == index) return;
  if (journal_ != nullptr) journal_->RecordChange(acElementOrder, from, element);
  elements_.erase(elements_.begin() + from);
  elements_.insert(elements_.begin() + index, element);
  smoothStale_ = true;
  Invalidate();
}

// Inactive elements are stepped over. Example: for [A, B inactive, C, D], moving A forward lands
// at index 2, and with toEnd at 3.
void TQelSealObj::MoveElementForward(TQelSeal32Basic* element, bool toEnd) {
  const int from = IndexOf(element);
  if (from < 0) return;
  int target = -1;
  for (int i = from + 1; i < static_cast<int>(elements_.size()); ++i) {
    if (!elements_[static_cast<std::size_t>(i)]->Active()) continue;
    target = i;
    if (!toEnd) break;
  }
  if (target >= 0) MoveElementTo(element, target);
}

// An unknown element gives from = -1, so the loop never runs and nothing moves.
void TQelSealObj::MoveElementBack(TQelSeal32Basic* element, bool toStart) {
  const int from = IndexOf(element);
  int target = -1;
  for (int i = from - 1; i >= 0; --i) {
    if (!elements_[static_cast<std::size_t>(i)]->Active()) continue;
    target = i;
    if (!toStart) break;
  }
  if (target >= 0) MoveElementTo(element, target);
}

// ---- painting ----

void TQelSealObj::PrepareSealTexture() {
  // Runs only for a shared texture that has not been scaled yet and only when there are active
  // elements. The scale is a percentage of the screen resolution: 192 dpi on a 96 dpi screen gives
  // 200.
  if (ActiveCount() == 0 || texture_ == nullptr || scaledTexture_ != nullptr || !SharedTexture())
    return;
  const int scale = static_cast<int>(Round(resolution_ * 100 / GScreenDpi));
  HBITMAP scaled = RenderImage(texture_, 0, 0, GAntiAliased ? 0 : 1,
                               TextureColored() ? static_cast<int>(sealColor_) : -1, false, scale,
                               SealTextureScale(), (flags_ & kSealNegative) != 0);
  // When the engine hands back the original handle, a copy is taken so that scaledTexture_ is
  // never the same handle as texture_.
  if (scaled == texture_) scaled = EngineCopyImage(texture_, 0, false, (flags_ & kSealNegative) != 0);
  scaledTexture_ = scaled;
  // Elements re-apply their own resolution so that they pick up the newly scaled texture.
  for (TQelSeal32Basic* e : elements_)
    if (e->Active()) e->SetResolution(false, e->GetDouble(acResolution));
  smoothStale_ = true;
}

void TQelSealObj::PreparePictures() {
  PrepareSealTexture();
  for (TQelSeal32Basic* e : elements_)
    if (e->Active()) e->PrepareImages();
}

void TQelSealObj::DrawElements(HDC dc) {
  // A film seal draws the film in the seal colour instead of its elements.
  if ((flags_ & kSealFilm) != 0) {
    FilmDraw(dc, Width(), Height(), sealColor_);
    return;
  }
  PrepareSealTexture();
  for (TQelSeal32Basic* e : elements_)
    if (e->Active()) e->Draw(dc);
}

void TQelSealObj::RefreshDrawing() {
  RefreshSmoothing(*this);
  Invalidate();
}

void TQelSealObj::PaintSmooth(HDC dc) {
  // With anti-aliasing off, or no active elements, the smooth picture is dropped and nothing is
  // drawn here.
  if (!GAntiAliased || ActiveCount() == 0) {
    DeleteHandle(smoothPicture_);
    return;
  }
  RECT clip{};
  GetClipBox(dc, &clip);
  // Only the clip box is blitted. The feedback is then drawn on top, since it is not part of the
  // smooth picture.
  EngineTransparentBlt(dc, smoothPicture_, clip, (flags_ & kSealNegative) != 0);
  if (IsTextKind(current_)) DrawFeedback(dc, *current_);
  if (hot_ != nullptr && !IsTextKind(hot_)) DrawFeedback(dc, *hot_);
}

void TQelSealObj::PaintHoverFrame(HDC dc) {
  // The hover frame is drawn only for an enabled, ungrouped seal under the mouse while the cursor
  // is the default one.
  if (!Enabled() || GroupId() != 0 || !MouseInside() || framework::Screen().Cursor() != framework::crDefault)
    return;
  DrawFocus(dc, 0, 0, Width(), Height(), kHoverFrameColor);
  DrawCenterLines(dc, 0, 0, Width(), Height());
}

void TQelSealObj::Paint(framework::TCanvas& canvas) {
  HDC dc = canvas.Handle();
  if ((flags_ & kSealFilm) != 0)
    FilmDraw(dc, Width(), Height(), sealColor_);
  else if (!GAntiAliased)
    DrawElements(dc);
  else if (smoothStale_ || smoothPicture_ == nullptr) {
    DrawElements(dc);
    RequestSmoothing(*this);  // the smooth picture follows from the workers
  } else {
    PaintSmooth(dc);
  }
  PaintHoverFrame(dc);
  if (drawingMode_ > 0) DrawDrawingLines(dc, false);
}

// ---- rendering copies ----

HBITMAP TQelSealObj::RenderToBitmap(bool mono) {
  // This sets the seal's own negative property to `mono`, which is why RenderAtDpi calls it on a
  // copy. A size of zero is raised to 1 pixel.
  SetBoolean(acSealNegative, mono);
  const int width = std::max(Width(), 1);
  const int height = std::max(Height(), 1);
  if (!FitsPlatformPicture(width, height, mono)) return nullptr;
  HBITMAP bitmap = mono ? Create1BitDIBitmap(width, height) : Create24BitDIBitmap(width, height);
  if (bitmap == nullptr) return nullptr;
  MemoryDC dc;
  {
    DcSelection selection(dc.get(), bitmap);
    PatBlt(dc.get(), 0, 0, width, height, WHITENESS);
    DrawElements(dc.get());
  }
  return bitmap;
}

HBITMAP TQelSealObj::RenderAtDpi(double dpi, bool mono) {
  // The copy has no owner. A dpi of zero or less falls back to the screen resolution.
  // ForgetSharedHandles runs before the unique_ptr frees the copy, so this seal's texture and
  // pictures survive.
  auto copy = std::make_unique<TQelSealObj>(nullptr);
  copy->Assign(*this);
  copy->LayOutAt(dpi > 0 ? dpi : static_cast<double>(GScreenDpi));
  HBITMAP bitmap = copy->RenderToBitmap(mono);
  copy->ForgetSharedHandles();
  return bitmap;
}

void TQelSealObj::LayOutAt(double dpi) {
  // The copy starts at no resolution, so that every resolution lays it out.
  resolution_ = 0;
  SetResolution(dpi);
}

HBITMAP TQelSealObj::MakeThumbnail() {
  // The large rendering is freed on return. Example: a 300×150 rendering yields a 100×50
  // thumbnail.
  const OwnedGdi<HBITMAP> large(
      RenderAtDpi(static_cast<double>(kThumbnailScale * GScreenDpi), false));
  if (!large) return nullptr;
  const SIZE size = BitmapSize(large.get());
  return AntiAliasedStretchBlt(large.get(), kThumbnailFilter, size.cx / kThumbnailScale,
                               size.cy / kThumbnailScale, nullptr);
}

}  // namespace tessaroxa::sealmodel
