/*
 * Loads sprite lists on first request and keeps them in one static object. An empty optional means
 * not loaded yet, so a folder without sprites is still read just once.
 */
#include "game/frame/ReadFileHelper.h"

#include <optional>

#include "engine/render/Sprites.h"

namespace {

struct Caches {
    std::optional<ReadFileHelper::SpriteList> buildingTexture;
    std::optional<ReadFileHelper::SpriteList> decoratedTexture;
    std::optional<ReadFileHelper::SpriteList> cracksTextureCollection;
};

Caches& Get() {
    static Caches caches;
    return caches;
}

}  // namespace

const ReadFileHelper::SpriteList& ReadFileHelper::ReadBuildingTexture() {
    auto& cache = Get().buildingTexture;
    if (!cache) cache = engine::Sprites::All("Texture/Building");
    return *cache;
}

const ReadFileHelper::SpriteList& ReadFileHelper::ReadDecoratedTexture() {
    auto& cache = Get().decoratedTexture;
    if (!cache) cache = engine::Sprites::All("Texture/decorated");
    return *cache;
}

ReadFileHelper::SpriteList ReadFileHelper::ReadCracksTextureCollection() {
    auto& cache = Get().cracksTextureCollection;
    if (!cache) {
        // The list must exist before the folders' sprites can be appended to it.
        cache.emplace();
        for (const char* folder : {"SingleResource/GreenTruck", "SingleResource/PurpleTruck",
                                   "SingleResource/TurquoiseTruck"}) {
            SpriteList sheet = engine::Sprites::All(folder);
            cache->insert(cache->end(), sheet.begin(), sheet.end());
        }
    }
    return *cache;
}

void ReadFileHelper::ClearCaches() {
    // Replaces all three caches at once. References returned earlier by ReadBuildingTexture and
    // ReadDecoratedTexture end here, so callers must read again; copies of the cracks list stay
    // valid.
    Get() = {};
}
