/*
 * Runs one ship's attack as a chain of tweens and routines. AttackThisPos places the ship and
 * tweens it to its stop; the tween's completion starts StartAttackProcess, which aims, fires,
 * sweeps, fades and folds in fixed steps, and FlyAway returns the ship to the pool. The gun and
 * the eye are two Beam records handled by the same methods, and each keeps its last collider and
 * ray start between frames. The waits in the routine are matched to tween durations elsewhere, so
 * changing one means checking the other. ResetParts undoes all of this when the ship is disabled,
 * because the object is reused.
 */
#include "game/skills/nature/ToiletMotherShipControl.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/frame/HelperFuction.h"
#include "game/frame/PoolManager.h"
#include "game/frame/TagAndLayerHolder.h"
#include "game/maps/MapManager.h"
#include "game/shell/GameManager.h"
#include "game/skills/nature/SkillEffects.h"
#include "game/ui/AudioManager.h"
#include "game/ui/CameraManager.h"
#include "game/world/ObjectBase.h"

ENGINE_REGISTER_COMPONENT(ToiletMotherShipControl, "ToiletMotherShipControl")

using engine::GameObject;
using engine::Vec2;
using engine::Tweens::KillAll;

namespace {

float AngleOf(Vec2 d) {
    return std::atan2(d.y, d.x) * engine::kRad2Deg;
}

// A missing part counts as the world origin, so the aiming code can run without checking each
// pivot.
Vec2 PositionOf(const engine::Ref<GameObject>& object) {
    GameObject* g = object.get();
    return g ? g->position().xy() : Vec2{};
}

void PlayEffect(engine::ParticleSystem* effect) {
    if (effect) effect->Play();
}

void PlaceEffect(engine::ParticleSystem* effect, Vec2 at) {
    if (effect) effect->gameObject()->SetPosition({at.x, at.y, 0});
}

template <class T>
engine::Ref<T> ChildComponent(GameObject* root, std::string_view name) {
    GameObject* child = HelperFuction::FindFirstChildWithName(root, name);
    return engine::Ref<T>(child ? child->GetComponent<T>() : nullptr);
}

}  // namespace

Vec2 ToiletMotherShipControl::Beam::origin() const {
    engine::LineRenderer* l = line.get();
    return l ? l->gameObject()->position().xy() : Vec2{};
}

void ToiletMotherShipControl::Awake() {
    // The masks are static: the first ship to wake fills them and later ones reuse them, since
    // zero means not yet looked up.
    if (!laserHitLayer) laserHitLayer = TagAndLayerHolder::GetToiletLaserHitLayer();
    if (!groundLayer) groundLayer = engine::Layers::GetMask({TagAndLayerHolder::groundLayerMask});
    GameObject* root = gameObject();
    auto find = [root](std::string_view name) {
        return engine::Ref<GameObject>(HelperFuction::FindFirstChildWithName(root, name));
    };
    head_ = find("head");
    body1_ = find("body1");
    body2_ = find("body2");
    body3_ = find("body3");
    engine_ = find("engine");
    mainGunAxis_ = find("mainGunAxis");
    gunCenterPos_ = find("gunCenterPos");
    headAxis_ = find("headAxis");
    headCenterPos_ = find("headCenterPos");
    gun_.line = ChildComponent<engine::LineRenderer>(root, "gunLaser");
    eye_.line = ChildComponent<engine::LineRenderer>(root, "eyeLaser");
    gun_.startEffect = ChildComponent<engine::ParticleSystem>(root, "gunLaserStartEffect");
    gun_.endEffect = ChildComponent<engine::ParticleSystem>(root, "gunLaserEndEffect");
    eye_.startEffect = ChildComponent<engine::ParticleSystem>(root, "eyeLaserStartEffect");
    eye_.endEffect = ChildComponent<engine::ParticleSystem>(root, "eyeLaserEndEffect");
    // Copied once here, so a later change to the static tuning values does not reach a ship that
    // is already awake.
    gun_.damage = gunLaserDame;
    gun_.force = gunLaserForce;
    gun_.width = laserInGunWidth;
    eye_.damage = eyeLaserDame;
    eye_.force = eyeLaserForce;
    eye_.width = laserInEyeWidth;
    // Has to follow the width assignments: it writes each beam's width into its line, which would
    // be 0 before them.
    HideBeams();
}

void ToiletMotherShipControl::OnDisable() {
    ResetParts();
}

float ToiletMotherShipControl::AimAngle(Vec2 direction) const {
    // Flipping x undoes the mirroring. On a mirrored ship the direction {-10, -10} becomes {10,
    // -10} and gives -45 degrees, the same as {10, -10} on an unmirrored one; without the flip it
    // would be -135.
    bool mirrored = gameObject()->localScale().x < 0;
    return AngleOf({mirrored ? -direction.x : direction.x, direction.y});
}

void ToiletMotherShipControl::AttackThisPos(Vec2 _attackPos) {
    if (GameObject* e = engine_.get()) e->SetLocalEulerAngles({0, 0, kEngineTilt});
    // The order matters: the start position fixes the side and the height, the scale follows from
    // the side, and GetMovePos reads the height back from the ship.
    bool fromLeft = SetStartPos(_attackPos);
    SetScale(fromLeft);
    Vec2 stop = GetMovePos(_attackPos, fromLeft);
    // Speed based, so moveSpeed is in units per second and a longer approach takes longer.
    engine::Tweens::Move(gameObject(), {stop.x, stop.y, 0}, moveSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([self = engine::Ref<ToiletMotherShipControl>(this), _attackPos, fromLeft] {
            // The ship may be gone by the time the tween ends, so the callback holds a Ref and
            // checks it.
            ToiletMotherShipControl* ship = self.get();
            if (!ship) return;
            if (GameObject* e = ship->engine_.get())
                engine::Tweens::LocalRotateZ(e, 0, 0.85f)
                    .SetDelay(0.2f)
                    .SetEase(engine::Ease::InOutSine);
            ship->StartRoutine(ship->StartAttackProcess(_attackPos, fromLeft));
        });
}

bool ToiletMotherShipControl::SetStartPos(Vec2 _attackPos) {
    CameraManager* cameras = CameraManager::instance();
    engine::Camera* camera = engine::Camera::main();
    float cameraX = camera ? camera->gameObject()->position().x : 0;
    // The ship enters from the side opposite the target and so crosses the view. With the camera
    // at x 0, a target at 60 brings it from the left, one at -60 from the right, and one at 25
    // lies within kRandomSideReach, where chance decides.
    bool fromLeft = std::fabs(_attackPos.x - cameraX) < kRandomSideReach
                        ? HelperFuction::TrueOrFasle()
                        : _attackPos.x > cameraX;
    float x = 0;
    float y = 0;
    if (cameras) {
        x = fromLeft ? cameras->GetLeftPosButOriginalSize().x - kOffscreen
                     : cameras->GetRightPosButOriginalSize().x + kOffscreen;
        y = cameras->GetCameraTopEdgePos().y;
    }
    // Both bounds are negative, so the ship flies 20 to 30 units below the top edge.
    y += engine::Random::Range(kBelowTop.x, kBelowTop.y);
    gameObject()->SetPosition({x, y, 0});
    return fromLeft;
}

void ToiletMotherShipControl::SetScale(bool _moveFromLeft) {
    engine::Vec3 s = gameObject()->localScale();
    // Built from the absolute value, so a pooled ship that was mirrored on its last flight gets
    // the right sign whatever it had before.
    gameObject()->SetLocalScale({_moveFromLeft ? std::fabs(s.x) : -std::fabs(s.x), s.y, s.z});
}

Vec2 ToiletMotherShipControl::GetMovePos(Vec2 _attackPos, bool _moveFromLeft) {
    // Stops 30 to 45 units before the target on the side it came from: for a target at x 100
    // reached from the left, that is between 55 and 70. Keeping y makes the flight level.
    float shortBy = engine::Random::Range(kStopShort.x, kStopShort.y);
    return {_attackPos.x + (_moveFromLeft ? -shortBy : shortBy), gameObject()->position().y};
}

void ToiletMotherShipControl::ShakeHead(float _duration) {
    if (GameObject* axis = headAxis_.get())
        engine::Tweens::ShakeRotation(axis, {0, 0, 50}, _duration, 50, 90, true)
            .SetEase(engine::Ease::Linear);
}

engine::Routine ToiletMotherShipControl::StartAttackProcess(Vec2 _attackPos, bool _moveFromLeft) {
    ShakeHead(2);
    // Outlasts the 2 second shake, which turns the same head axis that RotateHeadToStartAttack is
    // about to aim.
    co_await engine::WaitSeconds(2.3f);

    RotateGun(_attackPos);
    float b = GetBodyRotate(_attackPos);
    // Must run before the body tweens start, because it poses the bodies itself and leaves them at
    // zero rotation.
    Vec2 eyeLater = GetLasreEyePosInFuture(b);
    for (GameObject* body : {body1_.get(), body2_.get(), body3_.get()})
        if (body) engine::Tweens::LocalRotateZ(body, b, 0.2f);
    RotateHeadToStartAttack(_attackPos, eyeLater);
    // Leaves the 0.2 second aiming turns time to finish before the beams open.
    co_await engine::WaitSeconds(0.4f);

    SkillEffects::Play(audioEnum::ToiletShootLaser);
    LaserMoveToAttackPos(gun_, _attackPos, 0.1f);
    // Shifting the eye's target by the gap between the two origins keeps the beams parallel. With
    // the gun at (0, 0), the eye at (2, 3) and the target at (50, -20), the eye fires at (52,
    // -17).
    LaserMoveToAttackPos(eye_, _attackPos + (eye_.origin() - gun_.origin()), 0.1f);
    co_await engine::WaitSeconds(0.1f);

    co_await LaserAttackAuto(_attackPos);
    co_await engine::WaitSeconds(0.2f);
    co_await DragLaserForward();
    co_await FadeLaser();
    co_await engine::WaitSeconds(0.2f);

    RotatePartsToStartPos(0.5f);
    // Covers the whole folding: 0.5 s for the pivots, then 0.3 s for the engine, whose turn is
    // delayed until they are done.
    co_await engine::WaitSeconds(0.8f);
    ShakeHead(5);
    FlyAway(_moveFromLeft);
}

void ToiletMotherShipControl::RotateGun(Vec2 _pos) {
    if (GameObject* axis = mainGunAxis_.get())
        engine::Tweens::RotateZ(axis, AimAngle(_pos - PositionOf(gunCenterPos_)), 0.2f)
            .SetEase(engine::Ease::InSine);
}

float ToiletMotherShipControl::GetBodyRotate(Vec2 _attackPos) const {
    // A target level with the head counts as below it and gives the negative tilt.
    return _attackPos.y > PositionOf(head_).y ? kBodyTilt : -kBodyTilt;
}

// Finds where the eye will be after the body turn by posing the bodies at the final angle, reading
// the eye and putting them back, all within one call so the pose is not seen. It restores zero
// rather than the earlier angle, so the bodies must be unrotated when it is called.
Vec2 ToiletMotherShipControl::GetLasreEyePosInFuture(float _bodyRotateAngle) {
    GameObject* bodies[] = {body1_.get(), body2_.get(), body3_.get()};
    for (GameObject* body : bodies)
        if (body) body->SetLocalEulerAngles({0, 0, _bodyRotateAngle});
    Vec2 eye = eye_.origin();
    for (GameObject* body : bodies)
        if (body) body->SetLocalRotation(engine::Quat::Identity());
    return eye;
}

void ToiletMotherShipControl::RotateHeadToStartAttack(Vec2 _attackPos, Vec2 _laserEyePosInFuture) {
    // The same parallel shift as for the opening shot, but with the eye's position after the body
    // tilt, since head and bodies turn at the same time.
    Vec2 aimed = _attackPos + (_laserEyePosInFuture - gun_.origin());
    if (GameObject* axis = headAxis_.get())
        engine::Tweens::RotateZ(axis, AimAngle(aimed - PositionOf(headCenterPos_)), 0.2f)
            .SetEase(engine::Ease::InSine);
}

void ToiletMotherShipControl::ShowBeam(Beam& beam, Vec2 to) {
    engine::LineRenderer* line = beam.line.get();
    if (!line) return;
    Vec2 from = beam.origin();
    line->SetPositions({{from.x, from.y, 0}, {to.x, to.y, 0}});
    line->SetEnabled(true);
    PlaceEffect(beam.endEffect.get(), to);
}

void ToiletMotherShipControl::LaserMoveToAttackPos(Beam& beam, Vec2 _attackPos, float _moveTime) {
    PlayEffect(beam.startEffect.get());
    PlayEffect(beam.endEffect.get());
    engine::LineRenderer* line = beam.line.get();
    if (!line) return;
    Vec2 from = beam.origin();
    line->SetStartWidth(beam.width);
    line->SetEndWidth(beam.width);
    // Starts the beam with zero length at its origin. If the ray below meets nothing within its
    // reach, it stays so until LaserAttackAuto begins to draw.
    ShowBeam(beam, from);
    engine::RaycastHit2D hit =
        engine::Physics2D::Raycast(from, _attackPos - from, kOpeningRayLength, laserHitLayer);
    if (!hit) return;
    // Shared by the getter, the setter and the update, so the moving end outlives this function.
    // The tween belongs to the line, which lets ResetParts kill it by that line; the update also
    // holds a reference to the beam.
    auto end = std::make_shared<Vec2>(from);
    engine::Tweens::To<Vec2>(
        line, [end] { return *end; }, [end](Vec2 v) { *end = v; }, hit.point, _moveTime)
        .OnUpdate([&beam, end] { ShowBeam(beam, *end); });
}

engine::Routine ToiletMotherShipControl::LaserAttackAuto(Vec2 _laserGunAttackPos) {
    // One direction serves both beams. It keeps its full length, and LaserDame multiplies it by
    // the beam's force, so the push grows with the distance from gun to target.
    Vec2 d = _laserGunAttackPos - gun_.origin();
    // Each attack begins its burning rays at the muzzles again; otherwise they would start where
    // the last attack ended.
    gun_.lastHitPos = gun_.origin();
    eye_.lastHitPos = eye_.origin();
    float remaining = laserAttackTime;
    while (true) {
        co_await engine::NextFrame();
        remaining -= engine::Time::deltaTime;
        // Checked before the damage, so the frame that uses up the time does not burn.
        if (remaining <= 0) break;
        LaserDame(gun_, d);
        LaserDame(eye_, d);
    }
}

void ToiletMotherShipControl::LaserDame(Beam& beam, Vec2 _direction) {
    // The ray starts at the last hit point, while ShowBeam still draws from the beam's origin, so
    // the visible beam stays whole as the burning point advances. A miss leaves the start point
    // unchanged.
    engine::RaycastHit2D hit =
        engine::Physics2D::Raycast(beam.lastHitPos, _direction, laserAttackDistance, laserHitLayer);
    if (!hit) {
        ShowBeam(beam, beam.origin() + _direction.Normalized() * laserAttackDistance);
        return;
    }
    ShowBeam(beam, hit.point);
    // The component is looked up only when the collider changes. Ground without an ObjectBase
    // leaves lastHit empty: the beam still ends there, but nothing is damaged.
    if (hit.collider != beam.lastCollider.get()) {
        beam.lastCollider = hit.collider;
        beam.lastHit = hit.collider->gameObject()->GetComponent<ObjectBase>();
    }
    if (ObjectBase* object = beam.lastHit.get()) {
        object->Damage(beam.damage);
        object->IAddVelocityForce(_direction * beam.force);
        ++laserHits;
        float now = engine::Time::time;
        // Damage lands on each burning frame, but explosions are held to one per 0.6 s for each
        // beam, as each has its own time.
        if (now > beam.lastExplodeTime + kExplodeInterval) {
            beam.lastExplodeTime = now;
            LaserExplode(hit.point);
        }
    }
    beam.lastHitPos = hit.point;
}

void ToiletMotherShipControl::LaserExplode(Vec2 _pos) {
    ++laserExplosions;
    int hurt = 0;
    for (engine::Collider2D* c :
         engine::Physics2D::OverlapCircleAll(_pos, laserExplodeRadius, laserHitLayer)) {
        auto* object = c->gameObject()->GetComponent<ObjectBase>();
        if (!object) continue;
        object->Damage(laserExplodeDame);
        Vec2 away = (object->gameObject()->position().xy() - _pos).Normalized();
        object->IAddVelocityForce(away * laserExplodeForce);
        // Only colliders with an ObjectBase count towards the limit, so plain ground does not use
        // up one of the three places.
        if (++hurt == kExplodeTargets) break;
    }
    if (PoolManager* pools = PoolManager::instance())
        SkillEffects::Place(pools->GetExplodeEffect(ToiletLaserExplode), _pos);
}

engine::Routine ToiletMotherShipControl::DragLaserForward() {
    SkillEffects::Play(audioEnum::ToiletLaser);
    GameObject* axis = headAxis_.get();
    if (!axis) co_return;
    Vec2 eyeEnd = eye_.endEffect ? eye_.endEffect->gameObject()->position().xy() : eye_.origin();
    // Snaps the head along the beam as it is now drawn, from the eye to its end effect, so the
    // sweep starts from there.
    axis->SetEulerAngles({0, 0, AimAngle(eyeEnd - eye_.origin())});
    // Read after the snap, so any shift of the eye from that turn is included. With the eye at -50
    // degrees from the head's centre, the sweep ends at -35.
    float target = AimAngle(eye_.origin() - PositionOf(headCenterPos_)) + kSweepDegrees;
    sweepSteps_ = 0;
    lastTimeBurnObjectInDrag_ = 0;
    // The update captures `this` directly; ResetParts kills the tweens on this axis when the ship
    // is disabled.
    engine::Tweens::RotateZ(axis, target, kSweepSeconds)
        .SetEase(engine::Ease::Linear)
        .OnUpdate([this] { SweepStep(++sweepSteps_); });
    co_await engine::WaitSeconds(kSweepSeconds + 0.5f);
}

// Runs on each tween update and steers both beams along the line from the head's centre through
// the eye. Drawing happens on every step, burning only on even ones (2, 4, 6), which halves the
// hits.
void ToiletMotherShipControl::SweepStep(int n) {
    Vec2 d = eye_.origin() - PositionOf(headCenterPos_);
    DrawBeamToGround(eye_, d);
    if (n % 2 == 0) BurnInSweep(eye_, d, true);
    // The gun copies the head's rotation before its own beam is drawn, so its origin is current
    // and the beams stay parallel.
    if (GameObject* gunAxis = mainGunAxis_.get())
        if (GameObject* axis = headAxis_.get()) gunAxis->SetRotation(axis->rotation());
    DrawBeamToGround(gun_, d);
    if (n % 2 == 0) BurnInSweep(gun_, d, false);
}

void ToiletMotherShipControl::DrawBeamToGround(Beam& beam, Vec2 direction) {
    Vec2 from = beam.origin();
    engine::RaycastHit2D hit =
        engine::Physics2D::Raycast(from, direction, kDrawingRayLength, groundLayer);
    if (hit) {
        PlaceEffect(beam.startEffect.get(), from);
        ShowBeam(beam, hit.point);
    } else if (engine::LineRenderer* line = beam.line.get(); line && line->positionCount() == 2) {
        // Without ground in reach the line keeps its last end, and the effect is held there. The
        // count check makes sure that point 1 exists.
        PlaceEffect(beam.endEffect.get(), line->GetPosition(1).xy());
    }
}

void ToiletMotherShipControl::BurnInSweep(Beam& beam, Vec2 direction, bool shakeOnGround) {
    engine::RaycastHit2D hit =
        engine::Physics2D::Raycast(beam.origin(), direction, kSweepBurnRayLength, laserHitLayer);
    if (!hit) return;
    if (hit.collider != beam.lastCollider.get()) {
        beam.lastCollider = hit.collider;
        beam.lastHit = hit.collider->gameObject()->GetComponent<ObjectBase>();
        // Inside the collider change, so dragging along one piece of ground shakes the camera once
        // rather than at each step. Only the eye passes true, which avoids a second shake from the
        // gun.
        if (shakeOnGround && hit.collider->gameObject()->CompareTag(TagAndLayerHolder::groundTag))
            if (CameraManager* camera = CameraManager::instance()) camera->ShakeByBombingB29();
    }
    ObjectBase* object = beam.lastHit.get();
    if (!object) return;
    object->Damage(beam.damage);
    object->IAddVelocityForce(direction * beam.force);
    ++laserHits;
    float now = engine::Time::time;
    // Limits only the visual effect; the damage above is already done. Both beams share this time,
    // unlike the explosions in LaserDame.
    if (GameManager::effectIsOn() && now > lastTimeBurnObjectInDrag_ + kExplodeInterval) {
        lastTimeBurnObjectInDrag_ = now;
        if (PoolManager* pools = PoolManager::instance())
            SkillEffects::Place(pools->GetExplodeEffect(ToiletLaserBurning), hit.point);
    }
}

engine::Routine ToiletMotherShipControl::FadeLaser() {
    engine::LineRenderer* lines[] = {gun_.line.get(), eye_.line.get()};
    // The wider line decides when the fade ends. With no lines left it gives 0 and the loop is
    // skipped.
    auto widest = [&lines] {
        float w = 0;
        for (engine::LineRenderer* l : lines)
            if (l) w = std::max(w, l->startWidth());
        return w;
    };
    while (widest() > kFadedWidth) {
        for (engine::LineRenderer* l : lines) {
            if (!l) continue;
            // At 2 units per second the gun's 0.3 reaches the 0.2 limit in about 0.05 s. The clamp
            // keeps a long frame from making the width negative.
            float w = std::max(0.0f, l->startWidth() - kFadeSpeed * engine::Time::deltaTime);
            l->SetStartWidth(w);
            l->SetEndWidth(w);
        }
        co_await engine::NextFrame();
    }
    HideBeams();
}

void ToiletMotherShipControl::RotatePartsToStartPos(float _time) {
    for (GameObject* pivot :
         {mainGunAxis_.get(), headAxis_.get(), body1_.get(), body2_.get(), body3_.get()})
        if (pivot) engine::Tweens::LocalRotateZ(pivot, 0, _time);
    if (GameObject* e = engine_.get())
        engine::Tweens::LocalRotateZ(e, kEngineTilt, 0.3f)
            .SetDelay(_time)
            .SetEase(engine::Ease::InOutSine);
}

void ToiletMotherShipControl::FlyAway(bool _moveFromLeft) {
    // Leaves on the far side, still facing the way it came, and aims past the border of the map
    // rather than of the view.
    float x = _moveFromLeft ? MapManager::rightBorderPos.x + kOffscreen
                            : MapManager::leftBorderPos.x - kOffscreen;
    engine::Tweens::MoveX(gameObject(), x, moveSpeed * 1.5f)
        .SetSpeedBased()
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([self = engine::Ref<ToiletMotherShipControl>(this)] {
            if (ToiletMotherShipControl* ship = self.get()) {
                ++shipsFlownOff;
                PoolManager::Despawn(ship->gameObject());
            }
        });
}

void ToiletMotherShipControl::HideBeams() {
    for (Beam* beam : {&gun_, &eye_}) {
        if (engine::LineRenderer* line = beam->line.get()) {
            line->SetEnabled(false);
            // ShowBeam passes world positions, so the line must not read them as local to the
            // moving ship.
            line->SetUseWorldSpace(true);
            // Restores the full width that FadeLaser took away, ready for the next use.
            line->SetStartWidth(beam->width);
            line->SetEndWidth(beam->width);
        }
        for (engine::ParticleSystem* effect : {beam->startEffect.get(), beam->endEffect.get()})
            if (effect) effect->Stop();
    }
}

void ToiletMotherShipControl::ResetParts() {
    // Tweens are killed before the rotations are cleared; one still running would turn its pivot
    // away from zero again.
    KillAll(gameObject());
    for (GameObject* pivot : {engine_.get(), mainGunAxis_.get(), headAxis_.get(), body1_.get(),
                              body2_.get(), body3_.get()}) {
        if (!pivot) continue;
        KillAll(pivot);
        pivot->SetLocalRotation(engine::Quat::Identity());
    }
    for (Beam* beam : {&gun_, &eye_}) {
        if (beam->line) KillAll(beam->line.get());
        // Forgetting the last target makes the next attack look up its object afresh.
        beam->lastCollider.reset();
        beam->lastHit.reset();
    }
    HideBeams();
}
