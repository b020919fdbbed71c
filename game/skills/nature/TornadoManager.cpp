/*
 * Runs a tornado from tap to despawn as a chain of tweens, each started when the one before
 * completes: entry to the tapped x, the legs in Sway, then Leave. CallATornado takes a pooled
 * object, clears tweens left on it and stores it as the current one. Sway and Leave are static and
 * hold only a ref to the tornado; the manager is looked up again at the end to clear its fields.
 */
#include "game/skills/nature/TornadoManager.h"

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/frame/PoolManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/CameraManager.h"
#include "game/world/GroundLayer.h"

ENGINE_REGISTER_COMPONENT(TornadoManager, "TornadoManager")

using engine::GameObject;

namespace {

engine::ParticleSystem* EffectOn(GameObject* tornado, const char* name) {
    GameObject* child = HelperFuction::FindFirstChildWithName(tornado, name);
    return child ? child->GetComponent<engine::ParticleSystem>() : nullptr;
}

// Switching off only ends emission, so particles already out can fade while the tornado moves off.
// A missing effect child is skipped.
void SetEmission(GameObject* tornado, bool on) {
    for (const char* name : {"TornadoEffect1", "TornadoEffect2"})
        if (engine::ParticleSystem* effect = EffectOn(tornado, name)) {
            effect->SetEmissionEnabled(on);
            if (on) effect->Play();
        }
}

}  // namespace

void TornadoManager::ReleaseSkill() {
    SkillManagerBase::ReleaseSkill();
    // A despawned tornado may still exist in its pool, so an inactive one counts as gone too.
    GameObject* live = currentTornado_.get();
    if (!live || !live->activeSelf()) CallATornado();
}

void TornadoManager::OnDestroy() {
    SkillManagerBase::OnDestroy();
    if (GameObject* tornado = currentTornado_.get()) engine::Tweens::KillAll(tornado);
}

void TornadoManager::CallATornado() {
    PoolManager* pools = PoolManager::instance();
    engine::Camera* camera = engine::Camera::main();
    CameraManager* cameras = CameraManager::instance();
    if (!pools || !camera || !cameras) return;
    engine::Vec2 pointer = engine::Engine::Get().input().PointerPosition();
    float targetX = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0}).x;
    GameObject* tornado = PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::Tornado));
    if (!tornado) return;
    currentTornado_ = tornado;
    tornadoEffect1_ = EffectOn(tornado, "TornadoEffect1");
    tornadoEffect2_ = EffectOn(tornado, "TornadoEffect2");
    // Tweens left from an earlier use would pull against the new entry.
    engine::Tweens::KillAll(tornado);
    tornado->SetParent(pools->skillObjHolder());
    tornado->SetActive(true);
    SetEmission(tornado, true);
    tornado->SetPosition(
        {cameras->GetLeftPosButOriginalSize().x - kEntryBeyondEdge, GroundLayer::GetGroundYPos(), 0});
    if (AudioManager* audio = AudioManager::instance()) audio->PlaySound(audioEnum::Tornado);

    engine::Ref<GameObject> ref = tornado;
    // Speed-based, so the third argument is units per second: 30 units at 15 take 2 s.
    engine::Tweens::MoveX(tornado, targetX, moveSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([ref] {
            if (ref) Sway(ref.get());
        });
}

// Each leg starts where the one before ended, so the chain is built leg by leg. The chain
// belongs to the tornado: it runs on when the manager is gone.
void TornadoManager::Sway(GameObject* tornado) {
    // At 15 * 0.7 = 10.5 units per second, the first leg ends 13 left of the tapped x. Four yoyo
    // passes of 26 end where they began, and the 13 to the right in Leave finish on the tapped x.
    // An odd kSwayLoops would end the sway on the other side.
    float speed = moveSpeed * kSwaySpeedShare;
    engine::Ref<GameObject> ref = tornado;
    engine::Tweens::MoveX(tornado, -kSwayWidth / 2, speed)
        .SetRelative()
        .SetSpeedBased()
        .SetDelay(kSwayDelay)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([ref, speed] {
            if (!ref) return;
            engine::Tweens::MoveX(ref.get(), kSwayWidth, speed)
                .SetRelative()
                .SetSpeedBased()
                .SetLoops(kSwayLoops, engine::LoopType::Yoyo)
                .SetEase(engine::Ease::InOutSine)
                .OnComplete([ref] {
                    if (ref) Leave(ref.get());
                });
        });
}

void TornadoManager::Leave(GameObject* tornado) {
    SetEmission(tornado, false);
    engine::Ref<GameObject> ref = tornado;
    engine::Tweens::MoveX(tornado, kSwayWidth / 2, moveSpeed * kSwaySpeedShare)
        .SetRelative()
        .SetSpeedBased()
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([ref] {
            if (ref) PoolManager::Despawn(ref.get());
            // The fields are cleared only while they still refer to this tornado, so a newer one
            // keeps its entry.
            if (TornadoManager* self = instance(); self && self->currentTornado_ == ref) {
                self->currentTornado_.reset();
                self->tornadoEffect1_.reset();
                self->tornadoEffect2_.reset();
            }
        });
}
