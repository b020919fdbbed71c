#pragma once

#include "engine/core/Behaviour.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/routine/Routine.h"

// Ends a one-shot effect that is not pooled: after the longest start lifetime of its particles
// it is deactivated, or destroyed when `isDestroy` is set.
class ParticleSuriken : public engine::Behaviour {
public:
    const char* TypeName() const override { return "ParticleSuriken"; }
    // Field: "isDestroy".
    void Read(const engine::Json& fields, engine::TemplateContext& ctx);

    bool isDestroy = false;

    void OnEnable() override;

private:
    engine::Routine CheckParticleDead();
};
