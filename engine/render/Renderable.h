#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"

namespace engine {

class FieldReader;

// Base of every component that draws into the world: it is listed for drawing while it is
// active and enabled, and carries what orders it among the others.
class Renderable : public Component {
public:
    Renderable();
    ~Renderable() override;

    int sortingLayerId() const { return sortingLayerId_; }
    const std::string& sortingLayerName() const;
    void SetSortingLayer(std::string_view name);
    void SetSortingLayerId(int id) { sortingLayerId_ = id; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // Creation order, the last tie-breaker of drawing.
    uint32_t sequence() const { return sequence_; }

    // Adds this frame's geometry.
    virtual void Draw(DrawList& list) = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    SortKey KeyAt(float z) const;
    // "sortingLayer" (name) and "sortingOrder".
    void ReadSorting(const FieldReader& r);

private:
    friend class RenderWorld;
    int sortingLayerId_ = 0;
    int sortingOrder_ = 0;
    uint32_t sequence_;
    int listIndex_ = -1;
};

}  // namespace engine
