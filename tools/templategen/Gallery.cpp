/*
 * Arranges the blocks in centred rows and turns them into a scene tree. LayOut breaks the list
 * into rows and measures them; GalleryScene then walks down the rows, placing a ground strip and
 * the blocks standing on it, and sizes the camera from the final depth. The rows hold pointers to
 * the caller's values, so that list must stay unchanged until the scene is built.
 */
#include "Gallery.h"

#include <algorithm>

namespace templategen {

namespace {

constexpr float kRowWidth = 64;
constexpr float kGap = 0.6f;         // between neighbours on a row
constexpr float kRowSpacing = 1.6f;  // above the tallest block of the row below
constexpr float kGroundDepth = 0.5f;
constexpr float kAspect = 1820.0f / 1080.0f;

struct GalleryRow {
    std::vector<const BlockValues*> blocks;
    float width = 0, height = 0;
};

// Fills a row until the next block and its gap would pass kRowWidth. Three blocks 30 wide measure
// 30, then 60.6, then 91.2, so the third opens a new row at 30 with no gap. A block wider than the
// limit gets a row to itself, since an empty row takes whatever comes first.
std::vector<GalleryRow> LayOut(const std::vector<BlockValues>& blocks) {
    std::vector<GalleryRow> rows(1);
    for (const BlockValues& b : blocks) {
        float needed = rows.back().blocks.empty() ? b.size.x : b.size.x + kGap;
        if (rows.back().width + needed > kRowWidth && !rows.back().blocks.empty()) {
            rows.emplace_back();
            needed = b.size.x;
        }
        GalleryRow& row = rows.back();
        row.blocks.push_back(&b);
        row.width += needed;
        row.height = std::max(row.height, b.size.y);
    }
    return rows;
}

// `y` is the strip's top surface, where the blocks stand, so its centre lies half a depth lower.
Json Ground(int index, float y) {
    float width = kRowWidth + 2;
    return {{"name", "ground" + std::to_string(index + 1)},
            {"tag", "ground"},
            {"layer", "ground"},
            {"position", Json::array({0, Round(y - kGroundDepth / 2)})},
            {"components",
             Json::array({{{"type", "Rigidbody2D"}, {"bodyType", "static"}},
                          {{"type", "BoxCollider2D"}, {"size", Json::array({width, kGroundDepth})}},
                          {{"type", "SpriteRenderer"},
                           {"sprite", "Texture/Samples/Concrete"},
                           {"drawMode", "tiled"},
                           {"size", Json::array({width, kGroundDepth})},
                           {"sortingLayer", "Background"}}})}};
}

// A faint box behind the block, its size: it shows how the collider fits the picture, and
// stands in for kinds that have no picture yet.
Json Bounds(const BlockValues& b) {
    return {{"name", "galleryBounds"},
            {"components", Json::array({{{"type", "SpriteRenderer"},
                                         {"sprite", "Texture/Samples/Steel"},
                                         {"drawMode", "tiled"},
                                         {"size", Json::array({b.size.x, b.size.y})},
                                         {"color", "#1a2a3a40"},
                                         {"sortingLayer", "Background"},
                                         {"sortingOrder", 1}}})}};
}

}  // namespace

Json GalleryScene(const std::vector<BlockValues>& blocks) {
    std::vector<GalleryRow> rows = LayOut(blocks);
    Json placed = Json::array();
    float groundY = 0;  // rows read top to bottom, the first row's tops at 0
    for (size_t i = 0; i < rows.size(); ++i) {
        const GalleryRow& row = rows[i];
        // With rows 3 and 2 high, the first ground is at -3 and the second at -3 - (2 + 1.6 + 0.5)
        // = -7.1. The depth term clears the strip above.
        groundY -= row.height + (i ? kRowSpacing + kGroundDepth : 0);
        placed.push_back(Ground(int(i), groundY));
        float x = -row.width / 2;
        for (const BlockValues* b : row.blocks) {
            // A hair above the ground, off the skin of its collider.
            Json at =
                Json::array({Round(x + b->size.x / 2), Round(groundY + b->size.y / 2 + 0.01)});
            Json block = {{"name", b->kind}, {"base", "Blocks/" + b->kind}, {"position", at}};
            if (!b->vehicle) block["children"] = Json::array({Bounds(*b)});
            placed.push_back(block);
            x += b->size.x + kGap;
        }
    }
    float bottom = groundY - kGroundDepth, margin = 1.5f;
    // Half the view's height: the larger of half the depth and half a full row's width over the
    // aspect (32 / 1.685, about 19), plus the margin.
    float size = std::max(-bottom / 2, (kRowWidth / 2) / kAspect) + margin;
    Json camera = {
        {"type", "Camera"}, {"orthographicSize", Round(size)}, {"backgroundColor", "#8fb8dcff"}};
    Json roots = Json::array();
    roots.push_back({{"name", "Main Camera"},
                     {"tag", "MainCamera"},
                     {"position", Json::array({0, Round(bottom / 2), -10})},
                     {"components", Json::array({camera})}});
    for (Json& object : placed) roots.push_back(std::move(object));
    return {{"roots", roots}};
}

}  // namespace templategen
