/*
 * Answers text measurement through GDI. UseCell creates one font per cell size, caches it, selects
 * it into the device context and reads its metrics. The other calls measure in whichever font is
 * selected. Advances and Shape both call GetCharacterPlacementW through Place: Advances with no
 * flags, and Shape with reordering, glyph shaping and ligatures plus the font's language flags.
 * The font first displaced from the DC is kept so the destructor can put it back before the cached
 * fonts are released. Without a DC, each call returns zero, empty or true.
 */
#include "geometry/text_measure_win.h"

#include <algorithm>
#include <cwchar>
#include <utility>

namespace tessaroxa::geometry {

namespace {

// The language flags that take part in shaping, and what shaping always asks for:
// reordering, glyph shaping and ligatures.
constexpr DWORD kShapingLanguageMask = 0x1033;
constexpr DWORD kShapingFlags = GCP_REORDER | GCP_GLYPHSHAPE | GCP_LIGATE;

// The static_assert limits this cast to platforms with a 16-bit wchar_t.
const wchar_t* Wide(std::u16string_view text) {
  static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 texts");
  return reinterpret_cast<const wchar_t*>(text.data());
}

// Shaped output of the character placement.
struct Placement {
  std::vector<wchar_t> out;
  std::vector<UINT> order;
  std::vector<int> dx;
  std::vector<wchar_t> glyphs;
  UINT count = 0;
};

// All buffers are sized to the text length, with one extra slot for the output string's
// terminator. nGlyphs caps the glyph output at n, and count is clamped to n. An empty text fails
// before the call.
bool Place(HDC dc, std::u16string_view text, DWORD flags, Placement& p) {
  const auto n = static_cast<UINT>(text.size());
  if (n == 0) return false;
  p.out.assign(n + 1, 0);
  p.order.assign(n, 0);
  p.dx.assign(n, 0);
  p.glyphs.assign(n, 0);
  GCP_RESULTSW r{};
  r.lStructSize = sizeof(r);
  r.lpOutString = p.out.data();
  r.lpOrder = p.order.data();
  r.lpDx = p.dx.data();
  r.lpGlyphs = reinterpret_cast<LPWSTR>(p.glyphs.data());
  r.nGlyphs = n;
  if (GetCharacterPlacementW(dc, Wide(text), static_cast<int>(n), 0, &r, flags) == 0) return false;
  p.count = std::min(r.nGlyphs, n);
  return true;
}

}  // namespace

// A negative lfHeight asks GDI to match the character height rather than the cell height. Width
// and height are at least 1 in magnitude. The face name is cut to LF_FACESIZE - 1, so the zeroed
// last slot stays a terminator.
LOGFONTW CellFont(TPoint cell, const wchar_t* face, std::int32_t angle, bool italic) {
  LOGFONTW font{};
  font.lfWidth = std::max<LONG>(1, cell.x);
  font.lfHeight = std::min<LONG>(-1, -static_cast<LONG>(cell.y));
  font.lfEscapement = angle;
  font.lfOrientation = angle;
  font.lfItalic = italic ? TRUE : FALSE;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  font.lfQuality = PROOF_QUALITY;
  if (face != nullptr) wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
  return font;
}

// A null face becomes an empty face name.
GdiTextMeasure::GdiTextMeasure(const wchar_t* face) : face_(face != nullptr ? face : L"") {}

GdiTextMeasure::~GdiTextMeasure() {
  // The leases end after the DC lets go of their fonts.
  if (first_font_ != nullptr && dc_) SelectObject(dc_.get(), first_font_);
}

FontFacts GdiTextMeasure::UseCell(TPoint cell) {
  FontFacts facts;
  if (!dc_) return facts;
  // Fonts are keyed by (width, height), and each size is created once for the object's lifetime.
  const auto key = std::make_pair(cell.x, cell.y);
  auto found = fonts_.find(key);
  if (found == fonts_.end()) {
    CachedFont font(CellFont(cell, face_.c_str(), 0, false));
    if (!font) return facts;
    found = fonts_.emplace(key, std::move(font)).first;
  }
  const HGDIOBJ old = SelectObject(dc_.get(), found->second.get());
  // Only the first selection's previous font is kept, which is the font the DC held before any
  // cell font.
  if (first_font_ == nullptr) first_font_ = old;
  TEXTMETRICW tm{};
  if (GetTextMetricsW(dc_.get(), &tm) != 0) {
    facts.ascent = tm.tmAscent;
    facts.descent = tm.tmDescent;
    facts.height = tm.tmHeight;
    facts.average_width = tm.tmAveCharWidth;
  }
  // The charset is read even when the metrics call fails.
  facts.charset = GetTextCharset(dc_.get());
  return facts;
}

std::int64_t GdiTextMeasure::BWidth(char16_t c) {
  ABC abc{};
  if (!dc_ || GetCharABCWidthsW(dc_.get(), c, c, &abc) == 0) return 0;
  // The B width is the glyph's black box, without its leading A or trailing C spacing.
  return abc.abcB;
}

TPoint GdiTextMeasure::Extent(std::u16string_view text) {
  SIZE size{};
  if (!dc_ || text.empty() ||
      GetTextExtentPoint32W(dc_.get(), Wide(text), static_cast<int>(text.size()), &size) == 0) {
    return {};
  }
  return {size.cx, size.cy};
}

TPoint GdiTextMeasure::GlyphExtent(std::uint16_t glyph) {
  SIZE size{};
  WORD index = glyph;
  if (!dc_ || GetTextExtentPointI(dc_.get(), &index, 1, &size) == 0) return {};
  return {size.cx, size.cy};
}

std::vector<std::int64_t> GdiTextMeasure::Advances(std::u16string_view text) {
  Placement p;
  if (!dc_ || !Place(dc_.get(), text, 0, p)) return {};
  // One advance per character of the text.
  return std::vector<std::int64_t>(p.dx.begin(), p.dx.end());
}

std::vector<ShapedGlyph> GdiTextMeasure::Shape(std::u16string_view text) {
  std::vector<ShapedGlyph> shaped;
  Placement p;
  if (!dc_) return shaped;
  const DWORD flags = (GetFontLanguageInfo(dc_.get()) & kShapingLanguageMask) | kShapingFlags;
  if (!Place(dc_.get(), text, flags, p)) return shaped;
  shaped.resize(p.count);
  std::vector<bool> named(p.count, false);
  // lpOrder maps each character to its glyph. The lowest character reaching a glyph names it, so a
  // ligature gets its first character, and glyphs that no character reaches keep 0.
  for (std::size_t c = 0; c < text.size(); ++c) {
    const UINT at = p.order[c];
    if (at < p.count && !named[at]) {
      shaped[at].first_char = static_cast<int>(c);
      named[at] = true;
    }
  }
  for (UINT g = 0; g < p.count; ++g) {
    shaped[g].index = static_cast<std::uint16_t>(p.glyphs[g]);
    shaped[g].advance = p.dx[g];
  }
  return shaped;
}

std::uint16_t GdiTextMeasure::BlankGlyph() {
  WORD index = 0;
  // The glyph index of the space in the current font, or 0 when GDI fails.
  if (!dc_ || GetGlyphIndicesW(dc_.get(), L" ", 1, &index, 0) == GDI_ERROR) return 0;
  return index;
}

// True when shaping cannot run or leaves the first N characters unchanged.
bool GdiTextMeasure::ShapesToItself(std::u16string_view text) {
  Placement p;
  if (!dc_) return true;
  const DWORD flags = (GetFontLanguageInfo(dc_.get()) & kShapingLanguageMask) | kShapingFlags;
  if (!Place(dc_.get(), text, flags, p)) return true;
  return std::u16string_view(reinterpret_cast<const char16_t*>(p.out.data()), text.size()) == text;
}

}  // namespace tessaroxa::geometry
