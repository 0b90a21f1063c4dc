#include "geometry/font_cache_win.h"

#include <cstring>
#include <cwchar>

namespace tessaroxa::geometry {

namespace {

// A seal's glyphs take a few dozen fonts at one scale (one per size and angle): room for
// a few seals' at two scales at once (the view and its smoothing, or the thumbnail), in
// a few megabytes of realised faces.
constexpr std::size_t kModuleFontCapacity = 128;

}  // namespace

struct PinnedFont {
  HFONT font = nullptr;
  HDC dc = nullptr;
  HGDIOBJ previous = nullptr;
};

namespace {

PinnedFont* MakePinnedFont(const FontKey& key) {
  HFONT font = CreateFontIndirectW(&key.spec);
  if (font == nullptr) return nullptr;
  auto* pinned = new PinnedFont{font, CreateCompatibleDC(nullptr), nullptr};
  // Without its DC the font still serves; it is only realised again at each use.
  if (pinned->dc != nullptr) pinned->previous = SelectObject(pinned->dc, font);
  return pinned;
}

void FreePinnedFont(PinnedFont* pinned) {
  if (pinned->dc != nullptr) {
    if (pinned->previous != nullptr && pinned->previous != HGDI_ERROR) {
      SelectObject(pinned->dc, pinned->previous);
    }
    DeleteDC(pinned->dc);
  }
  DeleteObject(pinned->font);
  delete pinned;
}

}  // namespace

FontKey::FontKey(const LOGFONTW& font) : spec(font) {
  const std::size_t length = wcsnlen(spec.lfFaceName, LF_FACESIZE);
  if (length < LF_FACESIZE) {
    std::memset(spec.lfFaceName + length, 0, (LF_FACESIZE - length) * sizeof(wchar_t));
  }
}

bool FontKey::operator==(const FontKey& other) const {
  return std::memcmp(&spec, &other.spec, sizeof(spec)) == 0;
}

FontCache::FontCache(std::size_t capacity) : fonts_(capacity, MakePinnedFont, FreePinnedFont) {}

FontCache::Lease FontCache::Acquire(const LOGFONTW& spec) { return fonts_.Acquire(FontKey(spec)); }

HFONT FontCache::FontOf(const Lease& lease) {
  const PinnedFont* pinned = lease.get();
  return pinned != nullptr ? pinned->font : nullptr;
}

FontCache& ModuleFontCache() {
  static FontCache* cache = new FontCache(kModuleFontCapacity);
  return *cache;
}

}  // namespace tessaroxa::geometry
