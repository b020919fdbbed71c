#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Recipes.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

const std::vector<std::string> kParts = {"Head",   "UpBody", "MidBody", "LowBody", "UpLeg",
                                         "LowLeg", "Foot",   "Arm",     "Hand"};

struct Skin {
    std::vector<std::string> parts;  // in recipe order
    std::map<std::string, std::pair<int, int>> sizes;
};

// Skins by "<family>/<skin>" folder, from the shipped recipes.
std::map<std::string, Skin> ShippedSkins() {
    RecipeSet set = loadRecipes(fs::path(__FILE__).parent_path() / "../../assets/Recipes");
    const std::string prefix = "Texture/Human/";
    std::map<std::string, Skin> skins;
    for (const SpriteRecipe& s : set.sprites) {
        if (!s.path.starts_with(prefix)) continue;
        size_t slash = s.path.rfind('/');
        std::string folder = s.path.substr(prefix.size(), slash - prefix.size());
        std::string part = s.path.substr(slash + 1);
        skins[folder].parts.push_back(part);
        skins[folder].sizes[part] = {s.width, s.height};
    }
    return skins;
}

}  // namespace

// Skin k takes the k-th sprite of every body list, so a skin missing a part, or one of
// another size, would dress a person in two outfits or at two scales.
TEST(ShippedHumanSkins, FourRobotsAndSixPeopleEachWithEveryPartAtOneSize) {
    std::map<std::string, Skin> skins = ShippedSkins();
    std::map<std::string, int> perFamily;
    for (const auto& [folder, skin] : skins) perFamily[folder.substr(0, folder.find('/'))]++;
    EXPECT_EQ(perFamily, (std::map<std::string, int>{{"EBot", 4}, {"People", 6}}));

    ASSERT_FALSE(skins.empty());
    const Skin& first = skins.begin()->second;
    for (const auto& [folder, skin] : skins) {
        SCOPED_TRACE(folder);
        EXPECT_EQ(folder.find('/'), folder.rfind('/')) << "one folder per skin, one level deep";
        EXPECT_EQ(std::set<std::string>(skin.parts.begin(), skin.parts.end()),
                  std::set<std::string>(kParts.begin(), kParts.end()));
        EXPECT_EQ(skin.parts.size(), kParts.size());
        EXPECT_EQ(skin.sizes, first.sizes);
    }
}

// The template stretches each sprite over its limb, so a sprite of another shape would
// look squashed: stacked head to foot at 100 pixels a unit they make a person of about
// two and a half units.
TEST(ShippedHumanSkins, LimbsStackToAPersonOfAboutTwoAndAHalfUnits) {
    const std::map<std::string, Skin> skins = ShippedSkins();
    const Skin& skin = skins.begin()->second;
    int height = 0;
    for (const char* part : {"Head", "UpBody", "MidBody", "LowBody", "UpLeg", "LowLeg", "Foot"})
        height += skin.sizes.at(part).second;
    EXPECT_GE(height, 240);
    EXPECT_LE(height, 290);
}
