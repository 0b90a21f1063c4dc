/*
 * Checks that packing changes only the first four bytes of a PNG and refuses any input that does
 * not begin with the full eight-byte PNG signature.
 */
#include "tools/picgen/zipbitmap.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tools/picgen/png_encoder.h"
#include "tools/picgen/recipes.h"

namespace tessaroxa::picgen {
namespace {

TEST(ZipBitmap, ReplacesOnlyTheFirstFourSignatureBytes) {
  const Bytes png = EncodePng(FindRecipe("test-pattern")->make().canvas);
  const Bytes packed = PackZipBitmap(png);
  ASSERT_EQ(packed.size(), png.size());
  // Bytes 4 to 7 are the untouched rest of the PNG signature.
  EXPECT_EQ(Bytes(packed.begin(), packed.begin() + 8),
            (Bytes{0xE6, 0x59, 0x5A, 0x49, 0x0D, 0x0A, 0x1A, 0x0A}));
  EXPECT_EQ(Bytes(packed.begin() + 4, packed.end()), Bytes(png.begin() + 4, png.end()));
}

TEST(ZipBitmap, RefusesInputWithoutThePngSignature) {
  const Bytes signature(kPngSignature.begin(), kPngSignature.end());
  Bytes wrong_last_byte = signature;
  wrong_last_byte[7] = 0x0B;
  const struct {
    const char* name;
    Bytes input;
  } cases[] = {
      {"empty", {}},
      {"first seven signature bytes", Bytes(signature.begin(), signature.begin() + 7)},
      {"last signature byte wrong", wrong_last_byte},
      {"already packed", PackZipBitmap(signature)},
      {"JPEG", {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 0x4A, 0x46, 0x49, 0x46}},
  };
  // Seven matching bytes are not enough, and a packed stream no longer starts with the signature,
  // so packing twice is refused.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(PackZipBitmap(c.input), std::invalid_argument);
  }
}

}  // namespace
}  // namespace tessaroxa::picgen
