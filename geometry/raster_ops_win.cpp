#include "geometry/raster_ops_win.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "common/numeric.h"
#include "geometry/draw_helpers_win.h"
#include "geometry/work_bitmaps_win.h"

namespace tessaroxa::geometry {

namespace {

constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;

// A memory DC with one bitmap selected for the scope.
class BitmapDC {
 public:
  BitmapDC(HDC like, HBITMAP bitmap) : dc_(like), selection_(dc_.get(), bitmap) {}
  HDC get() const { return dc_.get(); }
  bool ok() const { return static_cast<bool>(dc_) && selection_.ok(); }

 private:
  MemoryDC dc_;
  DcSelection selection_;
};

bool FitsInt(std::int64_t v) {
  return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

// trunc(size x scale x (101 - reduce) / 10100): `scale` in percent, `reduce` in steps.
int ScaledLength(int size, int scale, int reduce) {
  const std::int64_t length = Trunc(static_cast<double>(size) * scale * (101.0 - reduce) / 10100.0);
  return FitsInt(length) ? static_cast<int>(length) : 0;
}

bool StretchInto(HBITMAP target, int width, int height, HBITMAP source, BitmapSize source_size,
                 int halftone) {
  const BitmapDC to(nullptr, target);
  const BitmapDC from(nullptr, source);
  if (!to.ok() || !from.ok()) return false;
  if (halftone > 0) {
    SetStretchBltMode(to.get(), HALFTONE);
    // The platform wants the brush origin set again after choosing HALFTONE.
    POINT origin{};
    GetBrushOrgEx(to.get(), &origin);
    SetBrushOrgEx(to.get(), origin.x, origin.y, nullptr);
  } else {
    SetStretchBltMode(to.get(), COLORONCOLOR);
  }
  return StretchBlt(to.get(), 0, 0, width, height, from.get(), 0, 0, source_size.width,
                    source_size.height, SRCCOPY) != 0;
}

// Tiles `tile` over `base` from its top-left corner with `rop`. The tile is first laid
// out along a strip of the base's width (doubling what is laid), so a small tile over a
// large picture costs one blit per row rather than one per tile.
bool TileOver(HBITMAP base, BitmapSize base_size, HBITMAP tile, BitmapSize tile_size, DWORD rop) {
  const BitmapDC to(nullptr, base);
  const BitmapDC from(nullptr, tile);
  if (!to.ok() || !from.ok()) return false;
  const int strip_width = base_size.width;
  const OwnedGdi<HBITMAP> strip(CreateCompatibleBitmap(from.get(), strip_width, tile_size.height));
  if (!strip) return false;
  const BitmapDC strip_dc(from.get(), strip.get());
  if (!strip_dc.ok()) return false;
  BitBlt(strip_dc.get(), 0, 0, std::min(tile_size.width, strip_width), tile_size.height, from.get(),
         0, 0, SRCCOPY);
  for (int laid = tile_size.width; laid < strip_width; laid *= 2) {
    BitBlt(strip_dc.get(), laid, 0, std::min(laid, strip_width - laid), tile_size.height,
           strip_dc.get(), 0, 0, SRCCOPY);
  }
  for (int y = 0; y < base_size.height; y += tile_size.height) {
    BitBlt(to.get(), 0, y, strip_width, std::min(base_size.height - y, tile_size.height),
           strip_dc.get(), 0, 0, rop);
  }
  return true;
}

}  // namespace

bool TransparentCopy(HDC dc, HBITMAP bitmap, int x, int y, int src_x, int src_y, int width,
                     int height, bool true_color_work, bool transparent, bool mono, COLORREF key) {
  if (dc == nullptr || bitmap == nullptr || width <= 0 || height <= 0) return false;
  const std::int64_t to_x = std::int64_t{x} + src_x;
  const std::int64_t to_y = std::int64_t{y} + src_y;
  if (!FitsInt(to_x) || !FitsInt(to_y)) return false;
  const BitmapDC source(dc, bitmap);
  if (!source.ok()) return false;
  if (!transparent) {
    return BitBlt(dc, static_cast<int>(to_x), static_cast<int>(to_y), width, height, source.get(),
                  src_x, src_y, SRCCOPY) != 0;
  }
  const OwnedGdi<HBITMAP> work(true_color_work && !mono
                                   ? CreateTrueColorSection(width, height)
                                   : CreateWorkBitmap(dc, width, height, mono));
  if (!work) return false;
  const OwnedGdi<HBITMAP> mask(CreateBitmap(width, height, 1, 1, nullptr));
  if (!mask) return false;
  const BitmapDC work_dc(dc, work.get());
  const BitmapDC mask_dc(dc, mask.get());
  if (!work_dc.ok() || !mask_dc.ok()) return false;

  BitBlt(work_dc.get(), 0, 0, width, height, source.get(), src_x, src_y, SRCCOPY);
  // Key pixels become 1 in the mask, all others 0.
  SetBkColor(work_dc.get(), key);
  BitBlt(mask_dc.get(), 0, 0, width, height, work_dc.get(), 0, 0, SRCCOPY);
  // Key pixels become black in the work, so that ORing it on leaves them alone.
  SetBkColor(work_dc.get(), kBlack);
  SetTextColor(work_dc.get(), kWhite);
  BitBlt(work_dc.get(), 0, 0, width, height, mask_dc.get(), 0, 0, SRCAND);

  const DcColors colors(dc, kWhite, kBlack);
  const int left = static_cast<int>(to_x);
  const int top = static_cast<int>(to_y);
  BitBlt(dc, left, top, width, height, mask_dc.get(), 0, 0, SRCAND);
  BitBlt(dc, left, top, width, height, work_dc.get(), 0, 0, SRCPAINT);
  return true;
}

HBITMAP CopyBitmap(HBITMAP bitmap, int bk_color, bool invert, bool mono) {
  BitmapSize size;
  if (!ReadBitmapSize(bitmap, size)) return bitmap;
  OwnedGdi<HBITMAP> copy(CreateImageBitmap(size.width, size.height, mono));
  if (!copy) return nullptr;
  {
    const BitmapDC to(nullptr, copy.get());
    const BitmapDC from(nullptr, bitmap);
    if (!to.ok() || !from.ok()) return nullptr;
    DWORD rop = invert ? NOTSRCCOPY : SRCCOPY;
    if (bk_color > 0) {
      const OwnedGdi<HBRUSH> brush(CreateSolidBrush(static_cast<COLORREF>(bk_color)));
      const RECT all{0, 0, size.width, size.height};
      if (!brush || FillRect(to.get(), &all, brush.get()) == 0) return nullptr;
      rop = invert ? MERGEPAINT : SRCPAINT;
    }
    if (BitBlt(to.get(), 0, 0, size.width, size.height, from.get(), 0, 0, rop) == 0) return nullptr;
  }
  return copy.release();
}

HBITMAP RenderBitmap(HBITMAP bitmap, int width, int height, int halftone, int bk_color, bool invert,
                     int scale, int reduce, bool mono) {
  const bool copied = mono || invert || bk_color > 0;
  const HBITMAP work = copied ? CopyBitmap(bitmap, bk_color, invert, mono) : bitmap;
  // Only a copy made here is freed here; CopyBitmap hands back the input it cannot read.
  OwnedGdi<HBITMAP> own_work(work != bitmap ? work : nullptr);
  BitmapSize size;
  if (!ReadBitmapSize(work, size)) return own_work ? nullptr : work;
  if (width == 0) width = ScaledLength(size.width, scale, reduce);
  if (height == 0) height = ScaledLength(size.height, scale, reduce);
  if (width == size.width && height == size.height) {
    own_work.release();
    return work;
  }
  if (width <= 0 || height <= 0 || !FitsRenderedImageLimit(width, height, mono)) return nullptr;
  OwnedGdi<HBITMAP> rendered(CreateImageBitmap(width, height, mono));
  if (!rendered || !StretchInto(rendered.get(), width, height, work, size, halftone))
    return nullptr;
  return rendered.release();
}

HBITMAP TextureBitmap(HBITMAP bitmap, HBITMAP texture, int width, int height, int halftone,
                      int bk_color, bool invert, int scale, int reduce, bool mono) {
  HBITMAP base = RenderBitmap(bitmap, width, height, halftone, bk_color, invert, 0, 0, mono);
  if (texture == nullptr) return base;
  const HBITMAP tex =
      invert ? RenderBitmap(texture, 0, 0, halftone, bk_color, false, scale, reduce, mono)
             : RenderBitmap(texture, 0, 0, halftone, -1, false, scale, reduce, mono);
  // The caller's texture, handed back unchanged, stays the caller's.
  const OwnedGdi<HBITMAP> own_tex(tex != texture ? tex : nullptr);
  BitmapSize base_size;
  BitmapSize tex_size;
  if (!ReadBitmapSize(base, base_size) || !ReadBitmapSize(tex, tex_size)) return base;
  if (base == bitmap) {
    // The picture came back as it is: the texture goes onto a copy, never onto the
    // caller's own picture.
    base = CopyBitmap(bitmap, 0, false, false);
    if (base == nullptr) return nullptr;
  }
  TileOver(base, base_size, tex, tex_size, invert ? SRCAND : SRCPAINT);
  return base;
}

}  // namespace tessaroxa::geometry
