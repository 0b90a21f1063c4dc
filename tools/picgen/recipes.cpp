#include "tools/picgen/recipes.h"

#include <algorithm>
#include <array>

namespace tessaroxa::picgen {

// Each recipe function lives in its own file under recipes/; the table names it
// once, and both the declarations and the registry are expanded from that line.
#define TESSAROXA_RECIPE(name, function) Picture function();
#include "tools/picgen/recipes/recipe_table.inc"
#undef TESSAROXA_RECIPE

namespace {

constexpr std::array kRecipes = {
#define TESSAROXA_RECIPE(name, function) Recipe{name, &function},
#include "tools/picgen/recipes/recipe_table.inc"
#undef TESSAROXA_RECIPE
};

}  // namespace

std::span<const Recipe> AllRecipes() { return kRecipes; }

const Recipe* FindRecipe(std::string_view name) {
  const auto found = std::find_if(kRecipes.begin(), kRecipes.end(),
                                  [name](const Recipe& recipe) { return recipe.name == name; });
  return found == kRecipes.end() ? nullptr : &*found;
}

}  // namespace tessaroxa::picgen
