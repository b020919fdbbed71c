#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

// What the ground skill vehicles share: every picture of the vehicle, faded in and out
// together, and the wheels under one parent child, turned for as long as it drives.
class VehicleParts {
public:
    // Collects the pictures of `vehicle` and its children and the children of `wheelParent`.
    void Collect(engine::GameObject* vehicle, std::string_view wheelParent);

    void SetOpacity(float alpha);
    // Fades every picture from its current opacity to `alpha`; `onDone` runs once, when the
    // first fade completes.
    void Fade(float alpha, float seconds, engine::Ease ease, std::function<void()> onDone = {});
    // Each wheel's rotation reset, then a full turn every `secondsPerTurn`, for ever.
    void SpinWheels(float secondsPerTurn, bool clockwise);
    void StopWheels();
    // Stops the fades and the wheels.
    void KillTweens();

    const std::vector<engine::Ref<engine::SpriteRenderer>>& sprites() const { return sprites_; }
    const std::vector<engine::Ref<engine::GameObject>>& wheels() const { return wheels_; }

private:
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites_;
    std::vector<engine::Ref<engine::GameObject>> wheels_;
};
