#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/TweenAnimator.h"

namespace engine {

// Offsets for punches and shakes: the first and last keys are zero, so the target ends where
// it started. `swings` is the number of moves between keys (at least 2).
std::vector<Vec3> PunchKeys(Vec3 punch, int swings, float elasticity);
// Draws from Random. Randomness (0..180 degrees) is how far each swing may turn away from
// straight back; fading makes the swings shrink to nothing.
std::vector<Vec3> ShakeKeys(Vec3 strength, int swings, float randomness, bool fadeOut);
// Swings for a duration: `vibrato` per second, never fewer than 2.
int SwingCount(int vibrato, float duration);

// Runs through offset keys added to a start value, each move shaped by the curve on its own
// so that every swing eases into its turn.
class KeyframeAnimator final : public TweenAnimator {
public:
    // `begin` reads the start value and returns the writer of start + offset.
    using Writer = std::function<void(Vec3 offset)>;
    KeyframeAnimator(std::function<Writer()> begin, std::function<std::vector<Vec3>()> makeKeys);

    void Begin(bool relative) override;
    float Length() const override;
    void Apply(float t, Ease ease, float easeAmount) override;
    void ShiftOneLoop() override {}

private:
    std::function<Writer()> begin_;
    std::function<std::vector<Vec3>()> makeKeys_;
    Writer write_;
    std::vector<Vec3> keys_;
};

}  // namespace engine
