/*
 * Times an effect from its enabling and then removes it, without asking whether particles are
 * still alive.
 */
#include "game/world/ParticleSuriken.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/FieldReader.h"

ENGINE_REGISTER_COMPONENT(ParticleSuriken, "ParticleSuriken")

void ParticleSuriken::Read(const engine::Json& fields, engine::TemplateContext& ctx) {
    const engine::FieldReader r(fields, ctx);
    r.Read("isDestroy", isDestroy);
}

void ParticleSuriken::OnEnable() {
    StartRoutine(CheckParticleDead());
}

engine::Routine ParticleSuriken::CheckParticleDead() {
    auto* ps = gameObject()->GetComponent<engine::ParticleSystem>();
    // Start lifetimes of 1 to 3 seconds give a wait of 3; with no particle system the wait is 0.
    co_await engine::WaitSeconds(ps ? ps->main().startLifetime.max : 0);
    if (isDestroy)
        engine::GameObject::Destroy(gameObject());
    else
        gameObject()->SetActive(false);
}
