#include "engine/render/Renderable.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SortingLayers.h"

namespace engine {
namespace {
uint32_t gNextSequence = 0;
}  // namespace

Renderable::Renderable() : sequence_(gNextSequence++) {}

Renderable::~Renderable() {
    RenderWorld::Remove(this);
}

const std::string& Renderable::sortingLayerName() const {
    return SortingLayers::NameOf(sortingLayerId_);
}

void Renderable::SetSortingLayer(std::string_view name) {
    sortingLayerId_ = SortingLayers::IdOf(name);
}

void Renderable::OnEnable() {
    RenderWorld::Add(this);
}

void Renderable::OnDisable() {
    RenderWorld::Remove(this);
}

SortKey Renderable::KeyAt(float z) const {
    return {SortingLayers::Order(sortingLayerId_), sortingOrder_, z, sequence_};
}

void Renderable::ReadSorting(const nlohmann::json& fields) {
    if (auto it = fields.find("sortingLayer"); it != fields.end() && it->is_string())
        SetSortingLayer(it->get<std::string>());
    if (auto it = fields.find("sortingOrder"); it != fields.end() && it->is_number_integer())
        sortingOrder_ = it->get<int>();
}

}  // namespace engine
