/*
 * Checks the Windows font cache: equal LOGFONTW values lead to one shared HFONT, leases keep an
 * evicted font alive even while selected into a device context, and the module-wide cache behind
 * CachedFont is one object.
 */
#include "geometry/font_cache_win.h"

#include <gtest/gtest.h>

#include <cwchar>

#include "common/gdi_holders_win.h"

namespace tessaroxa::geometry {
namespace {

// A negative lfHeight asks GDI for a character height rather than a cell height; escapement and
// orientation are set together.
LOGFONTW Font(LONG height, LONG angle) {
  LOGFONTW font{};
  font.lfHeight = -height;
  font.lfEscapement = angle;
  font.lfOrientation = angle;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  std::wcscpy(font.lfFaceName, L"Arial");
  return font;
}

// GetObjectType gives OBJ_FONT only while the handle names a live font, so a deleted font fails
// this check.
bool IsFont(HFONT font) { return GetObjectType(font) == OBJ_FONT; }

TEST(FontCacheTest, TheSameLogFontGivesTheSameFontWhateverFollowsTheFaceName) {
  FontCache cache(4);
  LOGFONTW clean = Font(20, 900);
  LOGFONTW untidy = clean;
  // Bytes past the face name's end are not part of the font.
  untidy.lfFaceName[LF_FACESIZE - 1] = L'x';
  const FontCache::Lease first = cache.Acquire(clean);
  const FontCache::Lease second = cache.Acquire(untidy);
  ASSERT_NE(FontCache::FontOf(first), nullptr);
  EXPECT_EQ(FontCache::FontOf(first), FontCache::FontOf(second));
  EXPECT_NE(FontCache::FontOf(cache.Acquire(Font(20, 450))), FontCache::FontOf(first));
  // Two distinct fonts are cached: the 20-high font at 900 and the one at 450.
  EXPECT_EQ(cache.CachedCount(), 2u);
  LOGFONTW font{};
  // The handle's stored LOGFONTW shows the requested escapement came through.
  ASSERT_EQ(GetObjectW(FontCache::FontOf(first), sizeof(font), &font), sizeof(font));
  EXPECT_EQ(font.lfEscapement, 900);
}

TEST(FontCacheTest, AFontSelectedWhileEvictedLivesUntilItsLeaseEnds) {
  FontCache cache(2);
  MemoryDC dc;
  // This lease is held for the whole test, while the leases from the three Acquire calls below are
  // temporaries that end at their statements.
  FontCache::Lease lease = cache.Acquire(Font(12, 0));
  const HFONT held = FontCache::FontOf(lease);
  HFONT evicted_unheld = nullptr;
  {
    DcSelection use(dc.get(), held);
    ASSERT_TRUE(use.ok());
    evicted_unheld = FontCache::FontOf(cache.Acquire(Font(13, 0)));
    cache.Acquire(Font(14, 0));
    cache.Acquire(Font(15, 0));
    EXPECT_EQ(cache.CachedCount(), 2u);
    // Font 12 is the one evicted entry kept alive by the lease, and font 13 was deleted on
    // eviction.
    EXPECT_EQ(cache.EvictedCount(), 1u);
    EXPECT_TRUE(IsFont(held));
    EXPECT_FALSE(IsFont(evicted_unheld)) << "an evicted font no one holds is deleted";
    TEXTMETRICW metrics{};
    // The selected font still works in the DC although the cache no longer holds it.
    EXPECT_NE(GetTextMetricsW(dc.get(), &metrics), 0);
  }
  lease.Reset();
  // Ending the last lease deletes the evicted font and drops it from the evicted count.
  EXPECT_FALSE(IsFont(held));
  EXPECT_EQ(cache.EvictedCount(), 0u);
}

TEST(FontCacheTest, TheModuleCacheIsOneForTheModule) {
  const LOGFONTW spec = Font(11, 300);
  const CachedFont first(spec);
  const CachedFont second(spec);
  ASSERT_TRUE(first);
  // Two CachedFont built from the same spec share one handle through ModuleFontCache.
  EXPECT_EQ(first.get(), second.get());
  EXPECT_EQ(&ModuleFontCache(), &ModuleFontCache());
}

}  // namespace
}  // namespace tessaroxa::geometry
