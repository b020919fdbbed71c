#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/routine/Routine.h"

namespace engine {
class ParticleSystem;
}

// Returns a pooled effect to its pool once it has played out: it is first looked at after a
// second, then every tenth of a second until neither it nor a child effect has particles left.
class ParticleDesSpawn : public engine::Behaviour {
public:
    static constexpr float kFirstCheck = 1;
    static constexpr float kCheckInterval = 0.1f;

    const char* TypeName() const override { return "ParticleDesSpawn"; }
    void Read(const engine::Json&, engine::TemplateContext&) {}

    engine::ParticleSystem* ps() const { return ps_.get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine CheckParticleDead();

    engine::Ref<engine::ParticleSystem> ps_;
    engine::RoutineHandle check_;
};
