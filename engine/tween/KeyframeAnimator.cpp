#include "engine/tween/KeyframeAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/tween/TweenValue.h"

namespace engine {

int SwingCount(int vibrato, float duration) {
    float n = static_cast<float>(vibrato) * duration;
    if (!(n >= 2)) return 2;
    return static_cast<int>(std::min(n, 1e6f));  // past any frame rate, and a bounded list
}

std::vector<Vec3> PunchKeys(Vec3 punch, int swings, float elasticity) {
    swings = std::max(2, swings);
    elasticity = Clamp01(elasticity);
    std::vector<Vec3> keys{Vec3{}};
    for (int i = 1; i < swings; ++i) {
        // Out to the punch, back past the rest by `elasticity` of that, each swing smaller.
        float amplitude = static_cast<float>(swings - i + 1) / static_cast<float>(swings);
        float side = i % 2 == 1 ? 1.0f : -elasticity;
        keys.push_back(punch * (amplitude * side));
    }
    keys.push_back(Vec3{});
    return keys;
}

namespace {

// A random unit vector within the axes that `strength` uses.
Vec3 RandomDirection(Vec3 mask) {
    for (;;) {
        Vec3 v{mask.x * Random::Range(-1.0f, 1.0f), mask.y * Random::Range(-1.0f, 1.0f),
               mask.z * Random::Range(-1.0f, 1.0f)};
        float len = v.Length();
        if (len > 1e-3f && len <= 1) return v / len;
    }
}

}  // namespace

std::vector<Vec3> ShakeKeys(Vec3 strength, int swings, float randomness, bool fadeOut) {
    swings = std::max(2, swings);
    randomness = Clamp(randomness, 0.0f, 180.0f);
    Vec3 mask{strength.x != 0 ? 1.0f : 0.0f, strength.y != 0 ? 1.0f : 0.0f,
              strength.z != 0 ? 1.0f : 0.0f};
    std::vector<Vec3> keys{Vec3{}};
    if (mask == Vec3{}) {
        keys.push_back(Vec3{});
        return keys;
    }
    Vec3 heading = RandomDirection(mask);
    Vec3 swing = heading;
    for (int i = 1; i < swings; ++i) {
        float amplitude =
            fadeOut ? static_cast<float>(swings - i + 1) / static_cast<float>(swings) : 1.0f;
        keys.push_back(Vec3::Scale(swing, strength) * amplitude);
        // Next swing: straight back, turned by up to `randomness` towards a random side. On a
        // single axis there is no side to turn to, and the turn only shortens the swing.
        float turn = Random::Range(-randomness, randomness) * kDeg2Rad;
        Vec3 side = RandomDirection(mask);
        side = (side - heading * Vec3::Dot(side, heading)).Normalized();
        swing = heading * -std::cos(turn) + side * std::sin(turn);
        Vec3 next = swing.Normalized();
        heading = next == Vec3{} ? -heading : next;
    }
    keys.push_back(Vec3{});
    return keys;
}

KeyframeAnimator::KeyframeAnimator(std::function<Writer()> begin,
                                   std::function<std::vector<Vec3>()> makeKeys)
    : begin_(std::move(begin)), makeKeys_(std::move(makeKeys)) {}

void KeyframeAnimator::Begin(bool) {
    write_ = begin_();
    keys_ = makeKeys_();
}

float KeyframeAnimator::Length() const {
    float total = 0;
    for (size_t i = 1; i < keys_.size(); ++i) total += Vec3::Distance(keys_[i - 1], keys_[i]);
    return total;
}

void KeyframeAnimator::Apply(float t, Ease ease, float easeAmount) {
    size_t moves = keys_.size() - 1;
    float s = Clamp01(t) * static_cast<float>(moves);
    size_t k = std::min(static_cast<size_t>(s), moves - 1);
    float u = s - static_cast<float>(k);
    write_(tween_value::Blend(keys_[k], keys_[k + 1], Evaluate(ease, u, easeAmount)));
}

}  // namespace engine
