#pragma once

#include <span>
#include <string_view>

#include "tools/picgen/picture.h"

namespace tessaroxa::picgen {

using RecipeFunction = Picture (*)();

// A named way to draw one picture. The names are what the build passes to pictool.
struct Recipe {
  std::string_view name;
  RecipeFunction make;
};

// Every registered recipe, in the order of recipes/recipe_table.inc.
std::span<const Recipe> AllRecipes();

// nullptr when no recipe has that name.
const Recipe* FindRecipe(std::string_view name);

}  // namespace tessaroxa::picgen
