#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"

class BlackHoleSuck;

// An open black hole: its point force field pulls the world in for its lifetime, its core
// swallows what it reaches, and at the end it bursts, throws some of the swallowed back out
// and goes back to its pool. Its swirl turns while it is open.
class BlackHole : public engine::Behaviour {
public:
    const char* TypeName() const override { return "BlackHole"; }
    // Fields: "swirlSpeed" (degrees per second of the child "swirl").
    void Read(const engine::Json& fields, engine::TemplateContext& ctx);

    static inline float lifeTime = 10;

    float remainMainTime = 0;
    bool isExploded = false;
    float swirlSpeed = -120;

    BlackHoleSuck* blackHoleSuck() const { return blackHoleSuck_.get(); }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;
    void CreateExplodeEffect();

private:
    engine::Ref<BlackHoleSuck> blackHoleSuck_;
    engine::Ref<engine::GameObject> swirl_;
};
