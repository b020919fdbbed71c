/*
 * Handles the pictures and wheels of a vehicle as two groups. Collect must run first, as the other
 * methods work only on the lists it fills. The lists hold Refs, and each use checks them, so a
 * part destroyed in the meantime is passed over.
 */
#include "game/skills/military/VehicleParts.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/frame/HelperFuction.h"

using engine::GameObject;
using engine::SpriteRenderer;

// Clearing first keeps a repeated call from listing parts twice. Inactive pictures are included,
// but only direct children of the wheel parent count as wheels; without that parent the wheel list
// stays empty.
void VehicleParts::Collect(GameObject* vehicle, std::string_view wheelParent) {
    sprites_.clear();
    wheels_.clear();
    for (SpriteRenderer* sprite : vehicle->GetComponentsInChildren<SpriteRenderer>(true))
        sprites_.emplace_back(sprite);
    if (GameObject* parent = HelperFuction::FindFirstChildWithName(vehicle, wheelParent))
        for (size_t i = 0; i < parent->childCount(); ++i) wheels_.emplace_back(parent->GetChild(i));
}

void VehicleParts::SetOpacity(float alpha) {
    for (const auto& ref : sprites_)
        if (SpriteRenderer* sprite = ref.get()) {
            engine::Color c = sprite->color();
            c.a = alpha;
            sprite->SetColor(c);
        }
}

void VehicleParts::Fade(float alpha, float seconds, engine::Ease ease,
                        std::function<void()> onDone) {
    // One callback is shared by the fades of all pictures, so that whichever completes first can
    // use it up for the rest. With no live picture no fade starts, and the callback is not run.
    auto done = std::make_shared<std::function<void()>>(std::move(onDone));
    for (const auto& ref : sprites_) {
        SpriteRenderer* sprite = ref.get();
        if (!sprite) continue;
        engine::Tweens::Fade(
            sprite, [ref] { return ref ? ref->color() : engine::Color::White(); },
            [ref](engine::Color c) {
                if (ref) ref->SetColor(c);
            },
            alpha, seconds)
            .SetEase(ease)
            .OnComplete([done] {
                if (!*done) return;
                // The callback is moved out and the shared slot emptied before the call, so the
                // other fades find nothing to run, even if the callback itself touches this
                // vehicle.
                auto fn = std::move(*done);
                *done = nullptr;
                fn();
            });
    }
}

void VehicleParts::SpinWheels(float secondsPerTurn, bool clockwise) {
    for (const auto& ref : wheels_) {
        GameObject* wheel = ref.get();
        if (!wheel) continue;
        // An earlier spin is ended first, otherwise two tweens would turn the same wheel.
        engine::Tweens::KillAll(wheel);
        wheel->SetLocalEulerAngles({0, 0, 0});
        // Incremental loops carry on from the last end angle, 0 to -360 to -720, so the wheel
        // never jumps back. At 2.5 s per turn that is 144 degrees a second.
        engine::Tweens::LocalRotateZ(wheel, clockwise ? -360.0f : 360.0f, secondsPerTurn,
                                     engine::RotateMode::Beyond360)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental);
    }
}

void VehicleParts::StopWheels() {
    for (const auto& ref : wheels_)
        if (GameObject* wheel = ref.get()) engine::Tweens::KillAll(wheel);
}

void VehicleParts::KillTweens() {
    StopWheels();
    for (const auto& ref : sprites_)
        if (SpriteRenderer* sprite = ref.get()) engine::Tweens::KillAll(sprite);
}
