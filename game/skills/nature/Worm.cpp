/*
 * Drives a worm through one attack as a single routine. The root carries the vertical travel out
 * of and back into the ground, while the prey child is moved for the whipping, leaning and
 * striking, and most steps wait for their tween to end. The worm destroys itself after the dive,
 * or earlier when a map loads. OnDestroy clears the subscription and the tweens of both objects.
 */
#include "game/skills/nature/Worm.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/frame/HelperFuction.h"
#include "game/shell/GameManager.h"
#include "game/skills/nature/SkillEffects.h"
#include "game/ui/AudioManager.h"
#include "game/ui/CameraManager.h"
#include "game/world/DigInGround.h"
#include "game/world/GroundLayer.h"

ENGINE_REGISTER_COMPONENT(Worm, "Worm")

using engine::GameObject;
using engine::Tween;
using engine::Vec2;
using engine::Vec3;

namespace {

// Waits for the tween to become inactive, not complete, so a killed tween also ends the wait. The
// lambda holds its own copy of the handle.
engine::WaitRequest Finished(Tween tween) {
    return engine::WaitUntil([tween] { return !tween.IsActive(); });
}

}  // namespace

void Worm::Awake() {
    prey_ = HelperFuction::FindFirstChildWithName(gameObject(), "prey");
}

void Worm::Start() {
    if (GameManager* game = GameManager::instance()) {
        subscribedTo_ = game;
        loadMapToken_ = game->onLoadMapEvent.Add([self = engine::Ref<Worm>(this)] {
            if (Worm* worm = self.get()) worm->DestroyThis();
        });
    }
}

void Worm::OnDestroy() {
    if (GameManager* game = subscribedTo_.get()) game->onLoadMapEvent.Remove(loadMapToken_);
    subscribedTo_.reset();
    // Root and prey are separate tween targets, so each needs its own kill.
    engine::Tweens::KillAll(gameObject());
    if (GameObject* prey = prey_.get()) engine::Tweens::KillAll(prey);
}

void Worm::AttackThis(Vec2 attackPos) {
    StartRoutine(Attack(attackPos));
}

engine::Routine Worm::Attack(Vec2 attackPos) {
    GameObject* root = gameObject();
    GameObject* prey = prey_.get();
    if (!prey) co_return;
    SkillEffects::Play(audioEnum::Worm);
    SkillEffects::Play(audioEnum::WormQuake);
    bool fromLeft = engine::Random::Bool();

    // Root and prey are placed before the first wait, so the worm starts from below ground at the
    // target's x.
    root->SetPosition({attackPos.x, kDeepY, 0});
    prey->SetLocalPosition({0, kPreyHeight, 0});
    root->SetActive(true);
    if (CameraManager* camera = CameraManager::instance()) camera->ShakeByEarthquake(3);

    co_await Finished(
        engine::Tweens::MoveY(root, engine::Random::Range(kRiseMinY, kRiseMaxY), kRiseSeconds)
            .SetEase(engine::Ease::InSine));

    CreateDirtOnHole();
    // Starting at one end makes each pass cover the full width, from -kWhipReach to kWhipReach.
    // The loop count is 4 or 5, so the whip may end on either side; the next step places the prey
    // afresh.
    prey->SetLocalPosition({-kWhipReach, prey->localPosition().y, 0});
    co_await Finished(engine::Tweens::LocalMoveX(prey, kWhipReach, kWhipSeconds)
                          .SetEase(engine::Ease::InOutSine)
                          .SetLoops(engine::Random::Range(4, 6), engine::LoopType::Yoyo));

    Vec3 p = prey->position();
    prey->SetPosition({root->position().x + (fromLeft ? kLeanReach : -kLeanReach), p.y, p.z});
    // The target is the mirrored local x: from 3 the prey leans to -3, and the second loop brings
    // it back.
    co_await Finished(engine::Tweens::LocalMoveX(prey, -prey->localPosition().x, kLeanSeconds)
                          .SetLoops(2, engine::LoopType::Yoyo));

    // The strike comes down on the side opposite to the one where the lean began.
    float strikeX = attackPos.x + (fromLeft ? -kStrikeAside : kStrikeAside);
    prey->SetPosition({strikeX, attackPos.y + kStrikeAbove, 0});
    co_await Finished(
        engine::Tweens::MoveY(prey, attackPos.y + kStrikeAbove - kStrikeDepth, kStrikeSeconds)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(kStrikeLoops, engine::LoopType::Yoyo));

    Vec3 r = root->position();
    prey->SetPosition({r.x + kDiveLean.x, r.y + kDiveLean.y, 0});
    // Not awaited, so the prey swings back to the middle while the root is already diving.
    engine::Tweens::LocalMoveX(prey, 0, kDiveLeanSeconds).SetEase(engine::Ease::InOutSine);
    if (CameraManager* camera = CameraManager::instance()) camera->ShakeByEarthquake(1);
    SkillEffects::Play(audioEnum::WormQuake);
    // Zero lets the first update of the dive throw dirt at once.
    nextDiveDirtTime_ = 0;
    // The callback uses this directly; that holds because the tween belongs to the root and
    // OnDestroy kills the root's tweens.
    co_await Finished(engine::Tweens::MoveY(root, kDeepY, kDiveSeconds)
                          .SetEase(engine::Ease::InSine)
                          .OnUpdate([this] { DirtWhileDiving(); }));
    DestroyThis();
}

void Worm::DirtWhileDiving() {
    float now = engine::Time::time;
    if (now < nextDiveDirtTime_) return;
    // Limits the dirt to one burst every 0.1 to 0.2 s, whatever the frame rate.
    nextDiveDirtTime_ = now + 0.1f + engine::Random::Range(0.0f, 0.1f);
    float x = gameObject()->position().x + engine::Random::Range(-1.0f, 1.0f);
    // The height is taken from the ground, not from the worm, so dirt keeps flying at the surface
    // as it sinks.
    SkillEffects::Dirt({x, GroundLayer::GetGroundYPos() + engine::Random::Range(-1.0f, 1.0f)});
}

void Worm::CreateDirtOnHole() {
    Vec2 hole{gameObject()->position().x, GroundLayer::GetGroundYPos() + kHoleAboveGround};
    // Without a DigInGround no hole is dug, but the dirt still flies.
    if (DigInGround* ground = DigInGround::instance())
        ground->DigAHole(hole, engine::Random::Range(kHoleMinSize, kHoleMaxSize));
    SkillEffects::Dirt(hole);
}

void Worm::DestroyThis() {
    // Unsubscribes at once instead of waiting for OnDestroy, which then finds subscribedTo_ empty
    // and does not remove the token again.
    if (GameManager* game = subscribedTo_.get()) game->onLoadMapEvent.Remove(loadMapToken_);
    subscribedTo_.reset();
    GameObject::Destroy(gameObject());
}
