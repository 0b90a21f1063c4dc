/*
 * Tests the recipe table and the pictures other code depends on. Lookup is by exact name, and
 * every recipe draws a picture that encodes as PNG with its hot spot inside. Named recipes must
 * have the sizes, one-bit flags and pixel layouts that the keyboard, splash and designer code rely
 * on. Several checks read pixels at fixed coordinates, so moving a drawn element can fail them
 * even when the size stays the same.
 */
#include "designer/command_images.h"
#include "tools/picgen/recipes.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "resourcelibs/tapgrid/key_layout.h"

#include "tools/picgen/png_encoder.h"

namespace tessaroxa::picgen {
namespace {

TEST(Recipes, FindsRecipesByExactName) {
  ASSERT_NE(FindRecipe("test-pattern"), nullptr);
  EXPECT_EQ(FindRecipe("test-pattern")->name, "test-pattern");
  // A prefix of a name does not match, and neither does the empty string.
  EXPECT_EQ(FindRecipe("test-patter"), nullptr);
  EXPECT_EQ(FindRecipe(""), nullptr);
}

// Guards every line added to the table, not just the first recipe.
TEST(Recipes, EveryRecipeHasAUniqueNameAndDrawsAUsablePicture) {
  std::set<std::string_view> names;
  for (const Recipe& recipe : AllRecipes()) {
    SCOPED_TRACE(recipe.name);
    EXPECT_FALSE(recipe.name.empty());
    // insert reports false in .second when the name is already in the set.
    EXPECT_TRUE(names.insert(recipe.name).second) << "duplicate name";
    const Picture picture = recipe.make();
    EXPECT_NO_THROW(EncodePng(picture.canvas));
    EXPECT_GE(picture.hot_spot.x, 0);
    EXPECT_GE(picture.hot_spot.y, 0);
    EXPECT_LT(picture.hot_spot.x, picture.canvas.width());
    EXPECT_LT(picture.hot_spot.y, picture.canvas.height());
  }
}

TEST(Recipes, TestPatternHasOpaqueTranslucentAndTransparentPixels) {
  const Canvas canvas = FindRecipe("test-pattern")->make().canvas;
  EXPECT_EQ(canvas.width(), 32);
  EXPECT_EQ(canvas.height(), 32);
  EXPECT_EQ(canvas.pixel(0, 0).a, 0);
  EXPECT_EQ(canvas.pixel(2, 2), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(canvas.pixel(20, 20).a, 128);
}

// Throws with the name instead of following a null recipe, so a missing recipe is reported by name
// as a test failure.
Canvas Draw(const std::string& name) {
  const Recipe* recipe = FindRecipe(name);
  if (recipe == nullptr) throw std::runtime_error("no recipe " + name);
  return recipe->make().canvas;
}

TEST(Recipes, FingerprintsAreOneBitAtTheirSetSizeAndAllDiffer) {
  std::vector<std::vector<bool>> seen;
  for (int n = 0; n < 40; ++n) {
    // Names are zero-padded to two digits: 7 gives fingerprint-07, 23 gives fingerprint-23.
    const std::string name = std::string("fingerprint-") + (n < 10 ? "0" : "") + std::to_string(n);
    SCOPED_TRACE(name);
    const Picture picture = FindRecipe(name)->make();
    EXPECT_TRUE(picture.one_bit);
    // Fingerprints 0 to 19 are 320 pixels square; 20 to 39 are 240.
    const int side = n < 20 ? 320 : 240;
    ASSERT_EQ(picture.canvas.width(), side);
    ASSERT_EQ(picture.canvas.height(), side);
    std::vector<bool> bits;
    int black = 0;
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        const Rgba p = picture.canvas.pixel(x, y);
        EXPECT_TRUE(p.r == p.g && p.g == p.b && (p.r == 0 || p.r == 255));
        bits.push_back(p.r == 0);
        black += p.r == 0;
      }
    }
    // Ridges and valleys share the print; a blank or solid picture is a fault.
    EXPECT_GT(black, side * side / 5);
    // For side 320 that means more than 20480 and fewer than 61440 black pixels out of 102400.
    EXPECT_LT(black, side * side * 3 / 5);
    // Each print's bits are compared with every earlier print, so any two equal fingerprints fail.
    for (const auto& other : seen) EXPECT_NE(bits, other);
    seen.push_back(std::move(bits));
  }
}

TEST(Recipes, PicturesHaveTheSizesTheirLibrariesPromise) {
  struct Case {
    const char* name;
    int width;
    int height;
  };
  const Case cases[] = {
      {"help-page-0", 570, 448},
      {"help-page-1", 570, 494},
      {"help-page-2", 570, 426},
      {"help-page-3", 570, 480},
      {"help-page-4", 570, 404},
      {"help-page-5", 570, 442},
      {"help-page-6", 570, 480},
      {"help-page-7", 570, 460},
      {"help-page-8", 570, 460},
      {"help-page-9", 570, 462},
      {"help-page-10", 570, 404},
      {"help-page-11", 570, 384},
      {"help-page-12", 570, 442},
      {"keyboard", 576, 201},
      {"about-picture", 134, 258},
      {"signature-logo", 92, 93},
      {"splash", 340, 208},
      {"printer-picture", 62, 63},
      {"password-picture", 43, 64},
      {"background-left", 173, 400},
      {"background-right", 247, 400},
      {"tray-icon", 16, 16},
      {"engraver-adjustment", 3151, 218},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Canvas canvas = Draw(c.name);
    EXPECT_EQ(canvas.width(), c.width);
    EXPECT_EQ(canvas.height(), c.height);
  }
  EXPECT_TRUE(FindRecipe("engraver-adjustment")->make().one_bit);
}

// The keyboard library paints pressed keys over these rectangles, so each face must
// sit exactly inside its rectangle: face colour at its corners, background just outside.
TEST(Recipes, KeyboardFacesLineUpWithTheKeyTable) {
  const Canvas canvas = Draw("keyboard");
  const Rgba background = canvas.pixel(0, 0);
  for (const tapgrid::KeyRect& key : tapgrid::StandardKeyBounds()) {
    // The trace label packs left and top into one number: left 12 and top 40 give 12040.
    SCOPED_TRACE(key.left * 1000 + key.top);
    // Right and bottom are exclusive. The face covers (left, top) to (right-1, bottom-1), and the
    // column at right and the row at bottom must be background.
    EXPECT_NE(canvas.pixel(key.left, key.top), background);
    EXPECT_NE(canvas.pixel(key.right - 1, key.bottom - 1), background);
    EXPECT_EQ(canvas.pixel(key.right, key.bottom - 1), background);
    EXPECT_EQ(canvas.pixel(key.left + 1, key.bottom), background);
  }
}

// The part that cuts the product-name banner out of the splash takes (59, 118), 218 x 42.
TEST(Recipes, SplashBannerHoldsTheProductNameInsideItsArea) {
  const Canvas canvas = Draw("splash");
  const Rgba banner = canvas.pixel(59, 118);
  int letters = 0;
  // Covers x 59 to 276 and y 118 to 159, the 218 x 42 area. More than 200 pixels differing from
  // the banner colour counts as lettering.
  for (int y = 118; y < 160; ++y) {
    for (int x = 59; x < 277; ++x) letters += canvas.pixel(x, y) != banner;
  }
  EXPECT_GT(letters, 200);
  // The area's last pixel must still be banner colour and the pixel diagonally before its origin
  // must not, which pins both corners.
  EXPECT_EQ(canvas.pixel(276, 159), banner);
  EXPECT_NE(canvas.pixel(58, 117), banner);
}

}  // namespace
}  // namespace tessaroxa::picgen


namespace tessaroxa::picgen {
namespace {

// Every cell of the designer's strips is drawn: a command, tool or template without a
// picture would leave its cell all transparent colour.
TEST(Recipes, DesignerStripsDrawEveryCell) {
  struct Strip {
    const char* name;
    int cells;
  };
  const Strip strips[] = {
      {"designer-commands", static_cast<int>(designer::kCommandPictures.size())},
      {"designer-templates", designer::kTemplateCount},
      {"designer-tools", designer::kToolCount}};
  // Same value as pen::kKey, the strips' transparent colour.
  const Rgba key{255, 0, 255, 255};
  for (const Strip& strip : strips) {
    const Picture picture = FindRecipe(strip.name)->make();
    // A strip is one row of square cells, each kPictureSide on a side.
    ASSERT_EQ(picture.canvas.width(), strip.cells * designer::kPictureSide) << strip.name;
    ASSERT_EQ(picture.canvas.height(), designer::kPictureSide) << strip.name;
    for (int cell = 0; cell < strip.cells; ++cell) {
      int drawn = 0;
      for (int y = 0; y < designer::kPictureSide; ++y)
        for (int x = 0; x < designer::kPictureSide; ++x)
          drawn += picture.canvas.pixel(cell * designer::kPictureSide + x, y) != key;
      // More than 8 non-key pixels counts as a drawn cell.
      EXPECT_GT(drawn, 8) << strip.name << " cell " << cell;
    }
  }
  const Picture toggle = FindRecipe("designer-template-switch")->make();
  EXPECT_EQ(toggle.canvas.width(), designer::kSwitchPictureWidth);
}

}  // namespace
}  // namespace tessaroxa::picgen
