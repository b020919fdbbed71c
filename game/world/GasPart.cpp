/*
 * Lets a piece of debris set fire to things around it while it is enabled. OnEnable starts a
 * routine that makes a limited number of tries at random intervals, and OnDisable stops it, so a
 * piece switched on again starts with a full set of tries.
 */
#include "game/world/GasPart.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/resources/FieldReader.h"
#include "game/world/ObjectBase.h"

ENGINE_REGISTER_COMPONENT(GasPart, "GasPart")

void GasPart::Read(const engine::Json& fields, engine::TemplateContext& ctx) {
    const engine::FieldReader r(fields, ctx);
    r.ReadMask("canBurnLayer", canBurnLayer);
}

void GasPart::OnEnable() {
    BrockenPart::OnEnable();
    StartRoutine(BurnAroundAuto());
}

void GasPart::OnDisable() {
    BrockenPart::OnDisable();
    StopAllRoutines();
}

void GasPart::BurnAround() {
    std::vector<engine::Collider2D*> found = engine::Physics2D::OverlapCircleAll(
        gameObject()->position().xy(), burnRadius, canBurnLayer);
    // Burning objects and colliders without an ObjectBase still use up one of the three places: if
    // the first three found are all alight, an unlit fourth is not reached in this try.
    for (size_t i = 0; i < found.size() && i < size_t(blockAffectedByFire); ++i) {
        auto* target = found[i]->gameObject()->GetComponent<ObjectBase>();
        if (!target || target->isBurning) continue;
        target->IStartBurn();
        return;
    }
}

engine::Routine GasPart::BurnAroundAuto() {
    co_await engine::WaitSeconds(0.5f);
    for (int i = 0; i < kBurnAttempts; ++i) {
        BurnAround();
        // With 1 to 5 seconds between tries, the sixth comes about 5.5 to 25.5 seconds after
        // enabling.
        co_await engine::WaitSeconds(engine::Random::Range(1.0f, 5.0f));
    }
}
