#pragma once

#include <SDL2/SDL_render.h>

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

enum class BlendMode { Alpha, Additive };

// What the camera sees, mapped onto a target in SDL pixels (origin top-left, y down).
struct View {
    Vec2 center;
    float halfWidth = 1, halfHeight = 1;
    float pixelX = 0, pixelY = 0, pixelWidth = 1, pixelHeight = 1;

    SDL_FPoint ToPixels(Vec2 world) const {
        return {pixelX + (world.x - center.x + halfWidth) * pixelWidth / (2 * halfWidth),
                pixelY + (center.y + halfHeight - world.y) * pixelHeight / (2 * halfHeight)};
    }
    // True when the world box [lo, hi] can show in the view.
    bool Overlaps(Vec2 lo, Vec2 hi) const {
        return hi.x >= center.x - halfWidth && lo.x <= center.x + halfWidth &&
               hi.y >= center.y - halfHeight && lo.y <= center.y + halfHeight;
    }
};

// Draw order: sorting layer, order in layer, farther (larger) z first, then creation order.
struct SortKey {
    int layer = 0;  // position of the sorting layer in the table
    int order = 0;
    float z = 0;
    uint32_t sequence = 0;

    bool operator<(const SortKey& o) const {
        if (layer != o.layer) return layer < o.layer;
        if (order != o.order) return order < o.order;
        if (z != o.z) return z > o.z;
        return sequence < o.sequence;
    }
};

inline SDL_Color ToSdlColor(const Color& c) {
    auto byte = [](float v) { return uint8_t(Clamp01(v) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// One frame's geometry. Renderers add items (a sprite, a particle system, a line), each with
// its own key, texture and blend; Finish sorts them once and merges neighbours that share a
// texture and blend into runs, each drawn by one SDL_RenderGeometry call.
class DrawList {
public:
    struct Run {
        const Texture* texture;
        BlendMode blend;
        int firstVertex, vertexCount;
        int firstIndex, indexCount;  // indices count from the run's first vertex
    };

    void Begin(const View& view);
    const View& view() const { return view_; }

    // Everything added until the next BeginItem belongs to this item.
    void BeginItem(const SortKey& key, const Texture* texture, BlendMode blend, const void* owner);
    // Corners in world units, in order around the quad, with their texture coordinates.
    void AddQuad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], SDL_Color color);
    // Returns the vertex's number within the current item, for AddTriangle.
    int AddVertex(Vec2 world, Vec2 uv, SDL_Color color);
    void AddTriangle(int a, int b, int c);
    void Finish();

    const std::vector<Run>& runs() const { return runs_; }
    const std::vector<SDL_Vertex>& vertices() const { return sorted_; }
    const std::vector<int>& indices() const { return sortedIndices_; }
    // The owner of every non-empty item, in drawing order.
    std::vector<const void*> DrawOrder() const;
    size_t itemCount() const { return order_.size(); }

private:
    struct Item {
        SortKey key;
        const Texture* texture;
        BlendMode blend;
        const void* owner;
        int firstVertex, vertexCount;
        int firstIndex, indexCount;
    };

    View view_;
    std::vector<Item> items_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;  // item-relative
    std::vector<uint32_t> order_;
    std::vector<SDL_Vertex> sorted_;
    std::vector<int> sortedIndices_;
    std::vector<Run> runs_;
};

}  // namespace engine
