// Private to Shapecore: the fonts of text drawing and measuring, kept between glyphs and
// between elements.
//
// Text is drawn a glyph at a time, each glyph with a font of its own size and angle, and
// the same fonts come back for every copy of a seal. Making and realising a font (finding
// the face, loading it, running its hinting set-up for the size) costs far more than
// drawing the glyph with it, and the platform keeps a realised font only while some DC
// has it selected, so each cached font stays selected in a memory DC of its own.
#pragma once

#include <windows.h>

#include <cstddef>

#include "geometry/leased_cache.h"

namespace tessaroxa::geometry {

// A LOGFONT as a key: the whole structure, with the face name's bytes past its end
// cleared, so two requests for the same font compare equal.
struct FontKey {
  explicit FontKey(const LOGFONTW& spec);
  bool operator==(const FontKey& other) const;

  LOGFONTW spec;
};

struct PinnedFont;

class FontCache {
 public:
  using Lease = LeasedCache<FontKey, PinnedFont*>::Lease;

  explicit FontCache(std::size_t capacity);

  // The font of `spec`: alive while the lease lives, whatever is evicted meanwhile. An
  // empty lease when the platform refuses the font.
  Lease Acquire(const LOGFONTW& spec);
  static HFONT FontOf(const Lease& lease);

  std::size_t CachedCount() const { return fonts_.CachedCount(); }
  std::size_t EvictedCount() const { return fonts_.EvictedCount(); }

 private:
  LeasedCache<FontKey, PinnedFont*> fonts_;
};

// The module's cache, made on first use and never destroyed: its fonts go with the
// process, and no platform call runs at unload.
FontCache& ModuleFontCache();

// A font of the module's cache while it lives.
class CachedFont {
 public:
  CachedFont() = default;
  explicit CachedFont(const LOGFONTW& spec) : lease_(ModuleFontCache().Acquire(spec)) {}

  HFONT get() const { return FontCache::FontOf(lease_); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  FontCache::Lease lease_;
};

}  // namespace tessaroxa::geometry
