#include "tools/picgen/recipes.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "tools/picgen/png_encoder.h"

namespace tessaroxa::picgen {
namespace {

TEST(Recipes, FindsRecipesByExactName) {
  ASSERT_NE(FindRecipe("test-pattern"), nullptr);
  EXPECT_EQ(FindRecipe("test-pattern")->name, "test-pattern");
  EXPECT_EQ(FindRecipe("test-patter"), nullptr);
  EXPECT_EQ(FindRecipe(""), nullptr);
}

// Guards every line added to the table, not just the first recipe.
TEST(Recipes, EveryRecipeHasAUniqueNameAndDrawsAUsablePicture) {
  std::set<std::string_view> names;
  for (const Recipe& recipe : AllRecipes()) {
    SCOPED_TRACE(recipe.name);
    EXPECT_FALSE(recipe.name.empty());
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

}  // namespace
}  // namespace tessaroxa::picgen
