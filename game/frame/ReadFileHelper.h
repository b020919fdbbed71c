#pragma once

#include <vector>

namespace engine {
class Sprite;
}

// The sprite sheets in which blocks and the editor find sprites by name. The sprite library
// loads each sheet on first use and keeps it for the process; these read it from there, so
// they stay right when a test switches asset roots.
class ReadFileHelper {
public:
    using SpriteList = std::vector<const engine::Sprite*>;

    static SpriteList ReadBuildingTexture();
    static SpriteList ReadDecoratedTexture();
    // The three trucks' sheets, in that order.
    static SpriteList ReadCracksTextureCollection();
};
