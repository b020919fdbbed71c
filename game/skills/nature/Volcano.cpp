/*
 * Plays one eruption as a routine: the cone is set below ground and tweened up, lava blocks are
 * thrown at intervals, and a delayed tween sinks the cone and returns the object to its pool. The
 * cone's tweens run apart from the routine, so OnDisable has to stop both. Awake finds the cone
 * and the crater by child name, and the run depends on them.
 */
#include "game/skills/nature/Volcano.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/FieldReader.h"
#include "engine/tween/Tweens.h"
#include "game/frame/HelperFuction.h"
#include "game/frame/PoolManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/CameraManager.h"

ENGINE_REGISTER_COMPONENT(Volcano, "Volcano")

using engine::Random;

namespace {

// The sorting order of the first volcano; later ones count up from it.
constexpr int kFirstSortingOrder = -1000;
// The end of the rise is noticed at most about this much late.
constexpr float kPollSeconds = 0.1f;
constexpr float kPauseAfterRise = 1.5f;
constexpr float kSinkDelay = 3;

}  // namespace

void Volcano::Read(const engine::Json& fields, engine::TemplateContext& ctx) {
    const engine::FieldReader r(fields, ctx);
    r.Read("spreadVolum", spreadVolum);
    r.Read("eruptionsForce", eruptionsForce);
    r.Read("angularForce", angularForce);
}

// The index goes up once per object, not per eruption, so a reused volcano keeps its order. The
// first gets 1 - 1000 - 1 = -1000, the second -999.
void Volcano::Awake() {
    axis_ = HelperFuction::FindFirstChildWithName(gameObject(), "axis");
    spawnPos_ = HelperFuction::FindFirstChildWithName(gameObject(), "spawnPos");
    ++volcalnoIndex;
    if (engine::GameObject* sprite = HelperFuction::FindFirstChildWithName(gameObject(), "mainSprite"))
        if (auto* renderer = sprite->GetComponent<engine::SpriteRenderer>())
            renderer->SetSortingOrder(volcalnoIndex + kFirstSortingOrder - 1);
}

// Stopping the routine alone would leave the sink tween alive, and its completion could despawn a
// volcano already in use again.
void Volcano::OnDisable() {
    if (axis_) engine::Tweens::KillAll(axis_.get());
    StopRoutine(eruption_);
    eruption_ = {};
}

// A call during an eruption replaces the running routine, so two never throw lava at once.
void Volcano::CallAEruptions() {
    StopRoutine(eruption_);
    eruption_ = StartRoutine(CallAEruptionsAuto());
}

engine::Routine Volcano::CallAEruptionsAuto() {
    lavaThrown_ = 0;
    if (CameraManager* camera = CameraManager::instance()) camera->ShakeByEarthquake(7);
    engine::GameObject* cone = axis_.get();
    if (!cone) co_return;
    engine::Vec3 rest = cone->localPosition();
    cone->SetLocalPosition({rest.x, kSunkY, rest.z});
    // The random target gives each volcano its own height, between -1 and 6 in local units.
    engine::Tween rise = engine::Tweens::LocalMoveY(cone, Random::Range(-1.0f, 6.0f), kRiseSeconds)
                             .SetEase(engine::Ease::InOutSine);
    while (!rise.IsComplete()) co_await engine::WaitSeconds(kPollSeconds);
    co_await engine::WaitSeconds(kPauseAfterRise);

    // The loop counts fixed steps, not real time: 7 s in steps of 0.4 makes 18 throws, though each
    // gap varies between 0.32 and 0.48 s.
    for (float remaining = eruptionsTime; remaining > 0; remaining -= lavaBlockCountDown) {
        ThrowLavaBlock();
        if (AudioManager* audio = AudioManager::instance()) audio->PlaySound(audioEnum::MeteorFly);
        co_await engine::WaitSeconds(lavaBlockCountDown * Random::Range(0.8f, 1.2f));
    }

    // This tween is not awaited. It despawns the volcano 3 + 4 = 7 s from here, after the routine
    // has ended.
    engine::Tweens::LocalMoveY(cone, kSunkY, kSinkSeconds)
        .SetDelay(kSinkDelay)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([self = engine::Ref<engine::GameObject>(gameObject())] {
            if (engine::GameObject* volcano = self.get()) PoolManager::Despawn(volcano, true);
        });
    // Waits as long as the tween's delay, so the shake falls on the start of the sinking.
    co_await engine::WaitSeconds(kSinkDelay);
    if (CameraManager* camera = CameraManager::instance()) camera->ShakeByEarthquake(4);
}

void Volcano::ThrowLavaBlock() {
    PoolManager* pools = PoolManager::instance();
    engine::GameObject* crater = spawnPos_.get();
    if (!pools || !crater) return;
    engine::GameObject* lava =
        PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::LavaBlock));
    if (!lava) return;
    engine::Vec3 c = crater->position();
    lava->SetPosition({c.x + Random::Range(-3.0f, 3.0f), c.y + Random::Range(-3.0f, 3.0f), 0});
    lava->SetEulerAngles({0, 0, float(Random::Range(0, 360))});
    lava->SetParent(pools->skillObjHolder());
    lava->SetActive(true);
    float scale = Random::Range(0.8f, 1.1f);
    lava->SetLocalScale({scale, scale, scale});
    if (auto* body = lava->GetComponent<engine::Rigidbody2D>()) {
        // With the default fields this is up to 12.6 sideways either way and 19.6 to 36.4 upwards.
        body->SetVelocity({Random::Range(-spreadVolum, spreadVolum) * eruptionsForce,
                           Random::Range(0.7f, 1.3f) * eruptionsForce});
        body->SetAngularVelocity(angularForce * Random::Range(-1.0f, 1.0f));
    }
    // Reached only when a block was really spawned; a failed throw still uses up eruption time.
    ++lavaThrown_;
}
