#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/routine/Routine.h"

class HumanControl;

// A human sitting on a chair of the map. The human never walks (its template says so) and
// sits until something knocks it off; the seat only watches the chair.
class HumanInChair : public engine::Behaviour {
public:
    static constexpr float kChairReach = 2;
    static constexpr float kChairLookInterval = 0.1f;
    // Hips that have moved this far on the chair since the start are no longer seated.
    static constexpr float kSeatedReach = 0.6f;

    const char* TypeName() const override { return "HumanInChair"; }

    void Read(const engine::Json&, engine::TemplateContext&) {}

    engine::Ref<engine::Rigidbody2D> chairRb2;
    engine::Ref<HumanControl> human;

    // A human drawn facing the other way has its joints bend the other way too, as a turn
    // does for a walker; it must be so before the joints come into the world.
    void Awake() override;
    // Finds the chair under the hips before the first frame, once the map's blocks and the
    // human stand in the world.
    void Start() override;
    engine::Routine CheckChairIsDamage();

    // The human is alive and its hips are where they sat down on the chair.
    bool IsSeated() const;

private:
    engine::Ref<engine::GameObject> hips_;
    engine::Vec2 hipsOnChair_;
};
