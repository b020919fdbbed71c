#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/routine/Routine.h"

namespace engine {
class ParticleSystem;
}

// A debris piece. When it is placed, one in three trails dust for a few seconds (effects on),
// and three in four lose their collider, fall through everything and hide after 4.5-6 s; the
// rest stay as rubble until the pools are refreshed.
class BrockenPart : public engine::Behaviour {
public:
    static constexpr float kDustTrailSeconds = 3;
    static constexpr float kHideAfterMin = 4.5f;
    static constexpr float kHideAfterMax = 6;

    const char* TypeName() const override { return "BrockenPart"; }
    void Read(const engine::Json&, engine::TemplateContext&) {}

    engine::ParticleSystem* duskTrail() const { return duskTrail_.get(); }
    // Collider off: falls through the world and hides soon.
    bool isGhost() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine HideDuskAfterDelay();
    engine::Routine HidePartAuto();

    engine::Ref<engine::ParticleSystem> duskTrail_;
    engine::RoutineHandle hideDusk_;
    engine::RoutineHandle hidePart_;
};
