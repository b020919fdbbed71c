#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/PerRun.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/routine/Routine.h"

// A volcano: its cone rises out of the ground, throws burning lava blocks into the air, waits,
// sinks back and hands itself back to its pool. The whole run belongs to the volcano, so it
// finishes even when the skill is put away.
class Volcano : public engine::Behaviour {
public:
    const char* TypeName() const override { return "Volcano"; }
    // "spreadVolum", "eruptionsForce", "angularForce".
    void Read(const engine::Json& fields, engine::TemplateContext& ctx);

    // Eruption time used up per lava block, and the base gap between two (s).
    static inline float lavaBlockCountDown = 0.4f;
    static inline float eruptionsTime = 7;
    // Volcano objects created so far; each draws over the ones before it.
    static inline engine::PerRun<int> volcalnoIndex{0};
    // Local height of the cone when sunk into the ground.
    static constexpr float kSunkY = -40;
    static constexpr float kRiseSeconds = 4;
    static constexpr float kSinkSeconds = 4;

    // Sideways spread, speed and spin factors of the thrown lava.
    float spreadVolum = 0.45f;
    float eruptionsForce = 28;
    float angularForce = 250;

    engine::GameObject* axis() const { return axis_.get(); }
    engine::GameObject* spawnPos() const { return spawnPos_.get(); }
    // Lava blocks thrown by this run so far.
    int lavaThrown() const { return lavaThrown_; }

    void Awake() override;
    void OnDisable() override;
    void CallAEruptions();

private:
    engine::Routine CallAEruptionsAuto();
    void ThrowLavaBlock();

    engine::Ref<engine::GameObject> axis_;
    engine::Ref<engine::GameObject> spawnPos_;
    engine::RoutineHandle eruption_;
    int lavaThrown_ = 0;
};
