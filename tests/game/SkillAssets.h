#pragma once

#include <cstdlib>
#include <string>

#include "engine/render/Sprites.h"
#include "engine/resources/AssetRoot.h"

namespace skill_test {

// The game's built assets (the build tree's under ctest) while it lives.
class UseGameAssets {
public:
    UseGameAssets() : previous_(engine::AssetRoot::Get()) {
        const char* dir = std::getenv("BORVALE_ASSETS");
        engine::AssetRoot::Set(dir ? dir : BORVALE_TEST_ASSET_DIR);
        engine::Sprites::Reset();
    }
    ~UseGameAssets() {
        engine::Sprites::Reset();
        engine::AssetRoot::Set(previous_);
    }
    UseGameAssets(const UseGameAssets&) = delete;
    UseGameAssets& operator=(const UseGameAssets&) = delete;

private:
    std::string previous_;
};

}  // namespace skill_test
