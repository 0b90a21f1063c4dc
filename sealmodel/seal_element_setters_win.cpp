// The journaled setters of values, styles, colours, strings and textures.
#include <cmath>

#include "common/numeric.h"
#include "geometry/element_buffer.h"
#include "geometry/element_geometry.h"
#include "geometry/element_kind.h"
#include "imaging/pixvane.h"
#include "sealmodel/attribute_codes.h"
#include "sealmodel/element_defaults.h"
#include "sealmodel/pictures_win.h"
#include "sealmodel/seal_element_win.h"
#include "sealmodel/seal_messages.h"

namespace tessaroxa::sealmodel {

namespace {

// Set in the style word together with dropping the scaled picture, by boolean code 72 and by
// RefreshImage.
constexpr geometry::ElementStyle kPictureRedrawMask = 0x40;  // style mask 0x40
// Fingerprint patterns are drawn at random until one differs from the last; without the
// library every draw fails, so the tries are bounded.
constexpr int kFingerprintTries = 64;

// Valid indexes run from 0 to kGeometryCount - 1. SetDouble also checks that the geometry vector
// is at least that long, so the index can then be used without further checks.
bool IsGeometryIndex(int index) {
  return index >= 0 && index < static_cast<int>(geometry::kGeometryCount);
}

// Values compared as the property window shows them: to 1/1000 mm.
std::int64_t Thousandths(double mm) { return Round(mm * 1000); }

}  // namespace

// The scaled copies are caches made from picture_ and texture_. Dropping one frees only that cache
// handle, and the source bitmap stays.
void TQelSeal32Basic::DropScaledPicture() { DeleteHandle(scaledPicture_); }
void TQelSeal32Basic::DropScaledTexture() { DeleteHandle(scaledTexture_); }

void TQelSeal32Basic::DropCaches() {
  DropScaledPicture();
  DropScaledTexture();
}

// The scaled texture is made from texture_, so it is dropped first and does not outlive its
// source.
void TQelSeal32Basic::DeleteTexture() {
  DropScaledTexture();
  DeleteHandle(texture_);
}

// Returns false for an index out of range, a short geometry vector or an unchanged value. The
// comparison is exact, so 10.0 against 10.0000001 counts as a change. The old value is journaled
// before it is overwritten.
bool TQelSeal32Basic::SetDouble(int index, double value) {
  if (!IsGeometryIndex(index) || data_.geometry.size() < geometry::kGeometryCount) return false;
  if (data_.geometry[static_cast<std::size_t>(index)] == value) return false;
  Journal(index, 0);
  data_.geometry[static_cast<std::size_t>(index)] = value;
  // Follow-up effects depend on the value changed. A true result from ApplyPictureAspect after a
  // width or height change drops the scaled picture.
  switch (index) {
    case geometry::kGeoResolution:
      SetResolution(true, value);
      break;
    case geometry::kGeoOffsetX:
    case geometry::kGeoOffsetY:
      RefreshGrips();
      break;
    case geometry::kGeoWidth:
    case geometry::kGeoHeight:
      if (ApplyPictureAspect(data_, index, pictureSize_)) DropScaledPicture();
      RefreshGrips();
      break;
    // Indexes 11 and 12 refresh grips only while the seal is on a page, and re-announce the
    // selection when this text element is the seal's current one.
    case 11:
    case 12:
      if (SealOnPage()) {
        RefreshGrips();
        if (IsText() && seal_->CurrentElement() == this) NotifySelectChange(Self());
      }
      break;
    default:
      break;
  }
  // Every geometry change except resolution sets the rebuild flag before the seal is told through
  // Changed().
  if (index != geometry::kGeoResolution) SetStateBit(acRebuild);
  Changed();
  return true;
}

// Both offsets change under one acPosition journal entry rather than two separate index entries.
// The page is told of the move only while the seal is on a page.
bool TQelSeal32Basic::SetPosition(double x, double y) {
  auto& g = data_.geometry;
  if (g[geometry::kGeoOffsetX] == x && g[geometry::kGeoOffsetY] == y) return false;
  Journal(acPosition, 0);
  g[geometry::kGeoOffsetX] = x;
  g[geometry::kGeoOffsetY] = y;
  SetStateBit(acRebuild);
  if (seal_ != nullptr) {
    RefreshGrips();
    if (SealOnPage()) seal_->PostToPage(WM_SEALMOVED, seal_->SealParam(), Self());
  }
  Changed();
  return true;
}

// Needs a seal: without one it changes nothing and returns false. Both sizes go under one acSize
// entry.
bool TQelSeal32Basic::SetSize(double width, double height) {
  auto& g = data_.geometry;
  if (seal_ == nullptr || (g[geometry::kGeoWidth] == width && g[geometry::kGeoHeight] == height))
    return false;
  Journal(acSize, 0);
  g[geometry::kGeoWidth] = width;
  g[geometry::kGeoHeight] = height;
  SetStateBit(acRebuild);
  // A new size makes both the scaled picture and the seal's smoothed image stale.
  DropScaledPicture();
  seal_->MarkSmoothStale();
  RefreshGrips();
  seal_->Repaint();
  // Unlike the other setters, this one repaints the seal directly and does not call Changed().
  if (seal_->CurrentElement() == this) NotifySelectChange(Self());
  return true;
}

// Only acTexture and the codes from acStyleWord to acTextureScale are accepted. GetInteger returns
// Kind() for any other code, so those codes are rejected before any comparison.
bool TQelSeal32Basic::SetInteger(int code, int value) {
  const bool known = code == acTexture || (code >= acStyleWord && code <= acTextureScale);
  if (!known || GetInteger(code) == value) return false;
  Journal(code, 0);
  switch (code) {
    case acTexture:
      data_.fingerprintCode = value;
      if (value == -1) break;  // the texture picture stays as it is
      data_.textureFile.clear();
      DeleteTexture();
      // Any value other than -1 clears the texture file and replaces the texture with the
      // fingerprint for that index.
      texture_ = FingerprintFromIndex(value);
      DropCaches();
      break;
    case acStyleWord:
    case acColor:
    case acFillColor:
      // Each colour code writes colors[code - acStyleWord], the same slot GetInteger reads back.
      data_.colors[static_cast<std::size_t>(code - acStyleWord)] =
          static_cast<std::uint32_t>(value);
      // Only the caches that use the changed colour are dropped. Ink matters to a picture with the
      // ink-key style and to the texture with texture-ink, and fill matters to any picture.
      if (code == acColor && IsPicture() && StyleBit(kInkKeyCode)) DropScaledPicture();
      if (code == acColor && StyleBit(kTextureInkCode)) DropScaledTexture();
      if (code == acFillColor && IsPicture()) DropScaledPicture();
      break;
    case acTextureScale:
      // The scale occupies one byte of kindWord. value & 0xFF is shifted into place and the other
      // bits are kept, so 300 is stored as 44.
      data_.kindWord = (data_.kindWord & ~kTextureScaleMask) |
                       (static_cast<std::uint32_t>(value & 0xFF) << kTextureScaleShift);
      DropCaches();
      break;
  }
  Changed();
  return true;
}

// acActive and acNegative have storage of their own, and every other code is a style-word bit.
// Element-state codes skip Changed(), so the seal is not told of them.
bool TQelSeal32Basic::SetBoolean(int code, bool value) {
  if (GetBoolean(code) == value) return false;
  Journal(code, 0);
  if (code == acActive)
    active_ = value;
  else if (code == acNegative)
    geometry::SetBooleanStyle(value, geometry::sfNegative, data_.styleWord, Kind());
  else
    SetStateBit(code, value);
  ApplyBooleanEffects(code, value);
  if (!IsElementStateCode(code)) Changed();
  return true;
}

// Runs after the new value is stored, so StyleBit and IsPicture already see the new state.
void TQelSeal32Basic::ApplyBooleanEffects(int code, bool value) {
  switch (code) {
    case acActive:
      if (value) {
        ReloadImages();
        break;
      }
      // Deactivating first clears this element as the seal's hovered and current element, then
      // releases the images.
      if (seal_ != nullptr && seal_->HoveredElement() == this) seal_->ElementLeave(this);
      if (seal_ != nullptr && seal_->CurrentElement() == this) seal_->SetCurrentElement(nullptr);
      ReleaseImages();
      break;
    case acStyleBit:
      if (IsPicture()) DropScaledPicture();
      break;
    // Turning keep-aspect on takes the height from the width and the loaded picture's proportions.
    // For example, width 30 mm with a 200 x 100 picture gives 15 mm. The width > 0 guard keeps the
    // division safe from zero.
    case kKeepAspectCode: {
      if (!value || !IsPicture() || scaledPicture_ == nullptr || pictureSize_.width <= 0) break;
      const SIZE scaled = BitmapSize(scaledPicture_);
      if (scaled.cy == TargetPixelSize().height) break;
      auto& g = data_.geometry;
      const double height = g[geometry::kGeoWidth] * pictureSize_.height / pictureSize_.width;
      // Heights that agree to 1/1000 mm are left alone, as the property window would show no
      // difference.
      if (Thousandths(height) == Thousandths(g[geometry::kGeoHeight])) break;
      g[geometry::kGeoHeight] = height;
      DropScaledPicture();
      SetStateBit(acRebuild);
      RefreshGrips();
      break;
    }
    case kInkKeyCode:
      if (!StyleBit(55) && StyleBit(kKeepAspectCode)) RefreshGrips();
      if (IsPicture()) DropScaledPicture();
      break;
    case 71:
      if (IsPicture()) DropScaledPicture();
      break;
    case 72:
      if (!IsPicture()) break;
      DropScaledPicture();
      data_.styleWord |= kPictureRedrawMask;
      break;
    case kTextureInkCode:
      DropScaledTexture();
      break;
    // Gaining current status announces this element. Losing it announces none: with the seal's
    // parameter if the seal is selected, otherwise with zero parameters.
    case acCurrent:
      if (!SealOnPage()) break;
      if (value)
        NotifySelectChange(Self());
      else if (seal_->Selected())
        NotifySelectChange(0);
      else
        seal_->SendToPage(WM_SELECTCHANGE, 0, 0);
      RefreshGrips();
      break;
    default:
      break;
  }
}

// Accepts codes from acStyleField to acStyleFieldLast only, and field is the offset into that
// range.
bool TQelSeal32Basic::SetDWord(int code, int value) {
  if (code < acStyleField || code > acStyleFieldLast || GetDWord(code) == value) return false;
  Journal(code, 0);
  const int field = code - acStyleField;
  const bool pathText = Kind() == geometry::ekPathText;
  if (field == geometry::kFieldScratchCount && pathText) {
    // The guide path stays; the text is laid out along it again with the new count.
    const geometry::TPoints path = StoredPathPoints(data_);
    geometry::SetStyleWordField(field, value, data_.styleWord);
    InitTextOnPath(path);
  } else {
    geometry::SetDWordStyle(field, value, data_.points, data_.styleWord);
  }
  // A new edge pattern changes the length of a shape buffer; a text keeps its layout.
  if (field == geometry::kFieldEdgePattern && geometry::IsShapeKind(Kind())) SizeShapeBuffer(data_);
  // A new scratch count also drops the scaled picture, then resizes a shape's buffer or rebuilds a
  // text not on a path. Path text was already laid out above.
  if (field == geometry::kFieldScratchCount) {
    DropScaledPicture();
    if (geometry::IsShapeKind(Kind()))
      SizeShapeBuffer(data_);
    else if (!pathText)
      RebuildText();
  }
  Changed();
  return true;
}

// Any code other than acText or acFontName is taken as the texture file, matching GetString.
bool TQelSeal32Basic::SetString(int code, const std::wstring& text) {
  if (GetString(code) == text) return false;
  Journal(code, 0);
  if (code == acText) {
    data_.text = text;
    if (IsText()) {
      RebuildText();
    } else {
      DeleteHandle(picture_);
      DropScaledPicture();
      LoadPictureNamedByText();
    }
  } else if (code == acFontName) {
    data_.fontName = text;
    SetStateBit(acRebuild);
  } else {
    data_.textureFile = text;
    DropScaledPicture();
    // A texture file replaces any fingerprint, so the fingerprint code goes to -1.
    data_.fingerprintCode = -1;
    DeleteTexture();
    texture_ = LoadPictureBitmap(text);
  }
  Changed();
  return true;
}

// Takes the bitmap over and records its pixel size. If FitHeightToPicture changes the geometry,
// the element is flagged for rebuild and the grips refresh. Callers free the previous picture
// first.
void TQelSeal32Basic::TakePicture(HBITMAP bitmap) {
  picture_ = bitmap;
  const SIZE size = BitmapSize(bitmap);
  pictureSize_ = {size.cx, size.cy};
  if (FitHeightToPicture(data_, pictureSize_)) {
    SetStateBit(acRebuild);
    RefreshGrips();
  }
}

void TQelSeal32Basic::LoadPictureNamedByText() {
  HBITMAP loaded = LoadPictureBitmap(data_.text);
  if (loaded != nullptr) TakePicture(loaded);
}

// For a non-picture element the bitmap is freed and false returned, so the handle passed in is
// consumed either way. There is no equality check: a picture element always journals and replaces.
bool TQelSeal32Basic::SetPictureFile(const std::wstring& fileName, HBITMAP picture) {
  if (!IsPicture()) {
    DeleteHandle(picture);
    return false;
  }
  Journal(acText, 0);
  data_.text = fileName;
  DeleteHandle(picture_);
  DropScaledPicture();
  TakePicture(picture);
  Changed();
  return true;
}

// Equality is by handle. A new picture clears the text, so the text no longer names a file. A new
// texture clears the fingerprint code and file, as ClearTexture does, but keeps a bitmap.
bool TQelSeal32Basic::SetBitmap(int code, HBITMAP bitmap) {
  if (code == acText) {
    if (bitmap == picture_) return false;
    Journal(acText, 0);
    DeleteHandle(picture_);
    DropScaledPicture();
    data_.text.clear();
    TakePicture(bitmap);
  } else if (code == acTexture) {
    if (bitmap == texture_) return false;
    Journal(acTexture, 0);
    DeleteTexture();
    DropCaches();
    data_.fingerprintCode = -1;
    data_.textureFile.clear();
    texture_ = bitmap;
  } else {
    return false;
  }
  Changed();
  return true;
}

// The first kFixedColorWords entries are kept or padded, and the list is appended after them with
// its length stored at kColorDashCount. For example, 3 words give kFixedColorWords + 3 entries
// with a count of 3.
bool TQelSeal32Basic::SetWordList(const std::vector<std::uint32_t>& words) {
  if (GetWordList() == words) return false;
  Journal(acWordList, 0);
  data_.colors.resize(kFixedColorWords);
  data_.colors[geometry::kColorDashCount] = static_cast<std::uint32_t>(words.size());
  data_.colors.insert(data_.colors.end(), words.begin(), words.end());
  Changed();
  return true;
}

// Journals unconditionally, then draws up to kFingerprintTries patterns. It stops at the first
// code that differs from the one held before the call, and otherwise keeps the last draw. Returns
// whether a texture is held.
bool TQelSeal32Basic::RandomFingerprint(bool firstSet) {
  Journal(acTexture, 0);
  data_.textureFile.clear();
  DropCaches();
  const std::int32_t before = data_.fingerprintCode;
  for (int tries = 0; tries < kFingerprintTries; ++tries) {
    DeleteHandle(texture_);
    std::int32_t code = data_.fingerprintCode;
    texture_ = FingerprintRandom(&code, firstSet);
    if (texture_ == nullptr) break;  // no library: nothing will ever differ
    data_.fingerprintCode = code;
    if (code != before) break;
  }
  Changed();
  return texture_ != nullptr;
}

// With no texture it returns false without journaling.
bool TQelSeal32Basic::ClearTexture() {
  if (texture_ == nullptr) return false;
  Journal(acTexture, 0);
  DeleteTexture();
  DropCaches();
  data_.fingerprintCode = -1;
  data_.textureFile.clear();
  Changed();
  return true;
}

// Forces a rebuild and a seal notification even though no stored value changed.
void TQelSeal32Basic::RefreshImage() {
  if (IsPicture()) {
    DropScaledPicture();
    data_.styleWord |= kPictureRedrawMask;
  }
  SetStateBit(acRebuild);
  Changed();
}

}  // namespace tessaroxa::sealmodel
