/*
 * Gathers a frame's geometry in the order it is added, then copies it into drawing order with as
 * few runs as neighbouring items allow. The order of calls is Begin, then BeginItem followed by
 * that item's vertices and triangles, then Finish, after which the runs can be read. Vertices and
 * triangles go to the newest item, so BeginItem must come before them.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

void DrawList::Begin(const View& view) {
    view_ = view;
    // Finish appends to the sorted buffers and runs_, so they must be emptied here, and Finish
    // called once per Begin.
    items_.clear();
    vertices_.clear();
    indices_.clear();
    order_.clear();
    sorted_.clear();
    sortedIndices_.clear();
    runs_.clear();
}

void DrawList::BeginItem(const SortKey& key, const Texture* texture, BlendMode blend,
                         const void* owner) {
    // Without a texture the white one stands in, so plain items can also merge with each other.
    items_.push_back({key, texture ? texture : &Texture::White(), blend, owner,
                      int(vertices_.size()), 0, int(indices_.size()), 0});
}

int DrawList::AddVertex(Vec2 world, Vec2 uv, SDL_Color color) {
    Item& item = items_.back();
    // Conversion to pixels happens at once, with the view given to Begin.
    vertices_.push_back({view_.ToPixels(world), color, {uv.x, uv.y}});
    return item.vertexCount++;
}

void DrawList::AddTriangle(int a, int b, int c) {
    indices_.insert(indices_.end(), {a, b, c});
    items_.back().indexCount += 3;
}

void DrawList::AddQuad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], SDL_Color color) {
    int first = AddVertex(corners[0], uvs[0], color);
    for (int i = 1; i < 4; ++i) AddVertex(corners[i], uvs[i], color);
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first, first + 2, first + 3);
}

void DrawList::Finish() {
    order_.clear();
    // Items without triangles are left out, so they cannot split a run.
    for (uint32_t i = 0; i < items_.size(); ++i)
        if (items_[i].indexCount > 0) order_.push_back(i);
    // std::sort is not stable, so ties rest on the key's own sequence.
    std::sort(order_.begin(), order_.end(),
              [this](uint32_t a, uint32_t b) { return items_[a].key < items_[b].key; });

    // Copy vertices in drawing order so that every run is one contiguous range.
    sorted_.reserve(vertices_.size());
    sortedIndices_.reserve(indices_.size());
    for (uint32_t i : order_) {
        const Item& item = items_[i];
        // Only the last run may be joined, since joining an earlier one would break the order:
        // textures A, B, A make three runs.
        bool joins = !runs_.empty() && runs_.back().texture == item.texture &&
                     runs_.back().blend == item.blend;
        if (!joins)
            runs_.push_back(
                {item.texture, item.blend, int(sorted_.size()), 0, int(sortedIndices_.size()), 0});
        Run& run = runs_.back();
        // Indices are moved past the run's earlier vertices: after a first quad, the next one's 0,
        // 1, 2 become 4, 5, 6.
        int base = run.vertexCount;
        sorted_.insert(sorted_.end(), vertices_.begin() + item.firstVertex,
                       vertices_.begin() + item.firstVertex + item.vertexCount);
        for (int k = 0; k < item.indexCount; ++k)
            sortedIndices_.push_back(base + indices_[item.firstIndex + k]);
        run.vertexCount += item.vertexCount;
        run.indexCount += item.indexCount;
    }
}

std::vector<const void*> DrawList::DrawOrder() const {
    std::vector<const void*> owners;
    for (uint32_t i : order_) owners.push_back(items_[i].owner);
    return owners;
}

}  // namespace engine
