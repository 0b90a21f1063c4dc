/*
 * Implements a framework bitmap that loads through the picture library and draws its picture
 * fitted into a box. Loading from a file and loading from a stream both end in TakeHandle, which
 * clears the old picture and assigns the new handle as a 1-bit or 24-bit bitmap. A private adapter
 * lets the library read a framework stream. Draw centres the picture with FittedRect and stretches
 * it in halftone mode, keying out a transparent colour when that is switched on. RegisterQelBitmap
 * installs LoadQelBitmap as the loader for every listed extension.
 */
#include "sealmodel/qel_bitmap_win.h"

#include <memory>

#include "common/gdi_holders_win.h"
#include "imaging/byte_stream.h"
#include "imaging/pixvane.h"
#include "sealmodel/picture_extensions.h"
#include "sealmodel/pictures_win.h"
#include "sealmodel/seal_model_win.h"

namespace tessaroxa::sealmodel {

namespace {

// A framework stream as the picture library reads it.
class PictureStream final : public imaging::ByteStream {
 public:
  explicit PictureStream(framework::TStream& stream) : stream_(stream) {}
  std::int64_t Size() override { return stream_.Size(); }
  std::int64_t Position() override { return stream_.Position(); }
  std::int64_t Seek(std::int64_t position) override {
    // Requested positions are clamped to the range 0 to Size, so the library can neither seek
    // before the start nor past the end.
    const std::int64_t clamped = position < 0 ? 0 : (position > Size() ? Size() : position);
    return stream_.Seek(clamped, framework::TSeekOrigin::Beginning);
  }
  std::size_t Read(void* buffer, std::size_t count) override { return stream_.Read(buffer, count); }
  std::size_t Write(const void* buffer, std::size_t count) override {
    return stream_.Write(buffer, count);
  }

 private:
  framework::TStream& stream_;
};

std::unique_ptr<framework::TGraphic> LoadQelBitmap(framework::TStream& stream) {
  auto bitmap = std::make_unique<TQelBitmap>();
  if (!bitmap->LoadFromStream(stream)) return nullptr;
  return bitmap;
}

template <class Each>
void ForEachExtension(Each each) {
  // The picture extensions are stored with a leading character that is skipped here; the document
  // extensions are passed on unchanged.
  for (const wchar_t* dotted : kPictureExtensions) each(std::wstring(dotted + 1));
  for (const wchar_t* document : kDocumentPictureExtensions) each(std::wstring(document));
}

}  // namespace

bool TQelBitmap::TakeHandle(HBITMAP bitmap) {
  const OwnedGdi<HBITMAP> taken(bitmap);
  // Clear runs before the null check, so a failed load still leaves the bitmap empty.
  Clear();
  if (!taken) return false;
  BITMAP info{};
  GetObjectW(bitmap, sizeof(info), &info);
  // Only a bitmap with one plane at 1 bit per pixel is kept as 1-bit; every other depth is
  // assigned as 24-bit.
  const bool mono = info.bmBitsPixel == 1 && info.bmPlanes == 1;
  return Assign(bitmap, mono ? framework::TPixelFormat::pf1bit : framework::TPixelFormat::pf24bit);
}

bool TQelBitmap::LoadFromFile(const std::wstring& fileName) {
  return TakeHandle(ImageLoadFromFile(fileName.c_str()));
}

bool TQelBitmap::LoadFromStream(framework::TStream& stream) {
  PictureStream adapter(stream);
  return TakeHandle(ImageLoadFromStream(&adapter));
}

RECT TQelBitmap::FittedRect(const RECT& rect) const {
  const int boxWidth = rect.right - rect.left, boxHeight = rect.bottom - rect.top;
  int width = Width(), height = Height();
  // The leftover space is split evenly by integer division; for example, a picture 60 wide in a
  // box 100 wide starts 20 pixels in from rect.left.
  ScaleSize(boxWidth, boxHeight, Width(), Height(), &width, &height);
  const int left = rect.left + (boxWidth - width) / 2;
  const int top = rect.top + (boxHeight - height) / 2;
  return RECT{left, top, left + width, top + height};
}

COLORREF TQelBitmap::TransparentColor() const {
  if (transparentColor_) return *transparentColor_;
  if (Handle() == nullptr || Empty()) return 0;
  HDC source = const_cast<TQelBitmap*>(this)->Canvas().Handle();
  // The fallback colour is read from the bitmap's own canvas at the bottom-left pixel and masked
  // to its 24 colour bits.
  return GetPixel(source, 0, Height() - 1) & 0xFFFFFF;
}

void TQelBitmap::Draw(HDC dc, const RECT& rect) const {
  if (Handle() == nullptr || Empty()) return;
  const RECT fitted = FittedRect(rect);
  // The product is taken in long long so that width times height cannot overflow an int; a picture
  // above the limit is drawn by the base class.
  if (static_cast<long long>(Width()) * Height() > kMaxStretchedPixels) {
    TBitmap::Draw(dc, fitted);
    return;
  }
  // The bitmap lives selected into its own canvas, where no other DC can select it.
  HDC source = const_cast<TQelBitmap*>(this)->Canvas().Handle();
  const int width = fitted.right - fitted.left, height = fitted.bottom - fitted.top;
  const bool mono = PixelFormat() == framework::TPixelFormat::pf1bit;
  // A 1-bit source is expanded through the target's text and background colours, so these are set
  // to black and white. Other formats set the current colours again, which lets the restore below
  // treat every case the same way.
  const COLORREF oldText = SetTextColor(dc, mono ? RGB(0, 0, 0) : GetTextColor(dc));
  const COLORREF oldBack = SetBkColor(dc, mono ? RGB(255, 255, 255) : GetBkColor(dc));
  const int oldMode = SetStretchBltMode(dc, HALFTONE);
  POINT oldOrigin{};
  // The brush origin is reset after choosing HALFTONE, as the platform requires for that stretch
  // mode.
  SetBrushOrgEx(dc, 0, 0, &oldOrigin);
  if (transparent_)
    GdiTransparentBlt(dc, fitted.left, fitted.top, width, height, source, 0, 0, Width(), Height(),
                      TransparentColor());
  else
    StretchBlt(dc, fitted.left, fitted.top, width, height, source, 0, 0, Width(), Height(),
               SRCCOPY);
  // Restores the device context's state in the reverse order it was changed.
  SetBrushOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
  SetStretchBltMode(dc, oldMode);
  SetBkColor(dc, oldBack);
  SetTextColor(dc, oldText);
}

void RegisterQelBitmap() {
  ForEachExtension([](const std::wstring& extension) {
    // Each extension is given LoadQelBitmap as its loader with an empty description.
    framework::RegisterPictureFormat(extension, L"", LoadQelBitmap);
  });
}

void UnregisterQelBitmap() {
  ForEachExtension(
      [](const std::wstring& extension) { framework::UnregisterPictureFormat(extension); });
}

}  // namespace tessaroxa::sealmodel
