/*
 * Holds one seal: its millimetre box, colour, texture, flags, and the list of its elements. The
 * last element in the list is found first by hit testing. Most setters call Journal before
 * changing a field, so the undo manager records the old state. They then copy the size to the
 * elements and relayout, which turns the box into pixel bounds and can mark the smoothed picture
 * stale. The stream record, rendering copies and page placement fill the same fields. Showing on a
 * page reloads texture and element images, and hiding drops them.
 */
#include "sealmodel/seal_object_win.h"

#include <algorithm>

#include "common/file_exists_win.h"
#include "geometry/element_kind.h"
#include "imaging/pixvane.h"
#include "sealmodel/anti_aliasing_win.h"
#include "sealmodel/element_record.h"
#include "sealmodel/picture_rules.h"
#include "sealmodel/pictures_win.h"
#include "sealmodel/seal_element_win.h"
#include "sealmodel/seal_messages.h"
#include "sealmodel/seal_model_win.h"
#include "sealmodel/seal_record.h"
#include "sealmodel/shared_routines_win.h"
#include "sealmodel/stream_record_source.h"
#include "sealmodel/text_table.h"
#include "sealmodel/undo_manager_win.h"

namespace tessaroxa::sealmodel {

namespace {

constexpr int kSealHintText = 10;
constexpr double kMinResolution = 10.0;
constexpr double kPictureMarginMm = 2.0;

}  // namespace

TQelSealObj::TQelSealObj(framework::TComponent* owner)
    : TGraphicControl(owner),
      pixelsPerMm_(GScreenPixelsPerMm),
      resolution_(static_cast<double>(GScreenDpi)) {
  SetHint(UnitText(kSystemGuiSection, kSealHintText));
  SetControlStyle(ControlStyle() | framework::csCaptureMouse | framework::csDoubleClicks);
  visible_ = false;
}

TQelSealObj::~TQelSealObj() {
  // Smoothing is cancelled and the grips dropped before any element goes.
  CancelSmoothing(*this);
  grips_.reset();
  // The elements ask their seal about itself while they go.
  BeginDestruction();
  elements_.clear();
  DeleteHandle(texture_);
  DeleteHandle(scaledTexture_);
  DeleteHandle(smoothPicture_);
}

// ---- elements ----

TQelSeal32Basic* TQelSealObj::NewElement(int kind) {
  auto* element = new TQelSeal32Basic(this, kind, this);
  TakeElement(element);
  return element;
}

void TQelSealObj::TakeElement(TQelSeal32Basic* element) {
  // Each new element is marked to rebuild and gets the seal's resolution and size. It is appended,
  // so it lies on top for hit testing.
  element->SetBoolean(acRebuild, true);
  std::vector<double>& geometry = element->DataForEngine().geometry;
  geometry[acResolution] = resolution_;
  geometry[acContainerWidth] = box_.width;
  geometry[acContainerHeight] = box_.height;
  elements_.push_back(element);
  // The pending-change count grows only while the seal is selected with a current element.
  if (selected_ && current_ != nullptr) ++GPendingChanges;
  smoothStale_ = true;
}

void TQelSealObj::Notification(framework::TComponent* component, framework::TOperation operation) {
  TGraphicControl::Notification(component, operation);
  // Only removals matter, and components not in the list are ignored. A removed element also stops
  // being hot or current, so neither pointer is left dangling.
  if (operation != framework::TOperation::Remove) return;
  auto* element = static_cast<TQelSeal32Basic*>(component);
  const auto at = std::find(elements_.begin(), elements_.end(), element);
  if (at == elements_.end()) return;
  elements_.erase(at);
  if (hot_ == element) hot_ = nullptr;
  if (current_ == element) current_ = nullptr;
}

int TQelSealObj::IndexOf(const TQelSeal32Basic* element) const {
  const auto at = std::find(elements_.begin(), elements_.end(), element);
  return at == elements_.end() ? -1 : static_cast<int>(at - elements_.begin());
}

int TQelSealObj::ActiveCount() const {
  return static_cast<int>(std::count_if(elements_.begin(), elements_.end(),
                                        [](const TQelSeal32Basic* e) { return e->Active(); }));
}

// A seal with the film flag counts as having content even with no active element.
bool TQelSealObj::IsEmpty() const { return ActiveCount() == 0 && (flags_ & kSealFilm) == 0; }

bool TQelSealObj::HasStarOrPicture() const {
  return std::any_of(elements_.begin(), elements_.end(), [](const TQelSeal32Basic* e) {
    return e->Active() && (e->Kind() == geometry::ekStar || e->Kind() == geometry::ekImage);
  });
}

RECT TQelSealObj::ElementsBox() const {
  RECT box{};
  for (const TQelSeal32Basic* e : elements_) {
    if (!e->Active()) continue;
    const RECT bounds = e->GetBounds();
    // This is the union of the bounds of the active elements, skipping empty bounds after the
    // first. For example, (0,0,10,10) and (5,5,20,8) give (0,0,20,10).
    if (IsRectEmpty(&box))
      box = bounds;
    else if (!IsRectEmpty(&bounds))
      UnionRect(&box, &box, &bounds);
  }
  return box;
}

std::vector<ObjectRef> TQelSealObj::ActiveElements() const {
  std::vector<ObjectRef> refs;
  for (TQelSeal32Basic* e : elements_)
    if (e->Active()) refs.push_back(TUndoRedoManager::RefOf(e));
  return refs;
}

// ---- rendering copies ----

void TQelSealObj::Assign(const TQelSealObj& source) {
  // The texture handle is shared with the source, not duplicated. ForgetSharedHandles clears it
  // again before the copy goes.
  box_ = source.box_;
  sealColor_ = source.sealColor_;
  flags_ = source.flags_;
  texture_ = source.texture_;
  for (const TQelSeal32Basic* element : source.elements_) {
    // Only active elements are copied.
    if (!element->Active()) continue;
    NewElement(element->Kind())->Assign(*element);
  }
}

// Nulls, without deleting, the texture this copy shares with its source, so the copy's destructor
// does not free it.
void TQelSealObj::ForgetSharedHandles() {
  texture_ = nullptr;
  for (TQelSeal32Basic* element : elements_) element->ForgetSharedPictures();
}

// ---- stream record ----

SealData TQelSealObj::ToData() const {
  SealData data;
  data.groupId = GroupId();
  data.flags = flags_;
  data.leftMm = box_.left;
  data.topMm = box_.top;
  data.widthMm = box_.width;
  data.heightMm = box_.height;
  data.sealColor = sealColor_;
  data.textureFile = textureFile_;
  data.fingerprintCode = fingerprintCode_;
  data.texturePng = EncodePngBlock(texture_);
  return data;
}

bool TQelSealObj::WriteToStream(framework::TStream& stream) const {
  // A seal that the record rule skips still counts as written: nothing is added and the result is
  // true.
  if (!SealWritesRecord(TControl::Visible(), flags_, static_cast<std::size_t>(ActiveCount())))
    return true;
  std::vector<StoredElement> stored;
  for (const TQelSeal32Basic* e : elements_) {
    if (!e->Active()) continue;
    // Each active element is stored with its data, its texture and its picture, the last two as
    // PNG blocks.
    stored.push_back({e->Data(), {EncodePngBlock(e->Texture()), EncodePngBlock(e->Picture())}});
  }
  Bytes record;
  WriteSealRecord(ToData(), stored, record);
  return stream.WriteBuffer(record.data(), record.size());
}

bool TQelSealObj::ReadFromStream(framework::TStream& stream, std::uint32_t version) {
  const std::int64_t start = stream.Position();
  StreamSource source(stream);
  SealData data;
  std::vector<StoredElement> stored;
  if (!ReadSealRecord(source, version, data, stored)) {
    // On a rejected record the stream is put back where it was, and the seal keeps its fields.
    stream.SetPosition(start);
    return false;
  }
  SetTag(data.groupId);
  flags_ = data.flags;
  box_ = {data.leftMm, data.topMm, data.widthMm, data.heightMm};
  sealColor_ = data.sealColor;
  textureFile_ = data.textureFile;
  fingerprintCode_ = data.fingerprintCode;
  DeleteHandle(texture_);
  DeleteHandle(scaledTexture_);
  // The old texture is dropped either way. A record without one leaves the seal untextured.
  if (data.texturePng) texture_ = DecodePngBlock(*data.texturePng);
  // Each element reads the record the check above has already accepted.
  for (const StoredElement& s : stored) {
    Bytes record;
    WriteElementRecord(s.data, s.pictures, record);
    framework::TMemoryStream element_stream(std::move(record));
    NewElement(geometry::ekEllipse)->ReadFromStream(element_stream);
  }
  // The elements get the read size, then the seal's pixel bounds and smoothing are rebuilt.
  CopySizeToElements();
  Relayout(true);
  return true;
}

// ---- geometry ----

void TQelSealObj::SetBounds(int, int, int, int) {
  // The arguments are ignored; the pixel bounds always come from box_ and pixelsPerMm_.
  const PixelRect r = SealPixelBounds(box_, pixelsPerMm_);
  TGraphicControl::SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
  if (grips_) {
    grips_->Relayout();
    // noMoveNotify_ is reset on every call, so it suppresses a single WM_SEALMOVED only.
    if (!noMoveNotify_) PostToPage(WM_SEALMOVED, SealParam(), 0);
  }
  noMoveNotify_ = false;
}

PixelRect TQelSealObj::Bounds() const {
  const RECT r = BoundsRect();
  return {r.left, r.top, r.right, r.bottom};
}

void TQelSealObj::Relayout(bool stale) {
  if (stale) smoothStale_ = true;
  SetBounds(0, 0, 0, 0);
}

void TQelSealObj::RelayoutInSelection(bool stale) {
  // Outside a shown multi-selection, or during a drag, the seal simply relays out. Inside one,
  // page redraw is paused while the seal and the frame are refitted. Then the old and new frame
  // rectangles are both invalidated.
  if (page_ == nullptr || !page_->InMultiSelection(*this) || !page_->SelectionFrameShown() ||
      page_->DragInProgress()) {
    Relayout(stale);
    return;
  }
  const RECT before = page_->SelectionFrameRect();
  page_->SetRedrawing(false);
  Relayout(stale);
  page_->FitSelectionFrame();
  page_->SetRedrawing(true);
  InvalidateTwo(page_->PageWindow(), before, page_->SelectionFrameRect());
}

void TQelSealObj::SetResolution(double dpi) {
  // The new resolution must exceed kMinResolution and differ from the current one; NaN also fails
  // the test. The pixels per mm, the scaled texture and every active element follow it.
  if (!(dpi > kMinResolution) || dpi == resolution_) return;
  resolution_ = dpi;
  pixelsPerMm_ = dpi / kMmPerInch;
  DeleteHandle(scaledTexture_);
  for (TQelSeal32Basic* e : elements_)
    if (e->Active()) e->SetResolution(true, dpi);
  Relayout(true);
}

double TQelSealObj::GetDouble(int index) const {
  switch (index) {
    case acSealLeft: return box_.left;
    case acSealTop: return box_.top;
    case acSealWidth: return box_.width;
    default: return box_.height;
  }
}

// The elements place themselves within the seal's size, so each size change is copied to them and
// marks them for rebuilding.
void TQelSealObj::CopySizeToElements() {
  for (TQelSeal32Basic* e : elements_) {
    if (!e->Active()) continue;
    std::vector<double>& geometry = e->DataForEngine().geometry;
    geometry[acContainerWidth] = box_.width;
    geometry[acContainerHeight] = box_.height;
    e->SetBoolean(acRebuild, true);
  }
}

void TQelSealObj::SetDouble(int index, double value) {
  // Only the four box codes are taken, and an unchanged value records nothing.
  if (index < acSealLeft || index > acSealHeight || GetDouble(index) == value) return;
  Journal(index);
  switch (index) {
    case acSealLeft: box_.left = value; break;
    case acSealTop: box_.top = value; break;
    case acSealWidth: box_.width = value; break;
    default: box_.height = value; break;
  }
  // A change of left or top only moves the seal. A change of width or height also reaches the
  // elements and marks the smoothing stale.
  if (index <= acSealTop) {
    RelayoutInSelection(false);
    RefreshGrips();
  } else {
    CopySizeToElements();
    RelayoutInSelection(true);
  }
}

void TQelSealObj::SetPosition(double left, double top) {
  if (box_.left == left && box_.top == top) return;
  Journal(acSealPosition);
  box_.left = left;
  box_.top = top;
  RelayoutInSelection(false);
  RefreshGrips();
}

void TQelSealObj::SetSize(double width, double height) {
  if (box_.width == width && box_.height == height) return;
  Journal(acSealSize);
  box_.width = width;
  box_.height = height;
  CopySizeToElements();
  RelayoutInSelection(true);
}

// Sets the box with no journal record and no relayout.
void TQelSealObj::StoreBounds(double left, double top, double width, double height) {
  box_ = {left, top, width, height};
}

void TQelSealObj::SetBoundsMm(double left, double top, double width, double height) {
  const SealBoxMm after{left, top, width, height};
  if (after == box_) return;
  Journal(acSealBounds);
  // The shifts keep the elements where they were on the page. For example, left 10→8 mm with width
  // 20→24 keeps the centre at 20 mm. Centre-placed elements then get no shift, while paths make up
  // the corner's 2 mm move.
  const ElementShift shift = ShiftForNewBounds(box_, after);
  box_ = after;
  std::vector<TQelSeal32Basic*> active;
  for (TQelSeal32Basic* e : elements_)
    if (e->Active()) active.push_back(e);
  if (active.size() == 1 && active[0]->Kind() == geometry::ekImage) {
    // A lone picture follows the seal, keeping its aspect when it is locked.
    TQelSeal32Basic* picture = active[0];
    ElementData& data = picture->DataForEngine();
    // The picture is the seal's size less the margin: a 30 mm wide seal gives a 28 mm picture,
    // which the aspect step may then adjust.
    data.geometry[acWidth] = width - kPictureMarginMm;
    data.geometry[acHeight] = height - kPictureMarginMm;
    ApplyPictureAspect(data, acWidth, picture->PictureSizeLoaded());
    // Setting the picture's own resolution again rebuilds it at the new size.
    picture->SetResolution(false, picture->GetDouble(acResolution));
  } else {
    for (TQelSeal32Basic* e : active) {
      std::vector<double>& geometry = e->DataForEngine().geometry;
      const bool path = geometry::IsPathKind(e->Kind());
      geometry[acPosX] += path ? shift.pathDx : shift.dx;
      geometry[acPosY] += path ? shift.pathDy : shift.dy;
    }
  }
  CopySizeToElements();
  RelayoutInSelection(true);
}

void TQelSealObj::FitToElements() {
  if (drawingMode_ != 0 || ActiveCount() == 0) return;
  const RECT box = ElementsBox();
  // fitBox_ remembers the last element box fitted to, so an unchanged box is not fitted again.
  if (IsRectEmpty(&box) || EqualRect(&box, &fitBox_)) return;
  fitBox_ = box;
  const auto fit = FitSealToBox(box_, {box.left, box.top, box.right, box.bottom}, pixelsPerMm_);
  // Nothing is journaled when FitSealToBox finds the seal already fits.
  if (!fit) return;
  Journal(acSealFit);
  box_ = fit->box;
  for (TQelSeal32Basic* e : elements_) {
    if (!e->Active()) continue;
    std::vector<double>& geometry = e->DataForEngine().geometry;
    const bool path = geometry::IsPathKind(e->Kind());
    geometry[acPosX] += path ? fit->pathShiftX : fit->shiftX;
    geometry[acPosY] += path ? fit->pathShiftY : fit->shiftY;
  }
  CopySizeToElements();
  Invalidate();
  RelayoutInSelection(true);
}

// ---- properties by code ----

void TQelSealObj::Journal(int code, int) {
  // Records the seal's state before the change under the given code; nothing happens without a
  // journal.
  if (journal_ != nullptr) journal_->RecordSealChange(static_cast<AttributeCode>(code), *this);
}

std::int32_t TQelSealObj::GetInteger(int code) const {
  if (code == acSealTexture) return fingerprintCode_;
  if (code == acSealColor) return static_cast<std::int32_t>(sealColor_);
  // Any code other than texture or colour reads the texture-scale bits of the flags.
  return static_cast<std::int32_t>(flags_ & kSealTextureScaleMask);
}

void TQelSealObj::TextureChanged() {
  DeleteHandle(scaledTexture_);
  smoothStale_ = true;
  Invalidate();
}

void TQelSealObj::SetInteger(int code, std::int32_t value) {
  if (GetInteger(code) == value) return;
  Journal(code);
  if (code == acSealTexture) {
    fingerprintCode_ = value;
    // A code of -1 is recorded as no fingerprint, and nothing is loaded.
    if (value == -1) return;
    textureFile_.clear();
    LoadFingerprint(texture_, scaledTexture_, value);
    if (SharedTexture()) TextureChanged();
  } else if (code == acSealColor) {
    sealColor_ = static_cast<COLORREF>(value);
    // The colour affects the picture only through a shared, coloured texture.
    if (SharedTexture() && TextureColored() && texture_ != nullptr) TextureChanged();
  } else {
    // Only the texture-scale bits change; the other flags stay.
    flags_ = (flags_ & ~kSealTextureScaleMask) |
             (static_cast<std::uint32_t>(value) & kSealTextureScaleMask);
    if (texture_ != nullptr && SharedTexture()) TextureChanged();
  }
}

bool TQelSealObj::GetBoolean(int code) const { return (flags_ & SealFlagOfCode(code)) != 0; }

void TQelSealObj::SetBoolean(int code, bool value) {
  const std::uint32_t flag = SealFlagOfCode(code);
  // A flag of 0 means the code names no seal flag, and the call does nothing.
  if (flag == 0 || GetBoolean(code) == value) return;
  // The film and negative switches are not journaled.
  if (code != acSealFilm && code != acSealNegative) Journal(code);
  flags_ = value ? flags_ | flag : flags_ & ~flag;
  switch (code) {
    case acSealFilm:
      Invalidate();
      break;
    case acSealTextureColor:
      if (texture_ != nullptr && SharedTexture()) TextureChanged();
      break;
    case acSealSharedTexture: {
      bool textured = texture_ != nullptr;
      for (TQelSeal32Basic* e : elements_) {
        // The same resolution is set again, for active and inactive elements alike.
        e->SetResolution(false, e->GetDouble(acResolution));  // drops its caches
        if (e->Active() && e->Texture() != nullptr) textured = true;
      }
      if (textured) TextureChanged();
      break;
    }
    case acSealNegative:
      // Only switching the flag on converts; switching it off leaves the colours alone,
      // so that a colour copy of a seal is never turned black.
      if (value) MakeNegative();
      break;
    default:
      break;
  }
}

void TQelSealObj::RandomFingerprint(bool firstSet) {
  if (!SharedTexture()) return;
  Journal(acSealTexture);
  textureFile_.clear();
  std::int32_t before = fingerprintCode_;
  do {
    before = fingerprintCode_;
    // The draw repeats until it gives a different fingerprint code or no texture.
    DeleteHandle(texture_);
    texture_ = FingerprintRandom(&fingerprintCode_, firstSet);
  } while (fingerprintCode_ == before && texture_ != nullptr);
  TextureChanged();
}

void TQelSealObj::SetTextureFile(const std::wstring& name) {
  // File names are compared without regard to case, so only a new file is journaled and loaded.
  if (!SharedTexture() || CompareStringOrdinal(name.c_str(), -1, textureFile_.c_str(), -1, TRUE) == CSTR_EQUAL)
    return;
  Journal(acSealTexture);
  textureFile_ = name;
  // -1 marks the texture as coming from a file, not a fingerprint.
  fingerprintCode_ = -1;
  if (FileExists(name)) LoadPictureFile(texture_, scaledTexture_, name);
  TextureChanged();
}

void TQelSealObj::SetTextureBitmap(HBITMAP bitmap) {
  // The seal takes the handle. The old texture and its scaled copy are deleted, and the file name
  // and fingerprint are cleared.
  if (bitmap == texture_) return;
  Journal(acSealTexture);
  DeleteHandle(texture_);
  DeleteHandle(scaledTexture_);
  textureFile_.clear();
  fingerprintCode_ = -1;
  texture_ = bitmap;
  if (SharedTexture()) TextureChanged();
}

std::optional<Bytes> TQelSealObj::TexturePng() const {
  if (texture_ == nullptr) return std::nullopt;
  return EncodePngBlock(texture_);
}

void TQelSealObj::SetTexturePng(const std::optional<Bytes>& png) {
  HBITMAP bitmap = png ? DecodePngBlock(*png) : nullptr;
  // Equal handles, such as no PNG and no texture, change nothing.
  if (bitmap == texture_) return;
  SetTextureBitmap(bitmap);
}

void TQelSealObj::MakeNegative() {
  // The seal colour is set to 0 first. Each active element then takes the ink and fill that
  // NegativeColors derives from its kind, style bit, kind parameter and present colours.
  SetInteger(acSealColor, 0);
  for (TQelSeal32Basic* e : elements_) {
    if (!e->Active()) continue;
    e->SetBoolean(acNegative, true);
    const InkAndFill colors = NegativeColors(
        e->Kind(), e->GetBoolean(acStyleBit), e->GetDouble(acKindParam),
        {static_cast<std::uint32_t>(e->GetInteger(acColor)),
         static_cast<std::uint32_t>(e->GetInteger(acFillColor))});
    e->SetInteger(acColor, static_cast<int>(colors.ink));
    e->SetInteger(acFillColor, static_cast<int>(colors.fill));
    e->SetBoolean(acStyleBitLast, true);
    if (e->Kind() == geometry::ekImage) {
      e->SetBoolean(56, true);
      e->SetBoolean(54, true);
      e->SetInteger(acStyleWord, e->GetInteger(acFillColor));
    }
  }
}

void TQelSealObj::SetPrintMode(bool value) {
  for (TQelSeal32Basic* e : elements_)
    if (e->Active()) e->SetBoolean(acPrintMode, value);
}

void TQelSealObj::SetVectorOutput(bool value) {
  for (TQelSeal32Basic* e : elements_)
    if (e->Active()) e->SetBoolean(acVectorOutput, value);
}

// ---- page ----

void TQelSealObj::SendToPage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Sent, so the page handles it before the call returns, unlike PostToPage, which queues it.
  if (page_ != nullptr) SendMessageW(page_->PageWindow(), message, wParam, lParam);
}

void TQelSealObj::PostToPage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (page_ != nullptr) PostMessageW(page_->PageWindow(), message, wParam, lParam);
}

void TQelSealObj::RefreshGrips() {
  if (grips_) grips_->Relayout();
}

void TQelSealObj::ElementChanged(TQelSeal32Basic*) {
  smoothStale_ = true;
  Invalidate();
}

// The elements' activation belongs to the seal's own record (its visibility), so it is
// not journaled by itself.
void TQelSealObj::GiveElementsJournal(TUndoRedoManager* manager) {
  // Recording is paused while the manager is handed out and restored to its former state after, so
  // the handover makes no records.
  const bool recording = manager != nullptr && manager->Recording();
  if (manager != nullptr) manager->SetRecording(false);
  for (TQelSeal32Basic* e : elements_) e->SetUndoManager(manager);
  if (manager != nullptr) manager->SetRecording(recording);
}

void TQelSealObj::SetUndoManager(TUndoRedoManager* manager) {
  // The journal is set before SetVisible, so any visibility record goes to the new manager.
  journal_ = manager;
  SetVisible(true);
  GiveElementsJournal(manager);
}

void TQelSealObj::PlaceOn(ISealPage* page) {
  page_ = page;
  SetParent(page != nullptr ? page->PageControl() : nullptr);
  if (page == nullptr) return;
  // The journal handover and first showing happen only on the first placement. Each placement
  // re-reads the page resolution and relays out.
  if (!placed_) {
    GiveElementsJournal(journal_ != nullptr ? journal_ : page->PageJournal());
    SetVisible(true);
  }
  SetResolution(page->PageSealResolution());
  Relayout(true);
  page->BringControlsToFront();
  if (!placed_) SetUndoManager(page->PageJournal());
  placed_ = true;
}

bool TQelSealObj::SealTextureReloadable() const {
  // Reloadable means a fingerprint code other than -1, or a texture file that exists.
  return fingerprintCode_ != -1 || (!textureFile_.empty() && FileExists(textureFile_));
}

void TQelSealObj::ReloadSealTexture() {
  // A texture file that exists wins over the fingerprint code.
  if (!textureFile_.empty() && FileExists(textureFile_))
    LoadPictureFile(texture_, scaledTexture_, textureFile_);
  else if (fingerprintCode_ != -1)
    LoadFingerprint(texture_, scaledTexture_, fingerprintCode_);
}

void TQelSealObj::VisibleChanged() {
  TGraphicControl::VisibleChanged();
  Journal(acSealVisible);
  if (page_ == nullptr) return;
  // Seals without a page only journal the visibility.
  if (TControl::Visible())
    ShownOnPage();
  else
    HiddenOnPage();
}

void TQelSealObj::ShownOnPage() {
  ReloadSealTexture();
  for (TQelSeal32Basic* e : elements_)
    if (e->Active()) e->ReloadImages();
  smoothStale_ = true;
  // The texture and images come back first, then the seal takes the page's resolution.
  SetResolution(page_->PageSealResolution());
}

// Waiting here for the seal's workers made hiding many seals right after they were shown
// (a paste undone while its smoothing ran) wait for one render after another.
void TQelSealObj::HiddenOnPage() {
  DropSmoothing(*this);
  SetCurrentElement(nullptr);
  textEditing_ = false;
  Select(false);
  if (hot_ != nullptr) ElementLeave(hot_);
  // The texture is deleted only if it can be reloaded, so one set from a bitmap or PNG survives
  // hiding.
  if (SealTextureReloadable()) DeleteHandle(texture_);
  DeleteHandle(scaledTexture_);
  DeleteHandle(smoothPicture_);
  for (TQelSeal32Basic* e : elements_) e->ReleaseImages();
  page_->LeaveMultiSelection(*this);
}

}  // namespace tessaroxa::sealmodel
