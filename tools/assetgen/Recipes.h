#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "SoundRecipe.h"
#include "SpriteRecipe.h"

namespace assetgen {

struct RecipeSet {
    std::vector<SpriteRecipe> sprites;  // in recipe order: file name, then entry
    std::vector<SoundRecipe> sounds;
};

// Reads every *.json under <dir>/Sprites and <dir>/Sounds; a sprite file lists "sprites",
// "families" (Families.h) or both. Throws RecipeError whose message starts with the file
// (relative to `dir`) and the entry at fault.
RecipeSet loadRecipes(const std::filesystem::path& dir);

}  // namespace assetgen
