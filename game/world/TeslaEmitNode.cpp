/*
 * Finds the coil's particle system once among its children, then emits from it on a tap and
 * deactivates its object when health runs out. A coil without that child still works: each use
 * checks the reference first, and the dump reports no arcs.
 */
#include "game/world/TeslaEmitNode.h"

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/frame/HelperFuction.h"
#include "game/shell/GameManager.h"

ENGINE_REGISTER_COMPONENT(TeslaEmitNode, "TeslaEmitNode")

void TeslaEmitNode::GetAllComponents() {
    ApplianceBlock::GetAllComponents();
    if (engine::GameObject* arcs =
            HelperFuction::FindFirstChildWithName(gameObject(), "electricEffect"))
        electricEffect_ = arcs->GetComponent<engine::ParticleSystem>();
}

// For whole numbers Range leaves out its upper bound, so a tap emits 1 or 2 particles.
void TeslaEmitNode::ClickOn() {
    if (health_ <= 0) return;
    if (engine::ParticleSystem* arcs = electricEffect_.get())
        arcs->Emit(engine::Random::Range(1, 3));
}

// A mirrored coil stays mirrored as it shrinks.
void TeslaEmitNode::OnBrokenEvent() {
    if (engine::ParticleSystem* arcs = electricEffect_.get()) arcs->gameObject()->SetActive(false);
    engine::GameObject* self = gameObject();
    // Only the sign of x is kept: -1 becomes -0.75 and 1 becomes 0.75.
    float side = self->localScale().x < 0 ? -1.0f : 1.0f;
    self->SetLocalScale({side * kDeadScale, kDeadScale, kDeadScale});
    if (engine::SpriteRenderer* sprite = mainSprite())
        sprite->SetColor(GameManager::spriteFewObjectBrockenColor);
}

void TeslaEmitNode::DescribeDetail(nlohmann::ordered_json& out) const {
    engine::ParticleSystem* arcs = electricEffect_.get();
    out["arcing"] = arcs && arcs->gameObject()->activeInHierarchy();
    out["arcs"] = arcs ? arcs->particleCount() : 0;
}
