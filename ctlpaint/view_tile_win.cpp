// Picture and colour tiles, and the folder views' icons and item heights.
#include "common/this_module_win.h"
#include "ctlpaint/focus_win.h"
#include "ctlpaint/font_metrics_win.h"
#include "ctlpaint/gdi_scope_win.h"
#include "ctlpaint/paintvane.h"
#include "ctlpaint/view_tile.h"
#include "imaging/pixvane.h"

namespace cp = tessaroxa::ctlpaint;

namespace {

constexpr COLORREF kCheckedBare = RGB(198, 211, 239);
constexpr COLORREF kFocusBackground = RGB(121, 108, 64);
constexpr COLORREF kTileFrame = RGB(150, 162, 191);
constexpr COLORREF kCaptionColour = RGB(0, 0, 191);
// The tile states: 1 is hot and 2 is checked; any other value is painted plain.
constexpr BYTE kStateHot = 1;
constexpr BYTE kStateChecked = 2;

bool HasText(const wchar_t* text) { return text != nullptr && text[0] != L'\0'; }

// 0 when the metrics can't be read, which still gives a caption band 3 high.
int FontHeight(HFONT font) {
  TEXTMETRICW metrics{};
  return cp::FontMetrics(font, &metrics) ? metrics.tmHeight : 0;
}

// A zero size for a null or unreadable bitmap; the tile then skips the picture.
SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP info{};
  if (bitmap == nullptr || GetObjectW(bitmap, sizeof(info), &info) == 0) return SIZE{};
  return SIZE{info.bmWidth, info.bmHeight};
}

void PaintColorBox(HDC dc, RECT rect, COLORREF color) {
  // BF_ADJUST shrinks rect by the etched edge, so the swatch below is drawn inside it with a white
  // outline.
  DrawEdge(dc, &rect, EDGE_ETCHED, BF_RECT | BF_FLAT | BF_ADJUST);
  cp::PenAndBrush swatch(dc, 1, RGB(255, 255, 255), color);
  Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
}

void PaintTileFrames(HDC dc, const cp::Rect& frame, BYTE state, bool has_caption) {
  const RECT outer = cp::ToRECT(frame);
  // Hot: two XOR focus frames, the outer one and one inset by a pixel. Checked: two solid rings
  // inset by one and two pixels, leaving the outer row alone. Otherwise a solid frame, but only on
  // tiles without a caption.
  if (state == kStateHot) {
    RECT inner = outer;
    InflateRect(&inner, -1, -1);
    cp::XorFocusFrame(dc, outer, kFocusBackground);
    cp::XorFocusFrame(dc, inner, kFocusBackground);
  } else if (state == kStateChecked) {
    RECT ring = outer;
    for (int i = 0; i < 2; ++i) {
      InflateRect(&ring, -1, -1);
      cp::FrameSolid(dc, ring, kTileFrame);
    }
  } else if (!has_caption) {
    cp::FrameSolid(dc, outer, kTileFrame);
  }
}

void PaintCaption(HDC dc, const cp::PictureTileLayout& layout, const wchar_t* caption, HFONT font,
                  bool checked) {
  tessaroxa::DcSelection selected(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kCaptionColour);
  RECT text = cp::ToRECT(layout.caption);
  DrawTextW(dc, caption, -1, &text,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  // A checked tile also gets an XOR focus frame one pixel inside the caption band.
  if (checked) {
    RECT frame = cp::ToRECT(layout.band);
    InflateRect(&frame, -1, -1);
    cp::XorFocusFrame(dc, frame, kFocusBackground);
  }
}

void PaintPictureTile(HDC dc, int width, int height, HBITMAP bitmap, COLORREF color, bool framed,
                      BYTE state, const wchar_t* caption, HFONT font) {
  const bool has_caption = HasText(caption);
  const SIZE picture = BitmapSize(bitmap);
  const cp::PictureTileLayout layout = cp::LayoutPictureTile(
      width, height, cp::CaptionBandHeight(FontHeight(font), has_caption), picture.cx, picture.cy);
  const bool checked = state == kStateChecked;
  // A checked tile without a caption has no band to frame, so it shows its state through the fill
  // colour.
  cp::FillSolid(dc, cp::ToRECT(layout.upper), checked && !has_caption ? kCheckedBare : color);
  if (has_caption) cp::FillSolid(dc, cp::ToRECT(layout.band), color);
  if (picture.cx > 0 && picture.cy > 0) {
    cp::MemoryDc source(dc, bitmap);
    if (source.ok()) {
      const int saved = SaveDC(dc);
      IntersectClipRect(dc, layout.upper.left, layout.upper.top, layout.upper.right,
                        layout.upper.bottom);
      // SRCAND keeps the fill under white picture pixels and darkens it under dark ones; the clip
      // keeps a tall picture out of the caption band, and RestoreDC drops the clip again.
      BitBlt(dc, layout.picture.x, layout.picture.y, picture.cx, picture.cy, source.dc(), 0, 0,
             SRCAND);
      RestoreDC(dc, saved);
    }
  }
  // Frames and caption come after the picture, so they lie on top of it.
  if (framed) PaintTileFrames(dc, layout.frame, state, has_caption);
  if (has_caption) PaintCaption(dc, layout, caption, font, checked);
}

}  // namespace

extern "C" BOOL WINAPI QelViewPaint(HDC dc, HBITMAP bmp, int l, int t, int r, int b, bool color_box,
                                    COLORREF color, bool framed, BYTE state, const wchar_t* caption,
                                    HFONT font) {
  // Refuses a null DC or an empty rectangle. The colour box is drawn straight onto dc; the picture
  // tile goes through an off-screen bitmap, and the result is that final copy's.
  if (dc == nullptr || r <= l || b <= t) return FALSE;
  if (color_box) {
    PaintColorBox(dc, RECT{l, t, r, b}, color);
    return TRUE;
  }
  // Painted off screen and copied in one transfer, so the tile never flickers.
  cp::MemoryDc offscreen(dc, r - l, b - t);
  if (!offscreen.ok()) return FALSE;
  PaintPictureTile(offscreen.dc(), r - l, b - t, bmp, color, framed, state, caption, font);
  return BitBlt(dc, l, t, r - l, b - t, offscreen.dc(), 0, 0, SRCCOPY);
}

extern "C" int WINAPI QelViewCaptionRect(RECT* rect, const wchar_t* caption, HFONT font, int width,
                                         int height) {
  const bool has_caption = HasText(caption);
  // The font is measured only when there is a caption; rect is optional, and the band height is
  // returned either way.
  const int font_height = has_caption ? FontHeight(font) : 0;
  if (rect != nullptr)
    *rect = cp::ToRECT(cp::ViewCaptionRect(width, height, font_height, has_caption));
  return cp::CaptionBandHeight(font_height, has_caption);
}

extern "C" HBITMAP WINAPI QelUnicodeDirviewGetIcon(int index) {
  // The strip is loaded from this module's resources on each call. The result is a new bitmap for
  // the caller, or null for an index other than 0 and 1, a strip that did not load, or a failed
  // bitmap creation.
  const tessaroxa::OwnedGdi<HBITMAP> strip(
      LoadBitmapFromResource(tessaroxa::ThisModule(), L"DIRVIEW_ICONS"));
  const SIZE size = BitmapSize(strip.get());
  const cp::Rect part = cp::DirviewIconRect(size.cx, size.cy, index);
  HBITMAP icon = nullptr;
  if (part.right > part.left) {
    icon = CreateCompatibleScreenBitmap(part.right - part.left, part.bottom - part.top);
    const tessaroxa::WindowDC screen;
    {
      cp::MemoryDc source(screen.get(), strip.get());
      cp::MemoryDc target(screen.get(), icon);
      if (icon != nullptr && source.ok() && target.ok()) {
        BitBlt(target.dc(), 0, 0, part.right - part.left, part.bottom - part.top, source.dc(),
               part.left, part.top, SRCCOPY);
      }
    }
  }
  return icon;
}

extern "C" int WINAPI QelUnicodeDirviewObjHeight(HFONT font, HBITMAP icon) {
  const SIZE size = BitmapSize(icon);
  // -1 stands for no usable icon and makes the height use the 48-pixel default.
  return cp::DirviewObjectHeight(FontHeight(font), icon != nullptr && size.cy > 0 ? size.cy : -1);
}
