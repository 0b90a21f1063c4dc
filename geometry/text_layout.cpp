/*
 * Rebuilds a text element's glyph records inside its point buffer. LayoutText checks the header
 * against the text, fits the font cell to the font, measures the reference character and the
 * advance of each character, and then turns the text into glyph units: words, characters or shaped
 * glyphs. One placer puts the units on an arc of the element ellipse, on one segment per line, or
 * on the flattened guide path, and each placer hands its measured units to a walker that returns
 * anchors and angles. WriteRecords then fills the record planes, and the corner and the scratch
 * strips come from the box of the drawn quadrilaterals. UseCell changes the current font, so every
 * Extent, GlyphExtent or Advances call runs in whichever cell was selected last.
 */
#include "geometry/text_layout.h"

#include <algorithm>
#include <limits>

#include "common/numeric.h"
#include "geometry/draw_helpers.h"
#include "geometry/element_buffer.h"
#include "geometry/element_kind.h"
#include "geometry/point_layout.h"
#include "geometry/scratches.h"
#include "geometry/text_align.h"
#include "geometry/text_arc.h"
#include "geometry/text_glyphs.h"
#include "geometry/text_guide.h"
#include "geometry/text_header.h"
#include "geometry/text_lines.h"
#include "geometry/text_walk.h"

namespace tessaroxa::geometry {

namespace {

// A size in millimetres counts only when it is strictly above this, so a cell of exactly 0.1 mm is
// rejected.
constexpr double kMinUsableMm = 0.1;
// The resolution must be strictly above 10 dpi; TextDrawable's negated comparison also rejects
// NaN.
constexpr double kMinUsableDpi = 10.0;
constexpr char16_t kSpace = u' ';

bool Usable(double mm) { return mm > kMinUsableMm; }

// The rotation is a style word field, and Sideways treats odd values as sideways; for example,
// rotation 1 is sideways and rotation 2 is not.
int Rotation(ElementStyle style) { return GetStyleWordField(kFieldCharRotation, style); }
bool Sideways(ElementStyle style) { return Rotation(style) % 2 == 1; }

// The character that stands for the text's size: the only one, else the first beyond
// the first 256 codes, else "H".
char16_t ReferenceChar(std::u16string_view text) {
  if (text.size() == 1) return text[0];
  for (char16_t c : text) {
    if (c >= 256) return c;
  }
  return u'H';
}

std::vector<GlyphUnit> WordUnits(std::u16string_view text) {
  std::vector<GlyphUnit> units;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == kSpace) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && text[end] != kSpace) ++end;
    units.push_back({static_cast<int>(i), static_cast<int>(end - i), 0, false, false, 0, 0});
    i = end;
  }
  return units;
}

// Shapes the text of one line and emits one unit per glyph, in the order that ShapedGlyphOrder
// gives for the rotation and the reversed flag. A glyph is blank when its index equals the font's
// blank glyph. first_char from Shape is relative to the substring, so `first` rebases it onto the
// whole text.
std::vector<GlyphUnit> ShapedUnits(std::u16string_view text, int first, int line,
                                   ElementStyle style, TextMeasure& measure,
                                   std::uint16_t blank_glyph) {
  const std::vector<ShapedGlyph> shaped = measure.Shape(text);
  std::vector<bool> blank(shaped.size());
  for (std::size_t i = 0; i < shaped.size(); ++i) blank[i] = shaped[i].index == blank_glyph;
  std::vector<GlyphUnit> units;
  for (int at : ShapedGlyphOrder(blank, Rotation(style), (style & kTextReversedFlag) != 0)) {
    const ShapedGlyph& g = shaped[static_cast<std::size_t>(at)];
    // A glyph names the first character it shows; a ligature shows several.
    const int c = std::clamp(g.first_char, 0, static_cast<int>(text.size()) - 1);
    // Each shaped unit covers one character and keeps the glyph's own index and advance, so
    // measuring and AdvanceOf use the glyph rather than the text.
    units.push_back(
        {first + c, 1, line, blank[static_cast<std::size_t>(at)], true, g.index, g.advance});
  }
  return units;
}

// A unit as measured in its own cell: cell is the fitted cell scaled by the character's size
// offset, facts are that font's metrics, and extent is the unit's size in that font.
struct MeasuredUnit {
  TPoint cell;
  TPoint extent;
  FontFacts facts;
  std::int64_t advance = 0;
};

// Everything the layout has worked out before it places glyphs.
struct LayoutContext {
  std::u16string_view text;
  ElementGeometry geometry;
  int kind = 0;
  ElementStyle style = 0;
  TextLayout layout;
  TPoint fitted_cell;
  // Scale factor from FitCellToFont. Walks on lines and guides pass it to GlyphCell, while the
  // fitted arc walk passes 1.0 instead.
  double ratio = 1.0;
  FontFacts base;
  TPoint reference_extent;
  std::vector<std::int64_t> char_advances;  // upright advances of the characters
  // True when every character is a space, and also for an empty text. In that case blanks still
  // get quadrilaterals, so the glyph box is not left empty.
  bool all_blank = false;
};

// Reads character c's entry in an offset plane, which starts at CharOffsetPlane(plane). c must be
// a character index below N.
TPoint Offset(ConstPointSpan points, const TextLayout& layout, int plane, int c) {
  return points[static_cast<std::size_t>(layout.CharOffsetPlane(plane) + c)];
}

// Selects the font for the unit's own cell before measuring, which leaves that font current. Words
// and characters are measured as a substring of the text, and shaped glyphs by their glyph index.
MeasuredUnit MeasureUnit(const LayoutContext& ctx, ConstPointSpan points, const GlyphUnit& unit,
                         double cell_ratio, TextMeasure& measure) {
  MeasuredUnit m;
  m.cell = GlyphCell(ctx.fitted_cell, Offset(points, ctx.layout, kOffsetCellSize, unit.first_char),
                     cell_ratio);
  m.facts = measure.UseCell(m.cell);
  m.extent = unit.by_glyph
                 ? measure.GlyphExtent(unit.glyph)
                 : measure.Extent(ctx.text.substr(static_cast<std::size_t>(unit.first_char),
                                                  static_cast<std::size_t>(unit.length)));
  return m;
}

// Sideways text uses the reference character's height for every unit, so characters stack at one
// pitch. Otherwise shaped glyphs use their own advance and characters use the character-placement
// advance. The result is then scaled by the unit's cell width against the fitted width; for
// example, advance 200 with cell.x 150 and fitted 100 gives 300.
std::int64_t AdvanceOf(const LayoutContext& ctx, const GlyphUnit& unit, const MeasuredUnit& m) {
  std::int64_t advance = 0;
  if (Sideways(ctx.style)) {
    advance = ctx.reference_extent.y;
  } else if (unit.by_glyph) {
    advance = unit.advance;
  } else {
    advance = ctx.char_advances[static_cast<std::size_t>(unit.first_char)];
  }
  // The zero test avoids dividing by a zero fitted width, in which case the advance stays
  // unscaled.
  if (m.cell.x != ctx.fitted_cell.x && ctx.fitted_cell.x != 0) {
    advance = Round(static_cast<double>(advance) * m.cell.x / ctx.fitted_cell.x);
  }
  return advance;
}

// A placed glyph and what it shows, before its record is written.
struct GlyphPlacement {
  PlacedGlyph placed;
  const GlyphUnit* unit = nullptr;
  MeasuredUnit measured;
};

// For glyph g this writes four quad corners at Quads() + 4g, plus one anchor, cell, glyph-map
// entry and stroke width, each at its plane start + g. Finally it stores M in the header.
void WriteRecords(const LayoutContext& ctx, PointSpan points,
                  const std::vector<GlyphPlacement>& glyphs) {
  const TextLayout& layout = ctx.layout;
  const int align = TextAlignment(ctx.kind, ctx.style);
  const GlyphFontMetrics base{ctx.base.ascent, ctx.base.descent};
  const double line_width = ctx.geometry.Value(kGeoLineWidth);
  const auto at = [&](std::int64_t i) -> TPoint& { return points[static_cast<std::size_t>(i)]; };
  for (std::size_t gi = 0; gi < glyphs.size(); ++gi) {
    const auto g = static_cast<std::int64_t>(gi);
    const GlyphPlacement& p = glyphs[gi];
    const int c = p.unit->first_char;
    const std::int32_t angle = p.placed.angle;
    GlyphQuad quad{};
    // A blank gets an all-zero quad, which GlyphQuadBox skips as empty, unless the whole text is
    // blank.
    if (!p.unit->blank || ctx.all_blank) {
      quad = BuildGlyphQuad(p.placed.anchor, angle, p.measured.extent.x, p.measured.extent.y, align,
                            ctx.base.descent);
    }
    for (int corner = 0; corner < 4; ++corner) at(layout.Quads() + 4 * g + corner) = quad[corner];
    // The anchor is shifted by the angle, the alignment and this glyph's ascent and descent
    // against the base font's, so glyphs of different cell sizes line up on one base.
    const TPoint shift =
        GlyphAnchorShift(angle, align, {p.measured.facts.ascent, p.measured.facts.descent}, base);
    at(layout.Anchors() + g) = AddPoint(p.placed.anchor, shift);
    at(layout.Cells() + g) = p.measured.cell;
    // The glyph map pairs each record's angle with the index of its first character.
    at(layout.GlyphMap() + g) = {angle, c};
    // The stroke offset's y is divided by 1000 before it is added to the line width in
    // millimetres; for example, a line width of 0.2 and y 150 give 0.35 mm.
    const double stroke_mm = line_width + Offset(points, layout, kOffsetAngleStroke, c).y / 1000.0;
    at(layout.StrokeWidths() + g) = {MmToTwipsPositive(stroke_mm), 0};
  }
  // M can only grow here. LayoutText zeroed it first, so a failure before this point leaves no
  // records.
  at(kHeaderCounts).y = static_cast<std::int32_t>(glyphs.size());
}

// The element box's top-left corner in twips, with each coordinate clamped.
TPoint BoxCorner(const ElementGeometry& geometry) {
  return {ClampCoordinate(MmToTwips(geometry.BoxLeft())),
          ClampCoordinate(MmToTwips(geometry.BoxTop()))};
}

struct QuadBox {
  bool any = false;
  TPoint min;
  TPoint max;
};

// The box of the drawn glyphs; blanks have no quadrilateral to count.
QuadBox GlyphQuadBox(ConstPointSpan points, const TextLayout& layout, std::size_t m) {
  // Reads the first m quad records. A quad whose four corners all equal the origin counts as
  // empty, and the first corner counted seeds both min and max.
  QuadBox box;
  for (std::size_t g = 0; g < m; ++g) {
    const auto first = static_cast<std::size_t>(layout.Quads()) + 4 * g;
    bool empty = true;
    for (int c = 0; c < 4; ++c) empty = empty && points[first + c] == TPoint{};
    if (empty) continue;
    for (int c = 0; c < 4; ++c) {
      const TPoint& p = points[first + c];
      box.min = box.any ? TPoint{std::min(box.min.x, p.x), std::min(box.min.y, p.y)} : p;
      box.max = box.any ? TPoint{std::max(box.max.x, p.x), std::max(box.max.y, p.y)} : p;
      box.any = true;
    }
  }
  return box;
}

// Scratch strips across the box of the glyphs.
void BuildTextScratches(PointSpan points, const TextLayout& layout, const QuadBox& box,
                        ElementStyle style) {
  // Nothing is built when the layout has no scratch slots or no glyph drew a quad.
  if (layout.k <= 0 || !box.any) return;
  // Converts the glyph box from twips into a width, a height and a centre in millimetres; a box
  // kTwipsPerInch wide gives w = kMmPerInch.
  const double mm_per_twip = kMmPerInch / kTwipsPerInch;
  const double w = (static_cast<double>(box.max.x) - box.min.x) * mm_per_twip;
  const double h = (static_cast<double>(box.max.y) - box.min.y) * mm_per_twip;
  const double cx = (static_cast<double>(box.min.x) + box.max.x) / 2 * mm_per_twip;
  const double cy = (static_cast<double>(box.min.y) + box.max.y) / 2 * mm_per_twip;
  ScratchStrips(points, layout.Scratches(), style, w, h, cx, cy);
}

WalkGlyph ToWalkGlyph(const LayoutContext& ctx, ConstPointSpan points, const GlyphUnit& unit,
                      std::int64_t advance) {
  // Blanks become gaps for the walker, but not in word mode. The position offset is stored in
  // microns and converted to twips, and the angle offset comes from the x of the angle/stroke
  // plane.
  WalkGlyph w;
  w.advance = advance;
  w.gap = unit.blank && !WordMode(ctx.style);
  w.offset = MicronsToTwips(Offset(points, ctx.layout, kOffsetPosition, unit.first_char));
  w.angle_offset =
      GlyphAngleOffset(Offset(points, ctx.layout, kOffsetAngleStroke, unit.first_char).x);
  return w;
}

// Character and word spacing come from geometry parameters 13 and 14, converted from millimetres
// to twips. The fitted and curved flags come from the caller.
WalkOptions WalkOptionsOf(const LayoutContext& ctx, bool fitted, bool curved) {
  WalkOptions options;
  options.fitted = fitted;
  options.curved = curved;
  options.char_spacing = MmToTwips(ctx.geometry.Value(kGeoParam13));
  options.word_spacing = MmToTwips(ctx.geometry.Value(kGeoParam14));
  options.rotation = Rotation(ctx.style);
  return options;
}

// Measures units (in walking order) and walks them along a polyline.
void WalkUnits(const LayoutContext& ctx, ConstPointSpan points,
               const std::vector<const GlyphUnit*>& order, std::span<const TPointF> polyline,
               const WalkOptions& options, TextMeasure& measure, std::vector<GlyphPlacement>& out) {
  // Builds the measurements and walk glyphs index-aligned with `order`, so placed glyph i is
  // paired with order[i] and measured[i]. Each unit is measured with ctx.ratio before its advance
  // is taken.
  std::vector<WalkGlyph> walk;
  std::vector<MeasuredUnit> measured;
  for (std::size_t i = 0; i < order.size(); ++i) {
    measured.push_back(MeasureUnit(ctx, points, *order[i], ctx.ratio, measure));
    walk.push_back(ToWalkGlyph(ctx, points, *order[i], AdvanceOf(ctx, *order[i], measured.back())));
  }
  const std::vector<PlacedGlyph> placed = WalkPath(polyline, walk, options);
  for (std::size_t i = 0; i < placed.size(); ++i) out.push_back({placed[i], order[i], measured[i]});
}

}  // namespace

// Word mode needs both the words layout mode and an odd character rotation.
bool WordMode(ElementStyle style) { return LayoutMode(style) == kLayoutWords && Sideways(style); }

bool TextDrawable(const ElementGeometry& geometry, ElementStyle style, int kind) {
  // The active mark bit, cells above 0.1 mm in both directions and a resolution above 10 dpi are
  // required for every kind. Arc and line text also need the seal and element sizes.
  if ((style & sfActiveMark) == 0) return false;
  if (!Usable(geometry.Value(kGeoParam11)) || !Usable(geometry.Value(kGeoParam12))) return false;
  if (!(geometry.Value(kGeoResolution) > kMinUsableDpi)) return false;
  if (kind == ekArcText || kind == ekLineText) {
    for (std::size_t i : {kGeoSealWidth, kGeoSealHeight, kGeoWidth, kGeoHeight}) {
      if (!Usable(geometry.Value(i))) return false;
    }
  }
  return true;
}

std::vector<GlyphUnit> GlyphUnits(std::u16string_view text, ElementStyle style, int kind,
                                  TextMeasure& measure, std::uint16_t* blank_glyph) {
  // Word mode returns before any line split or shaping, so *blank_glyph is left untouched.
  if (WordMode(style)) return WordUnits(text);
  std::vector<std::vector<int>> lines;
  if (kind == ekLineText) {
    lines = SplitTextLines(text);
  } else {
    lines.emplace_back(text.size());
    for (std::size_t c = 0; c < text.size(); ++c) lines[0][c] = static_cast<int>(c);
  }
  const bool shaped = LayoutMode(style) == kLayoutShaped;
  // The blank glyph index is only queried in shaped layout and is 0 otherwise.
  const std::uint16_t blank = shaped ? measure.BlankGlyph() : 0;
  if (blank_glyph != nullptr) *blank_glyph = blank;
  std::vector<GlyphUnit> units;
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const std::vector<int>& line = lines[li];
    const int row = static_cast<int>(li);
    if (shaped && !line.empty()) {
      // A line's characters are contiguous: its break comes after them.
      const auto first = static_cast<std::size_t>(line.front());
      const std::vector<GlyphUnit> glyphs =
          ShapedUnits(text.substr(first, line.size()), line.front(), row, style, measure, blank);
      if (!glyphs.empty()) {
        units.insert(units.end(), glyphs.begin(), glyphs.end());
        continue;
      }
    }
    for (int c : line) {
      // Used without shaping, and also when shaping a line returns no glyphs. Each character
      // becomes one unit, and a space counts as blank.
      units.push_back({c, 1, row, text[static_cast<std::size_t>(c)] == kSpace, false, 0, 0});
    }
  }
  return units;
}

namespace {

// Rearranges units into the index order that PlainGlyphOrder gives for the reversed flag.
std::vector<const GlyphUnit*> InOrder(const std::vector<const GlyphUnit*>& units, bool reversed) {
  std::vector<const GlyphUnit*> out;
  for (int i : PlainGlyphOrder(static_cast<int>(units.size()), reversed)) {
    out.push_back(units[static_cast<std::size_t>(i)]);
  }
  return out;
}

// These pointers point into `units`, so they stay valid only while that vector is not changed.
std::vector<const GlyphUnit*> Pointers(const std::vector<GlyphUnit>& units) {
  std::vector<const GlyphUnit*> out;
  for (const GlyphUnit& u : units) out.push_back(&u);
  return out;
}

// The centre is origin plus offset plus half the seal size, and the radii are half the element
// width and height, all in twips.
ArcEllipse ElementEllipse(const ElementGeometry& g) {
  return {MmToTwipsF(g.Value(kGeoOriginX) + g.Value(kGeoOffsetX) + g.Value(kGeoSealWidth) / 2),
          MmToTwipsF(g.Value(kGeoOriginY) + g.Value(kGeoOffsetY) + g.Value(kGeoSealHeight) / 2),
          MmToTwipsF(g.Value(kGeoWidth)) / 2, MmToTwipsF(g.Value(kGeoHeight)) / 2};
}

// Fitted layout and word mode spread glyphs by their half-widths along the arc span through
// FittedArcWalk. Other modes flatten the arc into a polyline, inset from the ellipse, and walk it
// like a path.
void PlaceOnArc(const LayoutContext& ctx, PointSpan points, const std::vector<GlyphUnit>& units,
                TextMeasure& measure, std::vector<GlyphPlacement>& out) {
  const ElementStyle style = ctx.style;
  const bool turned = (style & kTextTurnedFlag) != 0;
  const bool reversed = (style & kTextReversedFlag) != 0;
  const int mode = LayoutMode(style);
  const int rotation = Rotation(style);
  const ArcEllipse ellipse = ElementEllipse(ctx.geometry);
  // The span comes from the header's fields point (style fields 5 and 6), the arc anchor field and
  // the turned flag.
  const TPoint fields = points[kHeaderFields];
  const ArcSpan span =
      ArcSpanOf(fields.x, fields.y, GetStyleWordField(kFieldArcAnchor, style), turned);
  const std::vector<const GlyphUnit*> all = Pointers(units);

  if (mode == kLayoutFitted || WordMode(style)) {
    // The walk runs from the arc's end: text order when bits 0 and 1 differ.
    const std::vector<const GlyphUnit*> order = InOrder(all, turned == reversed);
    std::vector<ArcGlyph> glyphs;
    std::vector<MeasuredUnit> measured;
    for (const GlyphUnit* unit : order) {
      measured.push_back(MeasureUnit(ctx, points, *unit, 1.0, measure));
      const TPoint extent = measured.back().extent;
      const WalkGlyph w = ToWalkGlyph(ctx, points, *unit, 0);
      // A sideways glyph takes its height along the arc; the position and angle offsets are kept,
      // and the advance of 0 is not used.
      glyphs.push_back({(Sideways(style) ? extent.y : extent.x) / 2.0, w.offset, w.angle_offset});
    }
    ArcWalkOptions options;
    options.turned = turned;
    options.rotation = rotation;
    // Word mode is inside for rotation 1 when not turned and for rotation 3 when turned. Modes
    // below words are inside when turned.
    options.inside = (mode == kLayoutWords && rotation == 1 && !turned) ||
                     (mode == kLayoutWords && rotation == 3 && turned) ||
                     (mode < kLayoutWords && turned);
    const std::vector<PlacedGlyph> placed = FittedArcWalk(ellipse, span, glyphs, options);
    for (std::size_t i = 0; i < placed.size(); ++i)
      out.push_back({placed[i], order[i], measured[i]});
    return;
  }

  double inset = 0.0;
  // Turned upright text and unturned rotation 2 are inset by the full ascent. Other non-sideways
  // text is inset by half the descent, and sideways text is not inset.
  if ((turned && rotation == 0) || (!turned && rotation == 2)) {
    inset = static_cast<double>(ctx.base.ascent);
  } else if (!Sideways(style)) {
    inset = static_cast<double>(ctx.base.descent) / 2.0;
  }
  const std::vector<TPointF> polyline = ArcPolyline(ellipse, span, turned, inset);
  // Shaped units already come in placement order, so only the other modes are reordered here.
  const std::vector<const GlyphUnit*> order = mode == kLayoutShaped ? all : InOrder(all, reversed);
  WalkUnits(ctx, points, order, polyline, WalkOptionsOf(ctx, false, true), measure, out);
}

void PlaceOnLines(const LayoutContext& ctx, PointSpan points, const std::vector<GlyphUnit>& units,
                  TextMeasure& measure, std::vector<GlyphPlacement>& out) {
  const ElementStyle style = ctx.style;
  // The element ellipse's bounding rectangle serves as the line box.
  const ArcEllipse centre = ElementEllipse(ctx.geometry);
  const TextBox box{centre.cx - centre.a, centre.cy - centre.b, centre.cx + centre.a,
                    centre.cy + centre.b};
  // Splits the text again so the line count matches the line numbers that GlyphUnits gave the
  // units.
  const int lines = static_cast<int>(SplitTextLines(ctx.text).size());
  // The line spacing uses the reference width for sideways text and the reference height
  // otherwise.
  const double extent =
      static_cast<double>(Sideways(style) ? ctx.reference_extent.x : ctx.reference_extent.y);
  LineOptions options;
  options.vertical = (style & kTextTurnedFlag) != 0;
  options.right_to_left = (style & 0x10) != 0;
  const std::vector<LineSegment> segments = LineSegments(box, lines, extent, options);
  const bool shaped = LayoutMode(style) == kLayoutShaped;
  const WalkOptions walk = WalkOptionsOf(ctx, LayoutMode(style) == kLayoutFitted, true);
  std::vector<std::vector<const GlyphUnit*>> rows(static_cast<std::size_t>(lines));
  for (const GlyphUnit& u : units) {
    // Units whose line number is outside 0 to lines - 1 are dropped.
    if (u.line >= 0 && u.line < lines) rows[static_cast<std::size_t>(u.line)].push_back(&u);
  }
  for (int li = 0; li < lines; ++li) {
    std::vector<const GlyphUnit*>& line = rows[static_cast<std::size_t>(li)];
    if (!shaped) line = InOrder(line, (style & kTextReversedFlag) != 0);
    // Each line is walked along a two-point polyline.
    const TPointF ends[] = {segments[static_cast<std::size_t>(li)].from,
                            segments[static_cast<std::size_t>(li)].to};
    WalkUnits(ctx, points, line, ends, walk, measure, out);
  }
}

bool PlaceOnGuide(const LayoutContext& ctx, PointSpan points, PointRange guide,
                  const std::vector<GlyphUnit>& units, TextMeasure& measure,
                  std::vector<GlyphPlacement>& out) {
  const ElementStyle style = ctx.style;
  // The guide is the subspan of the buffer named by `guide`; it is converted to twips, shaped by
  // the style and flattened.
  const ConstPointSpan path = ConstPointSpan(points).subspan(static_cast<std::size_t>(guide.first),
                                                             static_cast<std::size_t>(guide.count));
  const std::vector<TPointF> polyline =
      FlattenGuide(GuideShapeOf(GuidePointsToTwips(path, ctx.geometry), style));
  // A flattened guide of fewer than two points has no direction to walk, so LayoutText fails.
  if (polyline.size() < 2) return false;
  const std::vector<const GlyphUnit*> all = Pointers(units);
  const std::vector<const GlyphUnit*> order =
      LayoutMode(style) == kLayoutShaped ? all : InOrder(all, (style & kTextReversedFlag) != 0);
  // A smooth or Bezier guide is walked as curved.
  const bool curved = (style & (kGuideSmooth | kGuideBezier)) != 0;
  WalkUnits(ctx, points, order, polyline,
            WalkOptionsOf(ctx, LayoutMode(style) == kLayoutFitted, curved), measure, out);
  return true;
}

}  // namespace

bool LayoutText(std::u16string_view text, const ElementGeometry& geometry, int kind,
                TextMeasure& measure, PointSpan points, ElementStyle& style) {
  // The header needs all 8 points, and N must fit the 32-bit header field.
  if (points.size() < kTextHeaderPoints || text.size() > std::numeric_limits<std::int32_t>::max())
    return false;
  const auto n = static_cast<std::int64_t>(text.size());
  // The header's character count must equal the text length before anything is written.
  if (points[kHeaderCounts].x != n) return false;
  LayoutContext ctx;
  ctx.text = text;
  ctx.geometry = geometry;
  ctx.kind = kind;
  // The record planes are sized from N and the style's scratch count. The guide's points begin at
  // GuidePath(), which must not lie beyond the buffer's end.
  ctx.layout = TextLayout{n, 0, ScratchCount(style)};
  if (ctx.layout.GuidePath() > static_cast<std::int64_t>(points.size())) return false;
  // M is zeroed first, so each later failure returns with no glyph records.
  points[kHeaderCounts].y = 0;
  RestoreBlankCode(points, style);

  // Only line text may have no units; for example, "   " in word mode has 0 words and fails for
  // arc text.
  const std::size_t count = WordMode(style) ? WordUnits(text).size() : text.size();
  if (kind != ekLineText && count < 1) return false;
  PointRange guide;
  if (kind == ekPathText) {
    const std::optional<PointRange> range = PathData(points, style, kind);
    if (!range || range->count < 2) return false;
    guide = *range;
  }
  // Line text in word mode loses its sideways rotation in the caller's style, so WordMode is false
  // from here on. ctx.style then copies the changed style.
  if (kind == ekLineText && LayoutMode(style) == kLayoutWords && Sideways(style)) {
    SetStyleWordField(kFieldCharRotation, 0, style);
  }
  ctx.style = style;

  // The cell comes from parameters 11 and 12, in millimetres converted to twips. The header first
  // holds this cell and is then overwritten with the fitted one.
  const TPoint cell{ClampCoordinate(MmToTwips(geometry.Value(kGeoParam11))),
                    ClampCoordinate(MmToTwips(geometry.Value(kGeoParam12)))};
  points[kHeaderFontCell] = cell;
  const FontFacts first = measure.UseCell(cell);
  const char16_t reference = ReferenceChar(text);
  CellFontMetrics metrics{first.charset, 0, first.average_width, first.height};
  // Only full-width charsets pass the reference character's B width to the fitting; otherwise it
  // stays 0.
  if (IsFullWidthCharset(first.charset)) metrics.reference_b_width = measure.BWidth(reference);
  const FittedCell fitted = FitCellToFont(cell, metrics);
  ctx.fitted_cell = fitted.cell;
  ctx.ratio = fitted.ratio;
  points[kHeaderFontCell] = fitted.cell;
  ctx.base = measure.UseCell(fitted.cell);
  // The reference extent is measured in the fitted font.
  ctx.reference_extent = measure.Extent(std::u16string_view(&reference, 1));
  points[kHeaderReferenceExtent] = ctx.reference_extent;

  ctx.char_advances = measure.Advances(text);
  // Padding with zeros keeps one advance per character. When no advance is positive, each
  // character's own extent width is used instead.
  ctx.char_advances.resize(text.size(), 0);
  if (std::none_of(ctx.char_advances.begin(), ctx.char_advances.end(),
                   [](std::int64_t a) { return a > 0; })) {
    for (std::size_t c = 0; c < text.size(); ++c)
      ctx.char_advances[c] = measure.Extent(text.substr(c, 1)).x;
  }
  ctx.all_blank = std::all_of(text.begin(), text.end(), [](char16_t c) { return c == kSpace; });

  std::uint16_t blank_glyph = 0;
  // Reselects the fitted font, so BlankGlyph and Shape inside GlyphUnits run in it.
  measure.UseCell(fitted.cell);
  const std::vector<GlyphUnit> units = GlyphUnits(text, style, kind, measure, &blank_glyph);
  // In shaped layout the header's blank code becomes the font's glyph index of the space.
  if (LayoutMode(style) == kLayoutShaped) points[kHeaderFeedback].y = blank_glyph;

  std::vector<GlyphPlacement> placed;
  if (kind == ekArcText) {
    PlaceOnArc(ctx, points, units, measure, placed);
  } else if (kind == ekLineText) {
    PlaceOnLines(ctx, points, units, measure, placed);
  } else if (!PlaceOnGuide(ctx, points, guide, units, measure, placed)) {
    return false;
  }
  WriteRecords(ctx, points, placed);
  // Path text takes its corner from the drawn glyph box, or the origin when no glyph drew a quad.
  // Other kinds use the element box corner.
  const QuadBox box = GlyphQuadBox(points, ctx.layout, placed.size());
  if (kind == ekPathText) {
    points[kHeaderCorner] = box.any ? box.min : TPoint{};
  } else {
    points[kHeaderCorner] = BoxCorner(geometry);
  }
  BuildTextScratches(points, ctx.layout, box, style);
  return true;
}

}  // namespace tessaroxa::geometry
