// The element's pictures, their caches at the current resolution, and drawing.
#include "common/file_exists_win.h"
#include "common/numeric.h"
#include "geometry/element_buffer.h"
#include "geometry/element_geometry.h"
#include "geometry/element_kind.h"
#include "geometry/shapecore.h"
#include "imaging/pixvane.h"
#include "sealmodel/attribute_codes.h"
#include "sealmodel/pictures_win.h"
#include "sealmodel/seal_element_win.h"
#include "sealmodel/seal_model_win.h"

namespace tessaroxa::sealmodel {

namespace {

constexpr geometry::ElementStyle kScratchesOnceMask = 0x100;
constexpr int kInvertPictureCode = 52;

// The style word and the colours reach the engine through DWORD and COLORREF pointers; this check
// keeps those casts between types of the same size.
static_assert(sizeof(DWORD) == sizeof(geometry::ElementStyle) &&
              sizeof(COLORREF) == sizeof(std::uint32_t));

DWORD* StyleOf(geometry::ElementStyle& style) { return reinterpret_cast<DWORD*>(&style); }

// A negative style makes the engine render the caches in monochrome.
bool Mono(geometry::ElementStyle style) { return (style & geometry::sfNegative) != 0; }

// The engine may hand the input back; the cache must own a bitmap of its own.
HBITMAP OwnCopy(HBITMAP result, HBITMAP input, bool mono) {
  return result == input ? EngineCopyImage(input, 0, false, mono) : result;
}

}  // namespace

PixelSize TQelSeal32Basic::TargetPixelSize() const {
  return sealmodel::TargetPixelSize(data_, pictureSize_);
}

// When rescaling, the new resolution is stored and the grips are refreshed. In both cases the
// caches are dropped, so the next PrepareImages renders them again.
void TQelSeal32Basic::SetResolution(bool rescale, double dpi) {
  if (rescale) {
    SetStateBit(acRescale);
    if (!data_.geometry.empty()) data_.geometry[geometry::kGeoResolution] = dpi;
    RefreshGrips();
  }
  DropCaches();
}

void TQelSeal32Basic::PrepareImages() {
  if (!active_) return;
  const bool shared = seal_ != nullptr && seal_->SharedTexture();
  // The scale is the element's resolution as a percentage of the screen's, taking 96 when the
  // screen's is unknown; for example, 192 dpi on a 96 dpi screen gives 200.
  const int scale = static_cast<int>(
      Round(data_.Geometry(geometry::kGeoResolution) * 100 / (GScreenDpi > 0 ? GScreenDpi : 96)));
  // Halftone rendering is requested only when anti-aliasing is off.
  const int halftone = GAntiAliased ? 0 : 1;
  const bool mono = Mono(data_.styleWord);
  if (IsPicture() && picture_ != nullptr && scaledPicture_ == nullptr) {
    const SIZE size = BitmapSize(picture_);
    // The picture size is refreshed from the bitmap first, because TargetPixelSize derives the
    // cache's height from it.
    pictureSize_ = {size.cx, size.cy};
    HBITMAP texture = shared ? seal_->SealTexture() : texture_;
    const int reduce = shared ? seal_->SealTextureScale() : data_.TextureScale();
    // The key colour is the element's ink when the ink-key style is set, otherwise -1. A seal with
    // a coloured shared texture replaces it with the seal colour.
    int key = StyleBit(kInkKeyCode) ? static_cast<int>(data_.colors[geometry::kColorInk]) : -1;
    if (shared && seal_->TextureColored()) key = static_cast<int>(seal_->SealColor());
    const PixelSize target = TargetPixelSize();
    // The engine refuses a cache beyond the picture limit; the element then shows its
    // frame without the picture.
    HBITMAP result = TextureImage(picture_, texture, SaturateToInt32(target.width),
                                  SaturateToInt32(target.height), halftone, key,
                                  StyleBit(kInvertPictureCode), scale, reduce, mono);
    scaledPicture_ = OwnCopy(result, picture_, mono);
    // The mask is added only when a cache was made and the element has scratches.
    if (scaledPicture_ != nullptr &&
        geometry::GetDWordStyle(geometry::kFieldScratchCount, data_.points, data_.styleWord) > 0)
      data_.styleWord |= kScratchesOnceMask;
  }
  // A texture cache of the element's own is built only for elements that are not pictures and do
  // not use the seal's shared texture; Draw takes the shared one from the seal.
  if (!IsPicture() && texture_ != nullptr && !shared && scaledTexture_ == nullptr) {
    const int key =
        StyleBit(kTextureInkCode) ? static_cast<int>(data_.colors[geometry::kColorInk]) : -1;
    HBITMAP result =
        RenderImage(texture_, 0, 0, halftone, key, false, scale, data_.TextureScale(), mono);
    scaledTexture_ = OwnCopy(result, texture_, mono);
  }
}

void TQelSeal32Basic::ReleaseImages() {
  DeleteHandle(region_);
  DropCaches();
  // A texture is freed only when ReloadImages can bring it back, from a fingerprint code or from
  // an existing file. A texture with neither source is kept.
  if (data_.fingerprintCode != -1 || FileExists(data_.textureFile)) DeleteHandle(texture_);
  // A picture is freed only when its file still exists to reload from.
  if (IsPicture() && FileExists(data_.text)) DeleteHandle(picture_);
}

void TQelSeal32Basic::ReloadImages() {
  if (!active_) return;
  // A texture file that exists takes precedence over the fingerprint code.
  if (texture_ == nullptr) {
    if (FileExists(data_.textureFile))
      texture_ = LoadPictureBitmap(data_.textureFile);
    else if (data_.fingerprintCode != -1)
      texture_ = FingerprintFromIndex(data_.fingerprintCode);
  }
  if (IsPicture() && picture_ == nullptr && FileExists(data_.text)) {
    picture_ = LoadPictureBitmap(data_.text);
    const SIZE size = BitmapSize(picture_);
    pictureSize_ = {size.cx, size.cy};
  }
  // Elements inside a seal take the seal's resolution and are marked for rescaling.
  if (seal_ != nullptr) {
    SetStateBit(acRescale);
    if (!data_.geometry.empty()) data_.geometry[geometry::kGeoResolution] = seal_->SealResolution();
  }
}

void TQelSeal32Basic::Draw(HDC dc) {
  // Drawing needs the full geometry array, because the engine is given kGeometryCount values.
  if (!active_ || data_.geometry.size() < geometry::kGeometryCount) return;
  PrepareImages();
  HBITMAP pattern = IsPicture() ? scaledPicture_ : scaledTexture_;
  // Elements that are not pictures use the seal's shared scaled texture whenever the seal has one.
  if (!IsPicture() && seal_ != nullptr && seal_->SharedTexture())
    pattern = seal_->SealScaledTexture();
  // The region handle from before drawing is kept, so that a replacement by the engine can be
  // detected afterwards.
  const HRGN before = region_;
  auto* points = reinterpret_cast<POINT*>(data_.points.data());
  const int pointsHigh = static_cast<int>(data_.points.size()) - 1;
  const int colorsHigh = static_cast<int>(data_.colors.size()) - 1;
  // Kinds after ekImage are drawn as text, and the others as shapes.
  if (Kind() > geometry::ekImage) {
    TextDraw(dc, data_.geometry.data(), static_cast<int>(geometry::kGeometryCount) - 1, points,
             pointsHigh, reinterpret_cast<const DWORD*>(data_.colors.data()), colorsHigh, pattern,
             data_.text.c_str(), data_.fontName.c_str(), &region_, StyleOf(data_.styleWord),
             Kind());
  } else {
    ShapeDraw(dc, data_.geometry.data(), static_cast<int>(geometry::kGeometryCount) - 1, points,
              pointsHigh, reinterpret_cast<const COLORREF*>(data_.colors.data()), colorsHigh,
              pattern, &region_, StyleOf(data_.styleWord), Kind());
  }
  const bool current = StyleBit(acCurrent);
  const bool followsRegion = Kind() == geometry::ekPath || Kind() == geometry::ekPathText ||
                             (IsText() && SelCharIndex() >= 0);
  // Grips are refreshed only for the current element while it is not being dragged, only when the
  // engine replaced its region, and only for kinds whose grips follow that region.
  if (current && !dragging_ && region_ != before && followsRegion) RefreshGrips();
}

}  // namespace tessaroxa::sealmodel
