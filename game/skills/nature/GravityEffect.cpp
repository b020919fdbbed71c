/*
 * Runs a timed routine over two physics fields, a beam, two particle effects and a tween.
 * RenovationProcess places the object and starts the routine, which switches the fields in turn.
 * Meanwhile Update probes for the ground and writes belowGroundPos, which the falling ball, the
 * crater and the dirt read. StopProcess is the common way back to rest, shared by Awake, OnDisable
 * and a restart. Each step tests the component it uses, so a weapon lacking one of the children
 * still runs its cycles.
 */
#include "game/skills/nature/GravityEffect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PointEffector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/FieldReader.h"
#include "engine/tween/Tweens.h"
#include "game/frame/HelperFuction.h"
#include "game/frame/PoolManager.h"
#include "game/frame/TagAndLayerHolder.h"
#include "game/shell/GameManager.h"
#include "game/skills/nature/SkillEffects.h"
#include "game/ui/AudioManager.h"
#include "game/ui/CameraManager.h"
#include "game/world/BlockBase.h"
#include "game/world/DigInGround.h"

ENGINE_REGISTER_COMPONENT(GravityEffect, "GravityEffect")

using engine::GameObject;
using engine::Vec2;

namespace {

// Gives null both when the child is missing and when it lacks the component, so callers need a
// single test.
template <class T>
T* ChildComponent(GameObject* root, std::string_view name) {
    GameObject* child = HelperFuction::FindFirstChildWithName(root, name);
    return child ? child->GetComponent<T>() : nullptr;
}

}  // namespace

void GravityEffect::Read(const engine::Json& fields, engine::TemplateContext& ctx) {
    engine::FieldReader(fields, ctx).Read("size", size);
}

void GravityEffect::Awake() {
    pullableLayer = TagAndLayerHolder::GetPullableGravityWeaponLayers();
    pull_ = ChildComponent<engine::AreaEffector2D>(gameObject(), "pull");
    smash_ = ChildComponent<engine::PointEffector2D>(gameObject(), "smash");
    laserEffect_ = ChildComponent<engine::LineRenderer>(gameObject(), "LaserEffect");
    sourceEffect_ = ChildComponent<engine::ParticleSystem>(gameObject(), "sourceEffect");
    powerEffect_ = ChildComponent<engine::ParticleSystem>(gameObject(), "powerEffect");
    if (pull_) {
        // The collider mask limits the field to the pullable layers. The smash field below gets
        // its own mask, so the two can act on different objects.
        pull_->SetUseColliderMask(true);
        pull_->SetColliderMask(pullableLayer);
    }
    if (smash_) {
        smash_->SetUseColliderMask(true);
        smash_->SetColliderMask(TagAndLayerHolder::GetSmashableGravityWeaponLayers());
    }
    // Leaves both fields and the beam off, whatever state the template gave them, until
    // RenovationProcess is called.
    StopProcess();
}

void GravityEffect::Update() {
    ++updateIndex;
    // The ray is cast every fifth frame of a running process, about 12 times a second at 60 frames
    // per second.
    if (!inRenovationProcess || updateIndex % kGroundProbeFrames != 0) return;
    static const int groundMask = engine::Layers::GetMask({TagAndLayerHolder::groundLayerMask});
    engine::RaycastHit2D hit = engine::Physics2D::Raycast(gameObject()->position().xy(), {0, -1},
                                                          kGroundProbeLength, groundMask);
    // A miss keeps the last known ground point, so the ball and the crater still have a place to
    // go.
    if (hit) belowGroundPos = hit.point;
    if (pull_ && pull_->enabled()) MeasureLift();
}

void GravityEffect::OnDisable() {
    StopProcess();
}

void GravityEffect::RenovationProcess(Vec2 _pos) {
    // A weapon started again in mid-run first drops its old routine and tween; otherwise two
    // routines would switch the same fields.
    if (inRenovationProcess) StopProcess();
    gameObject()->SetPosition({_pos.x, _pos.y, 0});
    // Stands in as the ground point until the first probe hits.
    belowGroundPos = _pos;
    process_ = StartRoutine(RenovationProcessAuto());
}

engine::Routine GravityEffect::RenovationProcessAuto() {
    Vec2 at = gameObject()->position().xy();
    // Without a camera manager the beam and the ball start at the weapon's own height.
    float top = at.y;
    if (CameraManager* camera = CameraManager::instance())
        top = camera->GetTopPosButOriginalSize().y;
    Vec2 source{at.x, top};
    if (engine::LineRenderer* beam = laserEffect_.get()) {
        beam->SetUseWorldSpace(true);
        beam->SetPositions({{source.x, source.y, 0}, {at.x, at.y - kBeamBelowGround, 0}});
        beam->SetEnabled(true);
    }
    if (engine::ParticleSystem* effect = sourceEffect_.get(); effect && GameManager::effectIsOn()) {
        effect->gameObject()->SetPosition({source.x, source.y, 0});
        effect->Play();
    }
    inRenovationProcess = true;
    // One cycle waits 3 + 0.5 + 0.15 + 3 = 6.65 s, so four take about 26.6 s. The beam is switched
    // on once, before the loop, and stays on through all of them.
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        ++cyclesRun;
        // The previous cycle's tween left the ball at the ground, so it goes back to the top
        // before each drop.
        if (engine::ParticleSystem* power = powerEffect_.get())
            power->gameObject()->SetPosition({source.x, source.y, 0});
        // Joints are cut before the pull field comes on, so that it lifts loosened blocks and not
        // a building still held together.
        RemoveLinkOfBuildingInPullArea();
        if (pull_) pull_->SetEnabled(true);
        SkillEffects::Play(audioEnum::GravityEffect);
        co_await engine::WaitSeconds(kLiftSeconds);

        // Starts the fall without waiting for it. The fall lasts 0.65 s, the same as the two waits
        // that follow (0.5 + 0.15), so the ball lands about when the smash field goes off.
        DropPowerBall();
        co_await engine::WaitSeconds(kAfterDropSeconds);

        // Pull ends before smash begins, so the two fields never work against each other.
        if (pull_) pull_->SetEnabled(false);
        if (smash_) smash_->SetEnabled(true);
        co_await engine::WaitSeconds(kSlamSeconds);

        if (CameraManager* camera = CameraManager::instance()) camera->ShakeHard();
        if (smash_) smash_->SetEnabled(false);
        for (int i = 0; i < kDirtBursts; ++i)
            SkillEffects::Dirt(belowGroundPos +
                               Vec2{engine::Random::Range(-kDirtSpread, kDirtSpread),
                                    engine::Random::Range(-kDirtSpread, kDirtSpread)});
        co_await engine::WaitSeconds(kRestSeconds);
    }
    inRenovationProcess = false;
    // Going back to the pool stops this weapon's routines; this one is ending anyway.
    process_ = {};
    PoolManager::Despawn(gameObject());
}

// The crater and the explosion sound hang on the tween's completion, so without a power effect the
// cycle goes on with neither.
void GravityEffect::DropPowerBall() {
    engine::ParticleSystem* power = powerEffect_.get();
    if (!power) return;
    power->Play();
    // The fall aims at the ground height known now, while the callback reads belowGroundPos afresh
    // and digs at the latest probed point. With that point at y = 2 the hole is dug at y = 10.5.
    // The callback also uses this object directly, which is why StopProcess kills the ball's
    // tweens.
    engine::Tweens::MoveY(power->gameObject(), belowGroundPos.y, kDropSeconds)
        .SetEase(engine::Ease::InSine)
        .OnComplete([this, ref = engine::Ref<engine::ParticleSystem>(power)] {
            SkillEffects::Play(audioEnum::MediumExplosion);
            if (engine::ParticleSystem* ball = ref.get()) ball->Stop();
            float crater = engine::Random::Range(kCraterMinSize, kCraterMaxSize);
            if (DigInGround* ground = DigInGround::instance())
                ground->DigAHole(belowGroundPos + Vec2{0, kCraterAboveGround}, crater);
        });
}

void GravityEffect::MeasureLift() {
    // The column over the beam, twice the field's height: lifted blocks overshoot its top.
    Vec2 ground = gameObject()->position().xy();
    // With the default size of 12 by 45 and the ground at y = 0, the box is centred at y = 45 and
    // is 90 high, so it covers y from 0 to 90.
    for (engine::Collider2D* hit : engine::Physics2D::OverlapBoxAll(
             ground + Vec2{0, size.y}, {size.x, size.y * 2}, 0, pullableLayer))
        if (hit->gameObject()->GetComponentInParent<BlockBase>())
            highestLift = std::max(highestLift.value(), hit->gameObject()->position().y - ground.y);
}

void GravityEffect::RemoveLinkOfBuildingInPullArea() {
    // The box sits on the pull field's object, which may be offset from the weapon; without that
    // field the weapon's own position serves.
    GameObject* area = pull_ ? pull_->gameObject() : gameObject();
    for (engine::Collider2D* hit :
         engine::Physics2D::OverlapBoxAll(area->position().xy(), size, 0, pullableLayer)) {
        auto* block = hit->gameObject()->GetComponentInParent<BlockBase>();
        if (!block) continue;
        ++blocksLoosened;
        // Integer ranges leave out the upper bound. This draws 0 to 5 and sets the flag in five
        // cases of six; the next two draw 0 to 11 and pass in three and two cases of twelve. The
        // three draws are independent, so a block may lose both kinds of joint or neither.
        if (engine::Random::Range(0, 6) <= 4) block->dontCreatePartWhenBreak = true;
        if (engine::Random::Range(0, 12) <= 2) block->BreakThisFixedJoint();
        if (engine::Random::Range(0, 12) < 2) block->BreakFixedJointAttachToThis();
        if (engine::Rigidbody2D* body = block->rb2()) {
            // Gives 56 to 70 in either direction, so the loosened blocks don't all turn alike.
            float spin = kLoosenSpin * engine::Random::Range(0.8f, 1.0f);
            body->SetAngularVelocity(engine::Random::Bool() ? -spin : spin);
        }
    }
}

// Can be called at any time, even with nothing running: Awake gets here with an empty process_.
void GravityEffect::StopProcess() {
    if (pull_) pull_->SetEnabled(false);
    if (smash_) smash_->SetEnabled(false);
    if (laserEffect_) laserEffect_->SetEnabled(false);
    if (sourceEffect_) sourceEffect_->Stop();
    if (engine::ParticleSystem* power = powerEffect_.get()) {
        power->Stop();
        // Ends a fall in progress, so that a stopped weapon doesn't dig a crater later.
        engine::Tweens::KillAll(power->gameObject());
    }
    inRenovationProcess = false;
    StopRoutine(process_);
    process_ = {};
}
