#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/tween/TweenAnimator.h"
#include "engine/tween/TweenValue.h"

namespace engine {

// Tweens any float, Vec2, Vec3 or Color reached through a getter and a setter. Angles can
// be told to take the short way round to an absolute end.
template <class T>
class ValueAnimator final : public TweenAnimator {
public:
    enum class EndRule { AsGiven, ShortestAngle };

    ValueAnimator(std::function<T()> get, std::function<void(T)> set, T end,
                  EndRule rule = EndRule::AsGiven)
        : get_(std::move(get)), set_(std::move(set)), end_(end), rule_(rule) {}

    void Begin(bool relative) override {
        using namespace tween_value;
        from_ = get_();
        if (relative) {
            to_ = Add(from_, end_);
        } else {
            to_ = end_;
            if constexpr (std::is_same_v<T, float> || std::is_same_v<T, Vec3>) {
                if (rule_ == EndRule::ShortestAngle) to_ = ShortestEnd(from_, to_);
            }
        }
    }
    float Length() const override { return tween_value::Magnitude(tween_value::Sub(to_, from_)); }
    void Apply(float t, Ease ease, float amount) override {
        set_(tween_value::Blend(from_, to_, Evaluate(ease, t, amount)));
    }
    void ShiftOneLoop() override {
        T step = tween_value::Sub(to_, from_);
        from_ = to_;
        to_ = tween_value::Add(to_, step);
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T end_;
    EndRule rule_;
    T from_{};
    T to_{};
};

}  // namespace engine
