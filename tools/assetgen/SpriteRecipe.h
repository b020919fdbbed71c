#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Image.h"
#include "Layer.h"

namespace assetgen {

// Sprites are drawn at this many pixels per world unit.
constexpr float kPixelsPerUnit = 100.0f;

struct LayerSlot {
    LayerPtr layer;
    uint64_t seed = 0;
    BlendMode blend = BlendMode::Normal;
    float opacity = 1;
    bool clip = false;
    std::optional<std::array<int, 4>> rect;  // x, y, width, height within the sprite
};

struct SpriteRecipe {
    std::string path;  // resource path, e.g. "Texture/Samples/Brick"
    int width = 0, height = 0;
    Vec2 pivot{0.5f, 0.5f};                 // normalised, origin bottom-left
    std::array<int, 4> border{0, 0, 0, 0};  // left, bottom, right, top, in pixels
    std::vector<LayerSlot> layers;
    bool mirror = false;  // drawn, then turned left to right
};

// Reads one entry of a sprite recipe file. `earlier` holds the sprites defined before
// it, which a "base" may name.
SpriteRecipe parseSprite(const Params& entry,
                         const std::map<std::string, const SpriteRecipe*>& earlier);

Image renderSprite(const SpriteRecipe& recipe);

}  // namespace assetgen
