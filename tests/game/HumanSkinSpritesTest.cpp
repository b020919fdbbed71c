#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/resources/Instantiate.h"
#include "game/frame/HelperFuction.h"
#include "tests/game/TemplateWorld.h"

using engine::GameObject;
using engine::Instantiate;
using engine::Sprite;
using engine::SpriteRenderer;
using engine::Sprites;
using engine::Vec2;

namespace {

// Each limb of the human and the skin sprite it wears.
const std::map<std::string, std::string> kLimbSprite = {
    {"", "Head"},         {"Up_Body", "UpBody"},  {"Mid_Body", "MidBody"}, {"Low_Body", "LowBody"},
    {"Up_Leg1", "UpLeg"}, {"Mid_leg1", "LowLeg"}, {"Foot1", "Foot"},       {"Up_Arm1", "Arm"},
    {"Low_Arm1", "Hand"}};

const char* const kSkins[] = {"EBot/Skin01",   "EBot/Skin02",   "EBot/Skin03",   "EBot/Skin04",
                              "People/Skin01", "People/Skin02", "People/Skin03", "People/Skin04",
                              "People/Skin05", "People/Skin06"};

using HumanSkinSpritesTest = TemplateWorld;

}  // namespace

// The human stretches every skin sprite over its limb: a sprite of another shape would be
// squashed, and one that is missing would leave the limb bare for that skin.
TEST_F(HumanSkinSpritesTest, EverySkinHasASpriteOfEachLimbsDrawnSize) {
    GameObject* shelf = GameObject::Create("shelf");
    shelf->SetActive(false);
    GameObject* human = Instantiate("Human/Human", shelf);
    ASSERT_NE(human, nullptr);
    for (const auto& [limb, part] : kLimbSprite) {
        SCOPED_TRACE(part);
        GameObject* body =
            limb.empty() ? human : HelperFuction::FindFirstChildWithName(human, limb);
        ASSERT_NE(body, nullptr);
        auto* look = HelperFuction::FindFirstChildWithName(body, "mainSprite")
                         ->GetComponent<SpriteRenderer>();
        ASSERT_NE(look, nullptr);
        Vec2 drawn = look->size();
        for (const char* skin : kSkins) {
            const Sprite* sprite = Sprites::Get(std::string("Texture/Human/") + skin + "/" + part);
            ASSERT_NE(sprite, nullptr) << skin;
            EXPECT_NEAR(sprite->size().x, drawn.x, 0.011f) << skin;
            EXPECT_NEAR(sprite->size().y, drawn.y, 0.011f) << skin;
        }
    }
}

// A folder lists its sprites in one order for every skin, so that skin k is the k-th of
// each list whichever way the lists are read.
TEST_F(HumanSkinSpritesTest, EverySkinFolderListsTheNinePartsInTheSameOrder) {
    std::vector<std::string> first;
    for (const char* skin : kSkins) {
        std::vector<std::string> names;
        for (const Sprite* s : Sprites::All(std::string("Texture/Human/") + skin))
            names.push_back(s->name());
        EXPECT_EQ(names.size(), 9u) << skin;
        if (first.empty()) first = names;
        EXPECT_EQ(names, first) << skin;
    }
}
