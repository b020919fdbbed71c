#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/ObjectTemplate.h"

namespace engine {
class TailAnimation;
}

// Builds a worm's body on its first frame: a chain of segments, each a child of the one before,
// spaced along the builder's axis, and the head on the last; then hands the chain to the tail
// animation on the builder, which makes it follow the head. The worm's "prey" is the head's
// target.
class CreateWormBody : public engine::Behaviour {
public:
    const char* TypeName() const override { return "CreateWormBody"; }
    // Fields: "SegmentModel", "HeadModel" (template paths), "SegmentsCount",
    // "SegmentSeparation" ([x, y]), "target" (object path of what the head chases).
    void Read(const engine::Json& fields, engine::TemplateContext& ctx);

    engine::ObjectTemplate SegmentModel;
    engine::ObjectTemplate HeadModel;
    int SegmentsCount = 10;
    engine::Vec3 SegmentSeparation{0, 0, 1};
    std::vector<engine::Ref<engine::GameObject>> neckSegments;
    engine::Ref<engine::GameObject> head;
    engine::Ref<engine::GameObject> target;
    engine::Vec3 referenceOffset;

    engine::TailAnimation* TailWithSettings() const { return tail_.get(); }

    void Start() override;

private:
    // Sprites have no depth to scale the spacing by: it is the separation as given.
    void GetReferenceParameters() { referenceOffset = SegmentSeparation; }

    engine::Ref<engine::TailAnimation> tail_;
};
