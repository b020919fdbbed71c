#pragma once

#include <vector>

namespace engine {
class Sprite;
}

// The sprite sheets in which blocks and the editor find sprites by name, each loaded on first
// use and kept for the process.
class ReadFileHelper {
public:
    using SpriteList = std::vector<const engine::Sprite*>;

    static const SpriteList& ReadBuildingTexture();
    static const SpriteList& ReadDecoratedTexture();
    // The three trucks' sheets, in that order; a fresh copy on every call.
    static SpriteList ReadCracksTextureCollection();

    // Forgets the caches, for tests that switch the asset root.
    static void ClearCaches();
};
