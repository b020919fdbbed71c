#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/PerRun.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {
class Collider2D;
}

// The worm's jaws, a trigger: every world object they close on takes a heavy bite, and
// explosives are swallowed whole, back into their pools, without going off.
class HeadOfWormEating : public engine::Behaviour {
public:
    const char* TypeName() const override { return "HeadOfWormEating"; }
    void Read(const engine::Json&, engine::TemplateContext&) {}

    static inline float biteDamage = 500;
    static constexpr float kDirtInterval = 0.15f;

    // Since the play scene was loaded (its manager resets them): bites taken and the damage they
    // dealt.
    static inline engine::PerRun<int> bites{0};
    static inline engine::PerRun<float> damageDealt{0};

    bool isEating = true;
    float lastTimeCreateDirtEffect = 0;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
