/*
 * Flies the transport from right to left and drops bombs inside a window of x positions. OnEnable
 * sets up the whole run, so taking the plane from its pool is enough to start it. Update then
 * tests time, bombs left and position on each frame. The move tween's end returns the plane to the
 * pool, and OnDisable stops the tweens.
 */
#include "game/skills/military/C130Hercules.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/frame/HelperFuction.h"
#include "game/frame/PoolManager.h"
#include "game/maps/MapManager.h"
#include "game/skills/SkillObjects.h"
#include "game/ui/AudioManager.h"
#include "game/ui/CameraManager.h"

ENGINE_REGISTER_COMPONENT(C130Hercules, "C130Hercules")

using engine::GameObject;

void C130Hercules::GetAllComponents() {
    VehicleBase::GetAllComponents();
    propeller = HelperFuction::FindFirstChildWithName(gameObject(), "propeller");
    bombingDropPos_ = HelperFuction::FindFirstChildWithName(gameObject(), "bombingDropPos");
}

void C130Hercules::OnEnable() {
    VehicleBase::OnEnable();
    CameraManager* cameras = CameraManager::instance();
    engine::Camera* camera = engine::Camera::main();
    if (!cameras || !camera) return;
    nextTimeDropBomb = engine::Time::time + kFirstDropDelay;
    remainBomb = bombCount;
    float rightEdge = cameras->GetRightPosButOriginalSize().x;
    // The same y serves the start and the end of the move, so the flight is level.
    float y = cameras->GetCameraTopEdgePos().y -
              engine::Random::Range(kEntryBelowTop.x, kEntryBelowTop.y);
    gameObject()->SetPosition({rightEdge + kEntryPastRight, y, camera->gameObject()->position().z});
    if (GameObject* p = propeller.get()) {
        engine::Tweens::KillAll(p);
        p->SetLocalEulerAngles({});
        engine::Tweens::LocalRotate(p, {360, 0, 0}, kPropellerTurnSeconds, engine::RotateMode::Beyond360)
            .SetRelative()
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental);
    }
    engine::Tweens::Move(gameObject(), {MapManager::leftBorderPos.x - kExitPastBorder, y, 0}, moveSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] { DisableThis(); });
    // The window is fixed in world positions here, so later camera movement does not shift it. The
    // plane flies towards smaller x and therefore passes startBombingPosX first.
    startBombingPosX = rightEdge - kWindowInsideRight;
    endBombingPosX = cameras->GetLeftPosButOriginalSize().x + kWindowInsideLeft;
}

void C130Hercules::OnDisable() {
    VehicleBase::OnDisable();
    engine::Tweens::KillAll(gameObject());
    // The propeller loops without end on its own object, so killing the root's tweens would not
    // stop it.
    if (GameObject* p = propeller.get()) engine::Tweens::KillAll(p);
}

void C130Hercules::Update() {
    TryDropBomb();
}

void C130Hercules::TryDropBomb() {
    float now = engine::Time::time;
    float x = gameObject()->position().x;
    // Both window edges are excluded. The timer is not moved on while the plane is outside, so if
    // the first delay has run out by then, a bomb falls on the first frame inside.
    if (now < nextTimeDropBomb || remainBomb <= 0 || x <= endBombingPosX || x >= startBombingPosX)
        return;
    // The count drops before the whistle test further down. With a bombCount of 20, the third bomb
    // leaves 17, which is bombCount - 3, and the fifth leaves 15.
    --remainBomb;
    nextTimeDropBomb = now + kDropInterval;
    GameObject* from = bombingDropPos_ ? bombingDropPos_.get() : gameObject();
    GameObject* bomb = SkillObjects::Spawn(PrefabsSkillName::C130HerculesBomb, from->position());
    if (auto* rb = bomb ? bomb->GetComponent<engine::Rigidbody2D>() : nullptr) {
        // On an unrotated plane the right axis is +x, so the negative factor sends the bomb
        // towards -x, the way the plane is flying.
        rb->SetVelocity(gameObject()->right().xy() * -kBombBackSpeed);
        rb->SetAngularVelocity(engine::Random::Range(-1.0f, 1.0f) * kBombSpin);
    }
    // A whistle for the third, fourth and fifth bombs of the stick.
    if (remainBomb >= bombCount - 5 && remainBomb <= bombCount - 3)
        if (AudioManager* audio = AudioManager::instance())
            audio->PlaySound(audioEnum::BombFalling, 0);
}

void C130Hercules::DisableThis() {
    PoolManager::Despawn(gameObject());
}
