#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Params.h"

namespace assetgen {

// One sprite of a folder as the game loads it: 8-bit RGBA rows, top row first.
struct AtlasSprite {
    std::string name;
    int width = 0, height = 0;
    const std::vector<uint8_t>* rgba = nullptr;
    Vec2 pivot{0.5f, 0.5f};
    std::array<int, 4> border{0, 0, 0, 0};
};

// Packs a folder's sprites onto atlas pages and writes them beside the folder's
// _index.json, which lists the sprites in the given order with their page and rectangle.
// The game reads the pages straight into textures: a page file is the header "BVATLAS1",
// width and height as little-endian 32-bit numbers, then width x height RGBA pixels.
// A halved folder keeps its rectangles and page sizes but stores every page at half its
// width and height, each pixel the mean of the four it covers; the index gives that size as
// the page's "stored".
void writeAtlas(const std::filesystem::path& folder, const std::vector<AtlasSprite>& sprites,
                bool halved = false);

// Packs every PNG directly in `folder` (sorted by name, centre pivots), for pictures the
// game renders itself after the build.
void packPngFolder(const std::filesystem::path& folder);

}  // namespace assetgen
