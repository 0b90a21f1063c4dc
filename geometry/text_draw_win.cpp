/*
 * Draws a text element through GDI. DrawTextElement lays the text out again when the style asks
 * for a rebuild, and refreshes the device planes and the outline region when asked. It then gives
 * the device context to GlyphPainter. The painter sets up the DC once and draws each glyph that
 * meets the clip box as a path: text output captured between BeginPath and EndPath, then stroked
 * with a pen and filled with the glyph brush. Guide, frame and selection feedback is drawn
 * afterwards, except when printing.
 */
#include "geometry/text_draw_win.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "common/numeric.h"
#include "geometry/draw_helpers.h"
#include "geometry/draw_helpers_win.h"
#include "geometry/element_kind.h"
#include "geometry/font_cache_win.h"
#include "geometry/point_layout.h"
#include "geometry/point_span_win.h"
#include "geometry/rebuild.h"
#include "geometry/shape_marks_win.h"
#include "geometry/text_align.h"
#include "geometry/text_device.h"
#include "geometry/text_feedback_win.h"
#include "geometry/text_header.h"
#include "geometry/text_layout.h"
#include "geometry/text_measure_win.h"

namespace tessaroxa::geometry {

namespace {

constexpr float kGlyphMiterLimit = 3.75f;
constexpr char16_t kCarriageReturn = u'\r';

// char16_t and wchar_t are both 16-bit UTF-16 units on Windows, so the text passes to the wide API
// unchanged.
const wchar_t* Wide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }

TPoint At(ConstPointSpan points, std::int64_t i) { return points[static_cast<std::size_t>(i)]; }

// Compares the quad's bounding box with the clip, edges included, so a glyph only partly inside
// still counts.
bool QuadMeetsClip(const POINT* quad, const RECT& clip) {
  RECT box{quad[0].x, quad[0].y, quad[0].x, quad[0].y};
  for (int c = 1; c < 4; ++c) {
    box.left = std::min(box.left, quad[c].x);
    box.top = std::min(box.top, quad[c].y);
    box.right = std::max(box.right, quad[c].x);
    box.bottom = std::max(box.bottom, quad[c].y);
  }
  return box.left <= clip.right && box.right >= clip.left && box.top <= clip.bottom &&
         box.bottom >= clip.top;
}

// What glyph g draws: one character, a word, or a glyph index of shaped text.
struct GlyphText {
  const char16_t* chars = nullptr;
  int length = 0;
  bool by_glyph = false;
  WORD glyph = 0;
};

class GlyphPainter {
 public:
  GlyphPainter(HDC dc, const TextElementRef& element, HBITMAP pattern, ElementStyle style)
      : dc_(dc), e_(element), pattern_(pattern), style_(style), brush_(GlyphBrush()) {}

  void Paint() {
    const std::optional<TextLayout> layout = LaidOutText(e_.points, ScratchCount(style_));
    // With no layout or no glyphs nothing is drawn and the DC is never saved.
    if (!layout || layout->m == 0) return;
    // RestoreDC at the end undoes everything Prepare and the glyph loop select or set.
    const int saved = SaveDC(dc_);
    Prepare();
    std::vector<GlyphUnit> shaped;
    std::optional<GdiTextMeasure> measure;
    const bool mode2 = LayoutMode(style_) == kLayoutShaped;
    if (mode2) {
      measure.emplace(e_.font_name);
      measure->UseCell(e_.points[kHeaderFontCell]);
      // Text is shaped only when the font does not map it onto its own characters. Otherwise
      // shaped stays empty and glyphs draw straight from the text.
      if (!measure->ShapesToItself(e_.text)) {
        shaped = GlyphUnits(e_.text, style_, e_.kind, *measure, nullptr);
      }
    }
    RECT clip{};
    GetClipBox(dc_, &clip);
    for (std::int64_t g = 0; g < layout->m; ++g) {
      const TPoint map = At(e_.points, layout->GlyphMap() + g);
      const POINT* quad = AsWinPoints(e_.points.data() + layout->DeviceQuads() + 4 * g);
      // On screen, glyphs outside the clip box are skipped. In print mode every glyph is drawn.
      if ((style_ & sfPrintMode) == 0 && !QuadMeetsClip(quad, clip)) continue;
      GlyphText what;
      // map.y names the character, and map.x is the glyph's angle, which PaintGlyph builds into
      // the font.
      if (!TextOf(map.y, g, shaped, what)) continue;
      PaintGlyph(*layout, g, map.x, what);
    }
    RestoreDC(dc_, saved);
    const COLORREF scratch = e_.colors.size() > kColorFill ? e_.colors[kColorFill] : 0xFFFFFF;
    // Scratches are drawn after RestoreDC, so they see the DC's own state. They use the fill
    // colour, or white without a fill entry, and resolution / 1440 converts twips to pixels.
    DrawScratches(dc_, true, e_.points, nullptr, scratch, style_, layout->DeviceScratches(),
                  e_.geometry.Value(kGeoResolution) / 1440.0, e_.geometry.Value(kGeoScratchWidth));
  }

 private:
  void Prepare() {
    const double dpi = e_.geometry.Value(kGeoResolution);
    // In word mode the character extra comes from parameter 13, converted from millimetres to
    // twips and then to pixels at 1440 twips per inch.
    const int extra = WordMode(style_)
                          ? static_cast<int>(ClampCoordinate(
                                Round(MmToTwipsF(e_.geometry.Value(kGeoParam13)) * dpi / 1440.0)))
                          : 0;
    SetTextCharacterExtra(dc_, extra);
    SetTextAlign(dc_, static_cast<UINT>(TextAlignment(e_.kind, style_)));
    const TPoint corner = e_.points[kHeaderDeviceCorner];
    SetBrushOriginAt(dc_, POINT{corner.x, corner.y});
    SetMiterLimit(dc_, kGlyphMiterLimit, nullptr);
    SetBkMode(dc_, TRANSPARENT);
    SetPolyFillMode(dc_, WINDING);
    SetTextColor(dc_, Ink());
    // Language processing is ignored unless the style asks for vector output.
    options_ = (style_ & sfVectorOutput) != 0 ? 0 : ETO_IGNORELANGUAGE;
    // Without a brush (hollow and untextured), the null brush makes StrokeAndFillPath stroke only.
    SelectObject(dc_, brush_ ? static_cast<HGDIOBJ>(brush_.get()) : GetStockObject(NULL_BRUSH));
  }

  // A texture fills even hollow glyphs; without one, hollow glyphs are only stroked.
  HBRUSH GlyphBrush() const {
    if (pattern_ != nullptr) return CreatePatternBrush(pattern_);
    if ((style_ & sfHollow) != 0) return nullptr;
    return CreateSolidBrush(Ink());
  }

  COLORREF Ink() const { return e_.colors.size() > kColorInk ? e_.colors[kColorInk] : 0; }
  DWORD PenStyle() const {
    return e_.colors.size() > kColorPenStyle ? e_.colors[kColorPenStyle] : PS_SOLID;
  }

  // False for what is not drawn: blanks, line breaks and characters out of range.
  bool TextOf(int c, std::int64_t g, const std::vector<GlyphUnit>& shaped, GlyphText& what) const {
    if (c < 0 || static_cast<std::size_t>(c) >= e_.text.size()) return false;
    const char16_t ch = e_.text[static_cast<std::size_t>(c)];
    if (ch == kCarriageReturn) return false;
    // Glyph record g indexes the shaped units directly, which relies on both being in the same
    // order. A record past the shaped list is skipped.
    if (!shaped.empty()) {
      if (static_cast<std::size_t>(g) >= shaped.size()) return false;
      const GlyphUnit& unit = shaped[static_cast<std::size_t>(g)];
      if (unit.blank) return false;
      what.by_glyph = true;
      what.glyph = unit.glyph;
      what.length = 1;
      return true;
    }
    if (ch == static_cast<char16_t>(kBlankCode)) return false;
    what.chars = e_.text.data() + c;
    what.length = 1;
    // In word mode one glyph draws the whole word, from c up to the next blank or the end of the
    // text.
    if (WordMode(style_)) {
      std::size_t end = static_cast<std::size_t>(c);
      while (end < e_.text.size() && e_.text[end] != static_cast<char16_t>(kBlankCode)) ++end;
      what.length = static_cast<int>(end - static_cast<std::size_t>(c));
    }
    return true;
  }

  DWORD PenWidth(const TextLayout& layout, std::int64_t g, TPoint cell) const {
    std::int64_t w = At(e_.points, layout.StrokeWidths() + g).y;
    if ((style_ & sfBold) != 0) {
      const std::int64_t lo = std::min(cell.x, cell.y);
      const std::int64_t hi = std::max(cell.x, cell.y);
      // Bold widens the stroke by (8 * short side + long side) / 192 of the cell. For a 24 by 48
      // cell that is Round(240 / 192) = 1.
      w += Round(static_cast<double>(8 * lo + hi) / 192.0);
    }
    // Hollow glyphs are only stroked, so their pen must be at least 1 wide to show.
    if ((style_ & sfHollow) != 0) w = std::max<std::int64_t>(w, 1);
    // The width comes from the buffer and is kept within 0 to 2^20 before it is cast to DWORD.
    return static_cast<DWORD>(std::clamp<std::int64_t>(w, 0, 1 << 20));
  }

  void PaintGlyph(const TextLayout& layout, std::int64_t g, std::int32_t angle,
                  const GlyphText& what) {
    const TPoint cell = At(e_.points, layout.DeviceCells() + g);
    const TPoint anchor = At(e_.points, layout.DeviceAnchors() + g);
    // Each glyph's rotation and slant come from its font. A font that cannot be made skips the
    // glyph.
    if (!UseFont(CellFont(cell, e_.font_name, angle, (style_ & sfItalic) != 0))) return;
    // The pattern goes to the pen only for glyphs that are not hollow. A hollow glyph gets the
    // pattern through its brush, and its pen stays in ink.
    const bool textured_pen = pattern_ != nullptr && (style_ & sfHollow) == 0;
    OwnedGdi<HPEN> pen(CreateElementPen(PenStyle(), PenWidth(layout, g, cell), kPenRoundEnds, Ink(),
                                        textured_pen ? pattern_ : nullptr, nullptr, 0));
    // If the pen cannot be created, the null pen is used, so the path is filled but not outlined.
    DcSelection use_pen(dc_, pen ? static_cast<HGDIOBJ>(pen.get()) : GetStockObject(NULL_PEN));
    BeginPath(dc_);
    // ETO_GLYPH_INDEX makes GDI read the single 16-bit value as a glyph index rather than a
    // character.
    if (what.by_glyph) {
      ExtTextOutW(dc_, anchor.x, anchor.y, options_ | ETO_GLYPH_INDEX, nullptr,
                  reinterpret_cast<const wchar_t*>(&what.glyph), 1, nullptr);
    } else {
      ExtTextOutW(dc_, anchor.x, anchor.y, options_, nullptr, Wide(what.chars),
                  static_cast<UINT>(what.length), nullptr);
    }
    EndPath(dc_);
    // Filling follows the WINDING mode set in Prepare, so overlapping contours of a glyph fill
    // solid.
    StrokeAndFillPath(dc_);
  }

  // Selects the glyph's font and keeps it selected for the glyphs that follow, which often
  // share it: every selection costs the platform a lookup. The DC's own font comes back
  // when Paint restores the DC, before the painter lets go of the last one.
  bool UseFont(const LOGFONTW& spec) {
    CachedFont font(spec);
    if (!font) return false;
    // When the spec yields the handle that is already selected, SelectObject is skipped.
    if (font.get() != font_.get()) {
      SelectObject(dc_, font.get());
      font_ = std::move(font);
    }
    return true;
  }

  HDC dc_;
  // Holds the caller's element by reference, so the painter must not outlive it.
  const TextElementRef& e_;
  HBITMAP pattern_;
  ElementStyle style_;
  UINT options_ = 0;
  OwnedGdi<HBRUSH> brush_;
  CachedFont font_;
};

// Guide feedback appears only for selected path text, and frames only when CharacterFramesShown
// allows. The previous-selection slot is reset to none only after DrawSelectionHighlight has been
// given the points.
void DrawEditingFeedback(HDC dc, const TextElementRef& e, ElementStyle style) {
  if (e.kind == ekPathText && (style & sfSelected) != 0) {
    DrawGuideFeedback(dc, e.geometry, e.points, style);
  }
  if (CharacterFramesShown(e.points, style)) DrawCharacterFrames(dc, e.points);
  DrawSelectionHighlight(dc, e.points);
  if (e.points.size() >= kTextHeaderPoints) e.points[kHeaderSelection].y = kNoSelection;
}

}  // namespace

// Unites the device quadrilaterals into one region, leaving out any glyph whose polygon region
// cannot be made. The caller owns the result, which is null when there are no glyphs.
HRGN TextOutlineRegion(ConstPointSpan points) {
  // A scratch count of 0 is passed, since only the glyph quadrilaterals are read.
  const std::optional<TextLayout> layout = LaidOutText(points, 0);
  if (!layout || layout->m == 0) return nullptr;
  HRGN outline = CreateRectRgn(0, 0, 0, 0);
  if (outline == nullptr) return nullptr;
  for (std::int64_t g = 0; g < layout->m; ++g) {
    const POINT* quad = AsWinPoints(points.data() + layout->DeviceQuads() + 4 * g);
    const OwnedGdi<HRGN> piece(CreatePolygonRgn(quad, 4, WINDING));
    if (!piece) continue;
    CombineRgn(outline, outline, piece.get(), RGN_OR);
  }
  return outline;
}

bool DrawTextElement(HDC dc, const TextElementRef& e, HBITMAP pattern, HRGN* rgn,
                     ElementStyle& style) {
  if (!TextDrawable(e.geometry, style, e.kind)) return false;
  // When the style calls for a rebuild, the text is laid out again, measured with the element's
  // font.
  if (BeginRebuild(style)) {
    GdiTextMeasure measure(e.font_name);
    if (!measure.ok() || !LayoutText(e.text, e.geometry, e.kind, measure, e.points, style)) {
      // Not laid out: the next drawing tries again, and draws nothing until then.
      style |= sfRebuild;
      return false;
    }
  }
  const std::optional<TextLayout> layout = LaidOutText(e.points, ScratchCount(style));
  if (!layout) return false;
  // The old region is dropped before the update and rebuilt from the new quads only when the
  // caller passed a slot for it.
  if (BeginDeviceUpdate(style)) {
    DropRegion(rgn);
    UpdateTextDevice(e.points, *layout, e.geometry.Value(kGeoResolution));
    if (rgn != nullptr) *rgn = TextOutlineRegion(e.points);
  }
  // A null DC brings the layout and device data up to date without drawing, and still returns
  // true.
  if (dc == nullptr) return true;
  GlyphPainter(dc, e, pattern, style).Paint();
  // Editing feedback is drawn on screen only, never when printing.
  if ((style & sfPrintMode) == 0) DrawEditingFeedback(dc, e, style);
  return true;
}

}  // namespace tessaroxa::geometry
