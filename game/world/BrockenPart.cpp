/*
 * Decides by chance, each time a debris piece is enabled, whether it trails dust and whether it
 * becomes a ghost without a collider. Each choice starts its own timed routine, and disabling the
 * piece stops both.
 */
#include "game/world/BrockenPart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/frame/HelperFuction.h"
#include "game/shell/GameManager.h"

using engine::Random;

ENGINE_REGISTER_COMPONENT(BrockenPart, "BrockenPart")

void BrockenPart::Awake() {
    if (engine::GameObject* trail =
            HelperFuction::FindFirstChildWithName(gameObject(), "duskTrail"))
        duskTrail_ = trail->GetComponent<engine::ParticleSystem>();
    // Emission starts off, so that only the draw in OnEnable can turn it on.
    if (auto* trail = duskTrail()) trail->SetEmissionEnabled(false);
}

bool BrockenPart::isGhost() const {
    auto* collider = gameObject()->GetComponent<engine::Collider2D>();
    return collider && !collider->enabled();
}

void BrockenPart::OnEnable() {
    if (GameManager::effectIsOn() && Random::Range(0, 3) == 0) {
        if (auto* trail = duskTrail()) trail->SetEmissionEnabled(true);
        StopRoutine(hideDusk_);
        hideDusk_ = StartRoutine(HideDuskAfterDelay());
    }
    bool ghost = Random::Range(0, 4) != 0;
    // Set both ways, because a reused piece may return with its collider still off from an earlier
    // ghost draw.
    if (auto* collider = gameObject()->GetComponent<engine::Collider2D>())
        collider->SetEnabled(!ghost);
    if (ghost) {
        StopRoutine(hidePart_);
        hidePart_ = StartRoutine(HidePartAuto());
    }
}

void BrockenPart::OnDisable() {
    // A timer left over from this activation could otherwise hide the piece early in its next one.
    StopRoutine(hideDusk_);
    StopRoutine(hidePart_);
}

engine::Routine BrockenPart::HideDuskAfterDelay() {
    co_await engine::WaitSeconds(kDustTrailSeconds);
    if (auto* trail = duskTrail()) trail->SetEmissionEnabled(false);
}

engine::Routine BrockenPart::HidePartAuto() {
    co_await engine::WaitSeconds(Random::Range(kHideAfterMin, kHideAfterMax));
    gameObject()->SetActive(false);
}
