// Skin tables: one list per body type, filled from every skin folder, and one skin per human.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "tests/game/HumanTestKit.h"

namespace human_test {
namespace {

constexpr const char* kParts[] = {"Head",   "UpBody", "MidBody", "LowBody", "UpLeg",
                                  "LowLeg", "Foot",   "Arm",     "Hand"};

class HumanSkinTest : public HumanTest {
protected:
    HumanSkinTest() {
        // The game's human template, with skins of our own: two robots and one person.
        ScratchRoot();
        Skin("Texture/Human/EBot/BotA");
        Skin("Texture/Human/EBot/BotB");
        Skin("Texture/Human/People/Skin01");
        Png("Texture/Human/People/Skin01/Hat");  // not a body part
        HumanControl::ClearSkin();
    }
    ~HumanSkinTest() override { HumanControl::ClearSkin(); }

    void Skin(const std::string& folder) {
        for (const char* part : kParts) Png(folder + "/" + part);
    }
    void Png(const std::string& path) {
        std::filesystem::path file = scratch_->path() / ("assets/" + path + ".png");
        std::filesystem::create_directories(file.parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, 0xFF808080u);
        IMG_SavePNG(s, file.c_str());
        SDL_FreeSurface(s);
    }
};

TEST_F(HumanSkinTest, EveryBodyTypeGetsOneSpritePerSkinInFolderOrder) {
    HumanControl::InitSkin();
    ASSERT_TRUE(HumanControl::skinLoaded());
    const auto& skin = HumanControl::skin();
    ASSERT_EQ(skin.size(), EnumCount<::BodyType>());
    for (const auto& [type, list] : skin) {
        ASSERT_EQ(list.size(), 3u) << EnumName(type);
        EXPECT_NE(list[0].find("EBot/BotA/"), std::string::npos);
        EXPECT_NE(list[2].find("People/Skin01/"), std::string::npos);
    }
    EXPECT_EQ(skin.at(::BodyType::midLeg)[1], "Texture/Human/EBot/BotB/LowLeg");
    EXPECT_EQ(skin.at(::BodyType::lowArm)[0], "Texture/Human/EBot/BotA/Hand");

    // Once per process: a second call leaves the tables alone.
    Skin("Texture/Human/People/Skin02");
    HumanControl::InitSkin();
    EXPECT_EQ(skin.at(::BodyType::head).size(), 3u);

    // Until the sprite library they came from is reset, as a test does when it switches the
    // asset root: then the next call reads them again.
    engine::Sprites::Reset();
    EXPECT_FALSE(HumanControl::skinLoaded());
    HumanControl::InitSkin();
    EXPECT_EQ(skin.at(::BodyType::head).size(), 4u);
}

TEST_F(HumanSkinTest, AHumanWearsOneWholeSkin) {
    HumanControl::InitSkin();
    for (int i = 0; i < 6; ++i) {
        HumanControl* h = Spawn({4.0f * i, 10});
        ASSERT_NE(h, nullptr);
        h->RandomSkill();
        auto spriteOf = [](GameObject* limb) {
            auto* r = HelperFuction::FindFirstChildWithName(limb, "mainSprite")
                          ->GetComponent<engine::SpriteRenderer>();
            return r->sprite() ? r->sprite()->path() : std::string();
        };
        const std::string head = spriteOf(h->gameObject());
        ASSERT_FALSE(head.empty());
        const std::string folder = head.substr(0, head.rfind('/') + 1);
        for (auto [limb, sprite] : {std::pair{"Up_Body", "UpBody"},
                                    {"Mid_leg2", "LowLeg"},
                                    {"Foot1", "Foot"},
                                    {"Low_Arm2", "Hand"},
                                    {"Up_Arm1", "Arm"}})
            EXPECT_EQ(spriteOf(Limb(h, limb)), folder + sprite) << limb;
    }
}

}  // namespace
}  // namespace human_test
