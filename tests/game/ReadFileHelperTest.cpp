#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Sprites.h"
#include "engine/resources/AssetRoot.h"
#include "game/frame/ReadFileHelper.h"
#include "tests/engine/data/ScratchDir.h"
#include "tests/game/WorldTestKit.h"

namespace {

std::vector<std::string> Names(const ReadFileHelper::SpriteList& sprites) {
    std::vector<std::string> names;
    for (const engine::Sprite* s : sprites) names.push_back(s->name());
    return names;
}

TEST(ReadFileHelperTest, CrackSheetsFollowTheTrucksInOrder) {
    world_test::WorldAssets::Use();
    EXPECT_EQ(Names(ReadFileHelper::ReadCracksTextureCollection()),
              (std::vector<std::string>{"GreenTruckBody", "PurpleTruckBody",
                                        "crackedTurquoiseContainer"}));
}

TEST(ReadFileHelperTest, SheetsFollowTheSpriteLibraryAcrossAssetRoots) {
    world_test::WorldAssets::Use();
    ASSERT_FALSE(ReadFileHelper::ReadBuildingTexture().empty());

    ScratchDir other;
    std::filesystem::create_directories(other.path() / "Texture/Building");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    IMG_SavePNG(s, (other.path() / "Texture/Building/OnlyOne.png").c_str());
    SDL_FreeSurface(s);
    engine::AssetRoot::Set(other.path().string());
    engine::Sprites::Reset();
    EXPECT_EQ(Names(ReadFileHelper::ReadBuildingTexture()), std::vector<std::string>{"OnlyOne"});

    engine::Sprites::Reset();
    world_test::WorldAssets::Use();
}

}  // namespace
