/*
 * Runs a black hole from opening to burst. OnEnable starts the countdown, Update turns the swirl,
 * and FixedUpdate counts down and, at zero, bursts the core, shows the explosion and returns the
 * hole to its pool.
 */
#include "game/skills/nature/BlackHole.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PointEffector2D.h"
#include "engine/resources/FieldReader.h"
#include "game/frame/HelperFuction.h"
#include "game/frame/PoolManager.h"
#include "game/frame/TagAndLayerHolder.h"
#include "game/skills/nature/BlackHoleSuck.h"
#include "game/skills/nature/SkillEffects.h"

ENGINE_REGISTER_COMPONENT(BlackHole, "BlackHole")

void BlackHole::Read(const engine::Json& fields, engine::TemplateContext& ctx) {
    engine::FieldReader(fields, ctx).Read("swirlSpeed", swirlSpeed);
}

void BlackHole::Awake() {
    if (engine::GameObject* core =
            HelperFuction::FindFirstChildWithName(gameObject(), "blackHoleSuck"))
        blackHoleSuck_ = core->GetComponent<BlackHoleSuck>();
    swirl_ = HelperFuction::FindFirstChildWithName(gameObject(), "swirl");
    // The collider mask limits the pull to the layers named for black holes; other layers are left
    // alone by the field.
    if (auto* field = gameObject()->GetComponent<engine::PointEffector2D>()) {
        field->SetUseColliderMask(true);
        field->SetColliderMask(TagAndLayerHolder::GetPointEffector2DBlackHoleLayers());
    }
}

// Awake does not run again for a reused hole, so the state that the last burst left behind is
// reset here.
void BlackHole::OnEnable() {
    isExploded = false;
    remainMainTime = lifeTime;
    gameObject()->SetLocalScale({1, 1, 1});
}

void BlackHole::Update() {
    if (engine::GameObject* swirl = swirl_.get()) {
        engine::Vec3 e = swirl->localEulerAngles();
        // At the default -120 degrees a second the swirl makes a full clockwise turn every 3
        // seconds, whatever the frame rate.
        swirl->SetLocalEulerAngles({0, 0, e.z + swirlSpeed * engine::Time::deltaTime});
    }
}

void BlackHole::FixedUpdate() {
    if (isExploded) return;
    remainMainTime -= engine::Time::fixedDeltaTime;
    if (remainMainTime > 0) return;
    isExploded = true;
    // The core must burst before the hole is despawned, while the kept objects can still be thrown
    // from its current position.
    if (BlackHoleSuck* core = blackHoleSuck_.get()) core->Explode();
    CreateExplodeEffect();
    // Handed back rather than left switched off, so that a map reset finds it parked.
    PoolManager::Despawn(gameObject());
}

void BlackHole::CreateExplodeEffect() {
    if (PoolManager* pools = PoolManager::instance())
        SkillEffects::Place(pools->GetSkillPrefabs(PrefabsSkillName::BlackHoleExplodeEffect),
                            gameObject()->position().xy());
}
