/*
 * Carries out an explosion from the caller's numbers: Explode checks them, counts, plays a sound,
 * hits the objects around, shows an effect and gives the bomb back to its pool. isExplode is set
 * at the start and cleared by OnActive at the next activation, so a pooled bomb can go off again.
 * Explode itself does not test it; that is left to its callers, through IgnoresContactWith. The
 * depth counter and the camera depth are shared by all bombs of a run.
 */
#include "game/skills/BombBase.h"

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/WorldLimits.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/resources/FieldReader.h"
#include "game/frame/HelperFuction.h"
#include "game/frame/PoolManager.h"
#include "game/frame/TagAndLayerHolder.h"
#include "game/shell/GameManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/CameraManager.h"
#include "game/world/ObjectBase.h"

ENGINE_REGISTER_COMPONENT(BombBase, "BombBase")

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

void BombBase::Read(const engine::Json& fields, engine::TemplateContext& ctx) {
    const engine::FieldReader r(fields, ctx);
    r.ReadMask("canApplyForceLayer", canApplyForceLayer);
}

void BombBase::Awake() {
    InitComponents();
    SetCanApplyForceLayer();
}

void BombBase::OnEnable() {
    OnActive();
}

void BombBase::InitComponents() {
    explodePhysicsPos_ = HelperFuction::FindFirstChildWithName(gameObject(), "explodePhysicsPos");
}

void BombBase::OnActive() {
    isExplode = false;
}

void BombBase::SetCanApplyForceLayer() {
    // kAllLayers doubles as the mark for "no choice made", so a template's mask is kept unless it
    // equals that value.
    if (canApplyForceLayer == engine::Layers::kAllLayers)
        canApplyForceLayer = TagAndLayerHolder::GetBombCanApplyForceLayers();
}

void BombBase::Explode(Vec2 pos, float damageRadius, float force, int blocksAffectedCount,
                       Vec2 dameToBlock, PrefabsExplodeEffectName _effectName, Vec3 _effectScale) {
    isExplode = true;
    using engine::WorldLimits;
    // Refused numbers cost the bomb its explosion but not its return to the pool: it leaves with
    // no sound, damage or count.
    if (!WorldLimits::InReach(pos) || !WorldLimits::InReach(damageRadius) ||
        !WorldLimits::Bounded(force)) {
        WorldLimits::Refuse("an explosion", gameObject()->name());
        disableThis();
        return;
    }
    ++explosionCount;
    ++explosionsByKind[TypeName()];
    PlayExplodeSound();
    IExplodePhysics(pos, damageRadius, force, blocksAffectedCount, dameToBlock);
    IExplodeEffect(pos, _effectName, _effectScale);
    disableThis();
}

void BombBase::PlayExplodeSound() {
    // Drawn with or without a sound manager, so that a run's later draws do not depend on it.
    audioEnum clip =
        engine::Random::Range(0, 2) == 1 ? audioEnum::MediumExplosion : audioEnum::HardExplosion;
    if (AudioManager* audio = AudioManager::instance()) audio->PlaySound(clip, 0);
}

void BombBase::IExplodePhysics(Vec2 pos, float damageRadius, float force, int blocksAffectedCount,
                               Vec2 dameToBlock) {
    // Query order, no sorting: which objects are hurt depends on the broad phase, as it
    // always has. An object with several colliders in the circle is met once per collider.
    int remaining = blocksAffectedCount;
    for (engine::Collider2D* collider :
         engine::Physics2D::OverlapCircleAll(pos, damageRadius, canApplyForceLayer)) {
        auto* target = collider->gameObject()->GetComponent<ObjectBase>();
        if (!target) continue;
        // Only damaged targets use up the count, yet all are thrown: with a count of 2 and four
        // targets, the first two are hurt and thrown, the other two just thrown.
        if (remaining >= 1) {
            target->Damage(engine::Random::Range(dameToBlock.x, dameToBlock.y));
            --remaining;
        }
        // Distance does not weaken the throw: from (10, 0) to a target at (13, 4) the direction is
        // (0.6, 0.8), which a force of 10 makes (6, 8).
        Vec2 away = (target->gameObject()->position().xy() - pos).Normalized();
        target->ISetVelocity(away * force);
    }
}

void BombBase::IExplodeEffect(Vec2 pos, PrefabsExplodeEffectName effectName, Vec3 _effectScale) {
    if (!GameManager::effectIsOn()) return;
    PoolManager* pools = PoolManager::instance();
    if (!pools) return;
    const engine::ObjectTemplate& pattern = effectName == PrefabsExplodeEffectName::randomExplode
                                                ? pools->GetRandomExplodeEffect()
                                                : pools->GetExplodeEffect(effectName);
    GameObject* effect = PoolManager::SpawnPool(pattern);
    if (!effect) return;
    effect->SetPosition({pos.x, pos.y, 0});
    effect->SetParent(pools->effectHolder());
    effect->SetLocalScale(_effectScale);
    effect->SetActive(true);

    // The camera's depth is read once per run; while there is no main camera, each new effect
    // tries again.
    if (!isGetCameraPos) {
        if (engine::Camera* cam = CameraManager::mainCam()) {
            cameraZPos = cam->gameObject()->position().z;
            isGetCameraPos = true;
        }
    }
    // Each newer effect one tenth nearer the camera, starting over before one would pass it.
    --explodeLayerByPos;
    // With the camera at -10 the counter goes down to -100, depth -10; the next step, -101, would
    // give -10.1 and starts over at 0.
    if (isGetCameraPos && static_cast<float>(explodeLayerByPos) / 10 < cameraZPos)
        explodeLayerByPos = 0;
    Vec3 p = effect->position();
    // The cast keeps the fraction: -7 gives -0.7, where integer division would give 0.
    p.z = static_cast<float>(explodeLayerByPos) / 10;
    effect->SetPosition(p);
}

void BombBase::disableThis() {
    PoolManager::Despawn(gameObject(), true);
}

void BombBase::onDisableEvent() {}

// Runs on any deactivation, so an override of onDisableEvent cannot take it as a sign that the
// bomb exploded.
void BombBase::OnDisable() {
    onDisableEvent();
}

bool BombBase::IgnoresContactWith(const GameObject& other) const {
    return isExplode || other.CompareTag(TagAndLayerHolder::teleportGate);
}

void BombBase::PlaceAfterTeleport(Vec2 exit, Vec3 axis, float distance) {
    // The axis is not normalised and its z is ignored: from exit (5, 2) along (0, 1, 0) by 3 the
    // bomb lands at (5, 5).
    gameObject()->SetPosition({exit.x + axis.x * distance, exit.y + axis.y * distance, 0});
}
