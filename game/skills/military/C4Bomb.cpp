#include "game/skills/military/C4Bomb.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/frame/HelperFuction.h"
#include "game/frame/PoolManager.h"
#include "game/shell/GameManager.h"
#include "game/ui/CameraManager.h"

ENGINE_REGISTER_COMPONENT(C4Bomb, "C4Bomb")

void C4Bomb::InitComponents() {
    BombBase::InitComponents();
    if (engine::GameObject* ring =
            HelperFuction::FindFirstChildWithName(gameObject(), "signalSprite"))
        signalSprite_ = ring->GetComponent<engine::SpriteRenderer>();
}

void C4Bomb::OnActive() {
    isExplode = false;
    AnimationSignalSprite();
}

void C4Bomb::AnimationSignalSprite() {
    engine::SpriteRenderer* ring = signalSprite_.get();
    if (!ring) return;
    engine::GameObject* ringObject = ring->gameObject();
    if (!GameManager::effectIsOn()) {
        // A reused charge may have stopped mid-pulse: no ring at all while effects are off.
        ringObject->SetLocalScale({0, 0, 0});
        return;
    }
    engine::Color c = ring->color();
    c.a = kRingOpacity;
    ring->SetColor(c);
    ringObject->SetLocalScale({0, 0, 0});
    engine::Ref<engine::SpriteRenderer> ref = ring;
    engine::Tweens::Fade(
        ringObject, [ref] { return ref ? ref->color() : engine::Color{}; },
        [ref](engine::Color v) {
            if (ref) ref->SetColor(v);
        },
        0, kRingFadeSeconds)
        .SetDelay(kRingDelay);
    engine::Tweens::Scale(ringObject, kRingScale, kRingGrowSeconds)
        .SetDelay(kRingDelay)
        .SetEase(engine::Ease::OutFlash)
        .OnComplete([this] { AnimationSignalSprite(); });
}

void C4Bomb::onDisableEvent() {
    if (engine::SpriteRenderer* ring = signalSprite_.get())
        engine::Tweens::KillAll(ring->gameObject());
}

void C4Bomb::Trigger() {
    engine::Vec3 p = gameObject()->position();
    Explode({p.x, p.y}, damageRadius, forceInBlock, blocksAffectedCount, dameToBlock, effectName,
            {effectScale, effectScale, effectScale});
    if (CameraManager* camera = CameraManager::instance()) camera->ShakeByTimeBomb();
}

void C4Bomb::disableThis() {
    // A charge switched off itself is parked already (a pool refresh took it back); parking
    // it again would hand it out twice.
    if (gameObject()->activeSelf()) PoolManager::Despawn(gameObject(), true);
    // Off its block, so that it no longer rides on it or dies with it.
    if (PoolManager* pools = PoolManager::instance())
        gameObject()->SetParent(pools->skillObjHolder());
}
