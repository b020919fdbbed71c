// A map file as the game reads it, built into blocks and stepped once: whatever the text holds,
// the load logs and skips what it cannot use and the physics survives.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/AssetRoot.h"
#include "game/maps/JointWiring.h"
#include "game/maps/MapBlockBuilder.h"
#include "game/maps/SaveData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The built assets hold the block templates the catalogue names.
    const char* assets = std::getenv("BORVALE_ASSETS");
    if (!assets) std::abort();
    engine::AssetRoot::Set(assets);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Engine engine;
    engine::GameObject* container = engine::GameObject::Create("LoadFromFile");
    container->SetActive(false);
    if (auto map = SaveData::Parse(text, "fuzz")) {
        auto blocks =
            MapBlockBuilder::Build(*map, container, "fuzz", MapBlockBuilder::Bodies::AsTemplate);
        JointWiring::Wire(blocks, nullptr, "fuzz");
    }
    container->SetActive(true);
    engine.Frame(0.02f);
    return 0;
}
