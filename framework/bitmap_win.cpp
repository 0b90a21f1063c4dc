/*
 * Implements TBitmap as a top-down DIB section whose pixels are reached both through GDI, by a
 * memory DC that Canvas makes on first use, and directly through ScanLine. Clear and ReleaseHandle
 * undo that DC before the bitmap is deleted or handed out, since a bitmap still selected into a DC
 * cannot be deleted. TImageList wraps a platform image list: AddMasked gives it a 24-bit copy,
 * GetBitmap draws an image back onto white, and CreateGreyCopy joins the two with a grey pass over
 * every pixel in between.
 */
#include "framework/bitmap_win.h"

#include <cstring>
#include <limits>

#include "common/dib_stride.h"
#include "common/gdi_holders_win.h"
#include "framework/grey_pixel.h"

namespace tessaroxa::framework {

namespace {

// Copies the whole sourceWidth x sourceHeight picture of `sourceDc` into `rect`,
// stretched when the sizes differ.
void BlitWholePicture(HDC sourceDc, int sourceWidth, int sourceHeight, HDC dc, const RECT& rect) {
  int width = rect.right - rect.left, height = rect.bottom - rect.top;
  // Equal sizes take a plain BitBlt; any other size is stretched, e.g. a 16x16 picture into a
  // 32x32 rect repeats every pixel twice each way.
  if (width == sourceWidth && height == sourceHeight) {
    BitBlt(dc, rect.left, rect.top, width, height, sourceDc, 0, 0, SRCCOPY);
  } else {
    // COLORONCOLOR drops or repeats whole pixels instead of blending them; the old mode is put
    // back so the caller's DC is left as it came.
    int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, rect.left, rect.top, width, height, sourceDc, 0, 0, sourceWidth, sourceHeight,
               SRCCOPY);
    SetStretchBltMode(dc, oldMode);
  }
}

}  // namespace

TBitmap::~TBitmap() { Clear(); }

void TBitmap::FreeCanvas() {
  // The canvas goes first, as it uses the memory DC; the old bitmap is selected back before
  // DeleteDC so bitmap_ is no longer selected anywhere.
  canvas_.reset();
  if (memoryDc_) {
    SelectObject(memoryDc_, oldBitmap_);
    DeleteDC(memoryDc_);
  }
  memoryDc_ = nullptr;
  oldBitmap_ = nullptr;
}

void TBitmap::Clear() {
  FreeCanvas();
  if (bitmap_) DeleteObject(bitmap_);
  bitmap_ = nullptr;
  bits_ = nullptr;
  width_ = height_ = 0;
}

bool TBitmap::Create(int width, int height, TPixelFormat format) {
  // Clear runs first, so a failed Create leaves the object empty.
  Clear();
  if (width <= 0 || height <= 0) return false;
  const int bitCount = static_cast<int>(format);
  // Row bytes and the whole size must fit a DIB's 32-bit fields.
  const auto rowBytes =
      static_cast<int64_t>(tessaroxa::DibRowStride(static_cast<uint64_t>(width), bitCount));
  // Example: width 1000 at 24 bits gives rows of 3000 bytes, so any height above 715827 is
  // refused.
  if (rowBytes * height > std::numeric_limits<int32_t>::max()) return false;

  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colors[2];
  } info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = width;
  info.header.biHeight = -height;  // top-down: row 0 is the top row
  info.header.biPlanes = 1;
  info.header.biBitCount = static_cast<WORD>(bitCount);
  info.header.biCompression = BI_RGB;
  // A 1-bit DIB needs its two-entry colour table; entry 0 stays zeroed (black) and entry 1 is set
  // to white.
  if (format == TPixelFormat::pf1bit) {
    info.header.biClrUsed = 2;
    info.colors[1] = RGBQUAD{255, 255, 255, 0};
  }
  void* bits = nullptr;
  tessaroxa::OwnedGdi<HBITMAP> bitmap(CreateDIBSection(
      nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0));
  // The section is moved into bitmap_ only after both the handle and the bits pointer came back.
  if (!bitmap || !bits) return false;
  bitmap_ = bitmap.release();
  bits_ = static_cast<uint8_t*>(bits);
  width_ = width;
  height_ = height;
  format_ = format;
  return true;
}

bool TBitmap::Assign(HBITMAP source, TPixelFormat format) {
  BITMAP info{};
  if (!source || !GetObjectW(source, sizeof info, &info)) return false;
  if (!Create(info.bmWidth, info.bmHeight, format)) return false;
  {
    const tessaroxa::MemoryDC sourceDc(nullptr);
    const tessaroxa::DcSelection sourceIn(sourceDc.get(), source);
    BitBlt(Canvas().Handle(), 0, 0, width_, height_, sourceDc.get(), 0, 0, SRCCOPY);
  }
  // Flushes the blit so ScanLine can read the copied pixels at once.
  GdiFlush();
  return true;
}

bool TBitmap::Assign(const TBitmap& source, TPixelFormat format) {
  // The source may be selected into its own canvas's DC, where no other DC can select
  // it, so it draws itself.
  if (&source == this || source.Empty() || !Create(source.width_, source.height_, format))
    return false;
  // Canvas selects this bitmap into its memory DC, so the source draws straight into it.
  source.Draw(Canvas().Handle(), RECT{0, 0, width_, height_});
  GdiFlush();
  return true;
}

HBITMAP TBitmap::ReleaseHandle() {
  // The canvas is dropped first so the handed-out bitmap is not left selected into this object's
  // DC; format_ keeps its last value.
  FreeCanvas();
  HBITMAP bitmap = bitmap_;
  bitmap_ = nullptr;
  bits_ = nullptr;
  width_ = height_ = 0;
  return bitmap;
}

int TBitmap::RowBytes() const {
  return static_cast<int>(
      tessaroxa::DibRowStride(static_cast<uint64_t>(width_), static_cast<int>(format_)));
}

uint8_t* TBitmap::ScanLine(int y) const {
  if (!bits_ || y < 0 || y >= height_) return nullptr;
  // Rows lie RowBytes apart from bits_ because the section is top-down; e.g. 24 bits at width 5
  // pad 15 bytes to 16, so row 2 starts at byte 32.
  return bits_ + static_cast<size_t>(y) * static_cast<size_t>(RowBytes());
}

TCanvas& TBitmap::Canvas() {
  // Create and Clear drop the canvas, so the next call here selects the new bitmap; an empty
  // bitmap gets a canvas with no DC.
  if (!canvas_) {
    canvas_ = std::make_unique<TCanvas>();
    if (bitmap_) {
      memoryDc_ = CreateCompatibleDC(nullptr);
      oldBitmap_ = SelectObject(memoryDc_, bitmap_);
      canvas_->SetHandle(memoryDc_);
    }
  }
  return *canvas_;
}

void TBitmap::Draw(HDC dc, const RECT& rect) const {
  if (!bitmap_) return;
  // With the canvas made, the bitmap is already selected into memoryDc_ and is drawn from there;
  // otherwise a memory DC holds it only for this call.
  if (memoryDc_) {
    BlitWholePicture(memoryDc_, width_, height_, dc, rect);
    return;
  }
  const tessaroxa::MemoryDC sourceDc(nullptr);
  const tessaroxa::DcSelection bitmapIn(sourceDc.get(), bitmap_);
  BlitWholePicture(sourceDc.get(), width_, height_, dc, rect);
}

TImageList::TImageList(TComponent* owner, int width, int height)
    : TComponent(owner), width_(width), height_(height) {
  // ILC_MASK gives every image a mask, which AddMasked needs; the list starts with room for 4
  // images and grows by 4.
  list_ = ImageList_Create(width, height, ILC_COLOR24 | ILC_MASK, 4, 4);
}

TImageList::~TImageList() {
  if (list_) ImageList_Destroy(list_);
}

int TImageList::Count() const { return list_ ? ImageList_GetImageCount(list_) : 0; }

int TImageList::AddMasked(const TBitmap& image, TColor transparent) {
  if (!list_ || !image.Handle()) return -1;
  // The list changes the bitmap it masks, so it gets a copy.
  TBitmap copy;
  if (!copy.Assign(image, TPixelFormat::pf24bit)) return -1;
  // The list copies the pixels; the copy goes when they are added.
  const tessaroxa::OwnedGdi<HBITMAP> handle(copy.ReleaseHandle());
  return ImageList_AddMasked(list_, handle.get(), ColorToRGB(transparent));
}

void TImageList::Draw(TCanvas& canvas, int x, int y, int index, bool enabled) const {
  // Indexes outside the list draw nothing; disabled images also get ILD_BLEND50.
  if (!list_ || index < 0 || index >= Count()) return;
  ImageList_DrawEx(list_, index, canvas.Handle(), x, y, 0, 0, CLR_NONE, CLR_NONE,
                   enabled ? ILD_TRANSPARENT : (ILD_TRANSPARENT | ILD_BLEND50));
}

bool TImageList::GetBitmap(int index, TBitmap& target) const {
  if (!list_ || index < 0 || index >= Count()) return false;
  if (!target.Create(width_, height_, TPixelFormat::pf24bit)) return false;
  TCanvas& canvas = target.Canvas();
  // White under a transparent draw leaves the masked parts white, which CreateGreyCopy then masks
  // out again.
  canvas.Brush().color = clWhite;
  canvas.Brush().clear = false;
  canvas.FillRect(RECT{0, 0, width_, height_});
  ImageList_Draw(list_, index, canvas.Handle(), 0, 0, ILD_TRANSPARENT);
  GdiFlush();
  return true;
}

TImageList* TImageList::CreateGreyCopy(TComponent* owner) const {
  if (Count() == 0) return nullptr;
  auto* grey = new TImageList(owner, width_, height_);
  for (int index = 0; index < Count(); ++index) {
    TBitmap work;
    // An image whose bitmap cannot be made is skipped, and a failed AddMasked leaves it out too,
    // so later indexes in the copy then shift down by one.
    if (!GetBitmap(index, work)) continue;
    for (int y = 0; y < work.Height(); ++y) {
      uint8_t* pixel = work.ScanLine(y);
      // Three bytes a pixel for 24 bits; each row starts fresh from ScanLine, so the row padding
      // is never touched.
      for (int x = 0; x < work.Width(); ++x, pixel += 3) {
        // DIB pixels are stored blue, green, red; white stays white, so the white
        // background is still the transparent part afterwards.
        uint8_t value = GreyOf(pixel[2], pixel[1], pixel[0]);
        pixel[0] = pixel[1] = pixel[2] = value;
      }
    }
    grey->AddMasked(work, clWhite);
  }
  return grey;
}

}  // namespace tessaroxa::framework
