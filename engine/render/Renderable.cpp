/*
 * Lists a drawable component in RenderWorld while it is enabled, and builds the key that places it
 * among the others.
 */
#include "engine/render/Renderable.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SortingLayers.h"
#include "engine/resources/FieldReader.h"

namespace engine {
namespace {
uint32_t gNextSequence = 0;
}  // namespace

Renderable::Renderable() : sequence_(gNextSequence++) {}

Renderable::~Renderable() {
    // Does nothing if OnDisable has already removed it, since its list index is then -1.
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
    // The layer's order is looked up on each call, not stored with the component.
    return {SortingLayers::Order(sortingLayerId_), sortingOrder_, z, sequence_};
}

void Renderable::ReadSorting(const FieldReader& r) {
    std::string layer;
    // The layer changes only when the read reports success.
    if (r.Read("sortingLayer", layer)) SetSortingLayer(layer);
    r.Read("sortingOrder", sortingOrder_);
}

}  // namespace engine
