/*
 * Renders each shipped recipe marked as a loop and checks that the jump from its last sample back
 * to its first is no bigger than the steps inside the sound.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "Recipes.h"
#include "SoundRecipe.h"

using namespace assetgen;

namespace {

// Played back to back, a loop must not click where its end meets its start.
TEST(ShippedSounds, EveryLoopEndRunsStraightIntoItsStart) {
    RecipeSet set =
        loadRecipes(std::filesystem::path(__FILE__).parent_path() / "../../assets/Recipes");
    int loops = 0;
    for (const SoundRecipe& recipe : set.sounds) {
        if (!recipe.loop) continue;
        SCOPED_TRACE(recipe.path);
        ++loops;
        std::vector<float> s = renderSound(recipe);
        std::vector<float> steps;
        for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
        std::sort(steps.begin(), steps.end());
        // The 99th percentile rather than the maximum, so that a few sharp attacks can't excuse a
        // click at the seam: of 1000 sorted steps this takes index 990.
        float typical = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::fabs(s.back() - s.front()), typical + 1e-4f);
    }
    EXPECT_GT(loops, 0) << "the C4 ticking loops";
}

}  // namespace
