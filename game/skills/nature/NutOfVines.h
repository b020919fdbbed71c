#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {
class SpriteRenderer;
}

// A planted vine nut: its roots spread out at random angles and lengths over the block it
// holds on to.
class NutOfVines : public engine::Behaviour {
public:
    static constexpr float kMinRootScale = 0.9f;
    static constexpr float kMaxRootScale = 1.75f;

    const char* TypeName() const override { return "NutOfVines"; }
    void Read(const engine::Json&, engine::TemplateContext&) {}

    engine::Ref<engine::SpriteRenderer> mainSprite;
    std::vector<engine::Ref<engine::GameObject>> roots;

    void Awake() override;
    // Each root turned and stretched anew from its drawn pose, so a nut out of the pool
    // never carries the last planting's roots. The block is not needed.
    void RootSpearAround(engine::GameObject* _blockAttach);

private:
    struct Pose {
        engine::Quat rotation;
        engine::Vec3 scale;
    };
    std::vector<Pose> rootPoses_;
};
