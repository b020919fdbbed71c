/*
 * Animates the tutorial's hand with tweens: squeezes on the picture's height, moves on the hand
 * itself. HandClickAuto loops by restarting itself when a tap cycle completes, while the three
 * routines loop by starting a chain of tweens and waiting a fixed time for it to play out. Those
 * waits must not be shorter than the chains, or a new round would begin while the old one still
 * moves the hand. Objects are held through Ref and looked up again after each wait or callback, as
 * they may be gone by then.
 */
#include "game/ui/TutorialPointer.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;

namespace {

// Four yoyo runs go down to 0.8, up, down and up, so the picture ends at full height; an odd
// number would leave it pressed. The time is 0.75 + 4 * 0.15 = 1.35 seconds.
engine::Tween TapCycle(GameObject* picture) {
    return engine::Tweens::ScaleY(picture, TutorialPointer::kPressedHeight,
                                  TutorialPointer::kSqueezeSeconds)
        .SetDelay(TutorialPointer::kTapPause)
        .SetLoops(4, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine);
}

// `cycles` taps one after the other, then `then`.
void PlayTaps(Ref<GameObject> picture, int cycles, std::function<void()> then) {
    GameObject* p = picture.get();
    if (!p) return;
    if (cycles == 0) {
        if (then) then();
        return;
    }
    // Each finished cycle starts the next with a count one lower, so 2 goes to 1 and then to 0,
    // where `then` runs. If the picture is gone the chain ends without calling it.
    TapCycle(p).OnComplete(
        [picture, cycles, then = std::move(then)] { PlayTaps(picture, cycles - 1, then); });
}

void MoveTo(GameObject* hand, Vec2 to, float seconds, engine::Ease ease, float delay = 0) {
    engine::Tweens::Move(hand, {to.x, to.y, hand->position().z}, seconds)
        .SetDelay(delay)
        .SetEase(ease);
}

}  // namespace

void TutorialPointer::HandClickAuto(GameObject* picture) {
    if (!picture) return;
    // Clears the running loop first, so that repeated calls don't leave two loops squeezing one
    // picture.
    StopHandClick(picture);
    TapCycle(picture).OnComplete([ref = Ref<GameObject>(picture)] { HandClickAuto(ref.get()); });
}

void TutorialPointer::StopHandClick(GameObject* picture) {
    if (!picture) return;
    engine::Tweens::KillAll(picture);
    // A tween killed halfway leaves the picture squashed, so its scale is put back by hand.
    picture->SetLocalScale({1, 1, 1});
}

engine::Routine TutorialPointer::Click2Pos(Ref<GameObject> hand, Ref<GameObject> picture, Vec2 pos1,
                                           Vec2 pos2) {
    // After the first taps, 2 * 1.35 = 2.7 seconds, the chain takes 0.7 for the glide, 2.7 for the
    // taps, 0.17 of pause and 0.4 for the way back: 3.97, which fits into the 4.3 of kRound.
    constexpr float kGlide = 0.7f, kBackPause = 0.17f, kBack = 0.4f, kRound = 4.3f;
    while (GameObject* h = hand.get()) {
        h->SetPosition({pos1.x, pos1.y, h->position().z});
        PlayTaps(picture, 2, {});
        co_await engine::WaitSeconds(2 * kTapCycleSeconds);
        h = hand.get();
        if (!h) co_return;
        engine::Tweens::Move(h, {pos2.x, pos2.y, h->position().z}, kGlide)
            .SetEase(engine::Ease::InOutSine)
            .OnComplete([hand, picture, pos1] {
                PlayTaps(picture, 2, [hand, pos1] {
                    if (GameObject* back = hand.get())
                        MoveTo(back, pos1, kBack, engine::Ease::InOutSine, kBackPause);
                });
            });
        co_await engine::WaitSeconds(kRound);
    }
}

engine::Routine TutorialPointer::Drag2Pos(Ref<GameObject> hand, Ref<GameObject> picture, Vec2 pos1,
                                          Vec2 pos2) {
    // The chain after the press takes 0.7 + 0.3 + 0.07 + 0.5 = 1.57 seconds and kRound allows 1.6,
    // so lengthening a part means raising kRound too.
    constexpr float kStroke = 0.7f, kHold = 0.3f, kRelease = 0.07f, kBack = 0.5f, kRound = 1.6f;
    while (GameObject* h = hand.get()) {
        h->SetActive(true);
        h->SetPosition({pos1.x, pos1.y, h->position().z});
        // A single run without yoyo, so the picture stays pressed during the stroke. It is down
        // after 0.75 + 0.15 = 0.9 seconds, just before the one-second wait ends.
        if (GameObject* p = picture.get())
            engine::Tweens::ScaleY(p, kPressedHeight, kSqueezeSeconds)
                .SetDelay(kTapPause)
                .SetEase(engine::Ease::InOutSine);
        co_await engine::WaitSeconds(1);
        h = hand.get();
        if (!h) co_return;
        engine::Tweens::Move(h, {pos2.x, pos2.y, h->position().z}, kStroke)
            .SetEase(engine::Ease::InOutSine)
            .OnComplete([hand, picture, pos1] {
                GameObject* p = picture.get();
                if (!p) return;
                engine::Tweens::ScaleY(p, 1.0f, kRelease)
                    .SetDelay(kHold)
                    .SetEase(engine::Ease::InOutSine)
                    .OnComplete([hand, pos1] {
                        if (GameObject* back = hand.get())
                            MoveTo(back, pos1, kBack, engine::Ease::OutCirc);
                    });
            });
        co_await engine::WaitSeconds(kRound);
    }
}

engine::Routine TutorialPointer::FollowPath(Ref<GameObject> hand, std::vector<Vec3> path) {
    constexpr float kPause = 1, kTrace = 4;
    if (path.empty()) co_return;
    while (GameObject* h = hand.get()) {
        float z = h->position().z;
        h->SetPosition({path[0].x, path[0].y, z});
        std::vector<Vec3> rest(path.begin() + 1, path.end());
        // The route's own z is replaced by the hand's, so that the hand doesn't change depth on
        // its way.
        for (Vec3& p : rest) p.z = z;
        engine::Tweens::MovePath(h, rest, kTrace).SetDelay(kPause).SetEase(engine::Ease::OutSine);
        co_await engine::WaitSeconds(kPause + kTrace);
    }
}
