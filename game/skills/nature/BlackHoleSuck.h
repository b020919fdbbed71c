#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/PerRun.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {
class Rigidbody2D;
}

// A black hole's core, a trigger: whatever enters it is swallowed. Explosives and other pooled
// objects go back to their pools; the rest is switched off, and about two in seven of those are
// kept to be thrown back out when the black hole bursts.
class BlackHoleSuck : public engine::Behaviour {
public:
    const char* TypeName() const override { return "BlackHoleSuck"; }
    void Read(const engine::Json&, engine::TemplateContext&) {}

    static constexpr float kEatingEffectInterval = 0.1f;
    static constexpr float kThrowBackSpread = 5;
    static constexpr float kThrowBackMinSpeed = -0.5f;
    static constexpr float kThrowBackMaxSpeed = 50;

    // Since the play scene was loaded (its manager resets them): everything swallowed, and what was
    // thrown back out.
    static inline engine::PerRun<int> swallowedCount{0};
    static inline engine::PerRun<int> thrownBackCount{0};

    std::vector<engine::Ref<engine::Rigidbody2D>> holdBackAfewItem;
    float lastTimeCreateEatingEffect = 0;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Explode();
    void CreateEatingEffect(engine::Vec2 _pos);
};
