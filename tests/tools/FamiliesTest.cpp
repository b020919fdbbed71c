/*
 * Tests how a family, a JSON table of parts and members, becomes one sprite recipe for each
 * pairing of member and part. Most tests start from one shared fixture: it is expanded, and the
 * resulting JSON is then checked directly or parsed and rendered to look at pixels. The rejection
 * tests patch one member and read the error text. The last test goes through real files in a
 * temporary folder, because loading adds a path check after expansion.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "Families.h"
#include "Params.h"
#include "Recipes.h"
#include "SpriteRecipe.h"

namespace fs = std::filesystem;
using namespace assetgen;
using nlohmann::json;

namespace {

// Two parts and two members give four sprites. The marks list is empty for A and holds two circles
// for B, so one fixture covers both a splice of nothing and a splice of several items.
const json kTwoPartFamily = json::parse(R"([{
  "folder": "People",
  "parts": [
    {"name": "Head", "size": [4, 6], "layers": [{"type": "fill", "color": "$skin"}]},
    {"name": "Arm", "size": [2, 5], "layers": [{"type": "shapes", "items": [
      {"shape": "rect", "rect": [0, 0, 2, 5], "fill": "$skin"}, "...$marks"]}]}
  ],
  "members": [
    {"name": "A", "vars": {"skin": "#ff0000", "marks": []}},
    {"name": "B", "vars": {"skin": "#00ff00", "marks": [
      {"shape": "circle", "center": [1, 1], "radius": 1, "fill": "#000"},
      {"shape": "circle", "center": [1, 4], "radius": 1, "fill": "#000"}]}}
  ]}])");

}  // namespace

TEST(Families, EveryMemberGetsEveryPartInPartOrderWithItsOwnValues) {
    json sprites = expandFamilies(kTwoPartFamily, "t.json");
    ASSERT_EQ(sprites.size(), 4u);
    std::vector<std::string> paths;
    for (const json& s : sprites) paths.push_back(s["path"]);
    EXPECT_EQ(paths, (std::vector<std::string>{"People/A/Head", "People/A/Arm", "People/B/Head",
                                               "People/B/Arm"}));
    // Members are the outer loop: indices 0 and 1 are A's Head and Arm, 2 and 3 are B's.
    EXPECT_EQ(sprites[0]["layers"][0]["color"], "#ff0000");
    EXPECT_EQ(sprites[2]["layers"][0]["color"], "#00ff00");
    EXPECT_EQ(sprites[2]["size"], sprites[0]["size"]);
    // The part's name has already gone into the path and must not remain as a key of the sprite.
    EXPECT_FALSE(sprites[0].contains("name"));
    // Spliced lists add their elements in place; an empty one adds nothing.
    EXPECT_EQ(sprites[1]["layers"][0]["items"].size(), 1u);
    // One rect from the part plus B's two circles makes three, so index 2 is the second circle.
    ASSERT_EQ(sprites[3]["layers"][0]["items"].size(), 3u);
    EXPECT_EQ(sprites[3]["layers"][0]["items"][2]["center"], json::parse("[1, 4]"));
}

TEST(Families, ExpandedSpritesRenderWithTheMembersColours) {
    json sprites = expandFamilies(kTwoPartFamily, "t.json");
    std::map<std::string, const SpriteRecipe*> none;
    SpriteRecipe a = parseSprite(Params(sprites[0], "a"), none);
    SpriteRecipe b = parseSprite(Params(sprites[2], "b"), none);
    Image ia = renderSprite(a), ib = renderSprite(b);
    // The fill covers the whole 4 by 6 head, so a pixel near the middle shows the member's skin
    // colour.
    EXPECT_FLOAT_EQ(ia.at(2, 3).r, 1);
    EXPECT_FLOAT_EQ(ib.at(2, 3).g, 1);
    EXPECT_FLOAT_EQ(ib.at(2, 3).r, 0);
}

// A family drawn facing one way is turned to face the other by one switch.
TEST(Families, MirroredFamilyTurnsEverySpriteLeftToRight) {
    json families = kTwoPartFamily;
    // A full fill looks the same when mirrored, so the head becomes a bar one pixel wide on the
    // left of its four columns.
    families[0]["parts"][0]["layers"] = json::parse(R"([{"type": "shapes", "items": [
        {"shape": "rect", "rect": [0, 0, 1, 6], "fill": "$skin"}]}])");
    json plain = expandFamilies(families, "t.json");
    families[0]["mirror"] = true;
    json mirrored = expandFamilies(families, "t.json");
    std::map<std::string, const SpriteRecipe*> none;
    Image a = renderSprite(parseSprite(Params(plain[0], "a"), none));
    Image b = renderSprite(parseSprite(Params(mirrored[0], "b"), none));
    ASSERT_EQ(a.width(), b.width());
    for (int x = 0; x < a.width(); ++x)
        for (int y = 0; y < a.height(); ++y)
            EXPECT_FLOAT_EQ(a.at(x, y).a, b.at(a.width() - 1 - x, y).a) << x << ", " << y;
    // The loop above would also pass for two blank or symmetric images; these two lines prove that
    // the bar starts on the left and leaves it.
    EXPECT_GT(a.at(0, 3).a, 0.5f);
    EXPECT_LT(b.at(0, 3).a, 0.5f);
}

struct BadFamily {
    const char* name;
    const char* change;  // a JSON merge patch on the first member
    const char* mentions;
};

class BadFamilyTest : public ::testing::TestWithParam<BadFamily> {};

TEST_P(BadFamilyTest, IsRejectedNamingTheMember) {
    json families = kTwoPartFamily;
    // In a merge patch null removes a key and other keys stay. So the first case loses skin, while
    // the misspelt skni is added beside a valid skin and is the only thing wrong.
    families[0]["members"][1].merge_patch(json::parse(GetParam().change));
    try {
        expandFamilies(families, "t.json");
        FAIL() << "accepted";
    } catch (const RecipeError& e) {
        std::string message = e.what();
        // Messages count from one: index 0 is family 1 and index 1 is member 2.
        EXPECT_NE(message.find("t.json: family 1: member 2 \"B\""), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().mentions), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Families, BadFamilyTest,
    ::testing::Values(
        BadFamily{"MissingValue", R"({"vars": {"skin": null}})", "no value for \"$skin\""},
        BadFamily{"UnusedValue", R"({"vars": {"skni": "#fff"}})", "\"skni\" is used by no part"},
        BadFamily{"SpliceOfAColour", R"({"vars": {"marks": "#fff"}})", "\"marks\" must be a list"}),
    [](const ::testing::TestParamInfo<BadFamily>& info) { return std::string(info.param.name); });

TEST(Families, FileWithOnlyFamiliesLoadsAndAPartPathIsCheckedLikeAnyOther) {
    // The process id keeps test runs at the same time out of each other's folder.
    fs::path root =
        fs::temp_directory_path() / ("assetgen_families_test_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Sprites");
    // The unnamed stream closes at the end of this statement, so the text is on disk before
    // loadRecipes reads it.
    std::ofstream(root / "Sprites" / "p.json") << json{{"families", kTwoPartFamily}}.dump();
    RecipeSet set = loadRecipes(root);
    EXPECT_EQ(set.sprites.size(), 4u);

    json bad = kTwoPartFamily;
    bad[0]["folder"] = "../Outside";
    // Opening the same file again replaces its content, so the second load sees only the bad
    // folder.
    std::ofstream(root / "Sprites" / "p.json") << json{{"families", bad}}.dump();
    EXPECT_THROW(loadRecipes(root), RecipeError);
    fs::remove_all(root);
}
