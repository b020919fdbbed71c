#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Easing curves: map the linear progress t in [0, 1] to the eased progress. Every curve is
// exactly 0 at t = 0 and exactly 1 at t = 1; back and elastic overshoot in between.
// clang-format off
enum class Ease {
    Linear,
    InSine,    OutSine,    InOutSine,
    InQuad,    OutQuad,    InOutQuad,
    InCubic,   OutCubic,   InOutCubic,
    InQuart,   OutQuart,   InOutQuart,
    InQuint,   OutQuint,   InOutQuint,
    InExpo,    OutExpo,    InOutExpo,
    InCirc,    OutCirc,    InOutCirc,
    InBack,    OutBack,    InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce,  OutBounce,  InOutBounce,
    // Swing between the two ends `amount` times (rounded up to an odd count so the curve
    // finishes at the end), each swing linear or eased in, out or in-out.
    Flash,     InFlash,    OutFlash,    InOutFlash,
};
// clang-format on

// What tweens use when no curve is named.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The curve's tunable: overshoot for back curves, swing count for flash curves; the other
// curves ignore it.
float DefaultEaseAmount(Ease ease);
float Evaluate(Ease ease, float t);
float Evaluate(Ease ease, float t, float amount);

// Reads names as data and designers write them: "linear", "default", "OutQuad", "quad-out",
// "out-quad", "sine in-out", "InOutSine", "flash", "flash-out", "ease-out-circ".
// Case, spaces, dashes and underscores do not matter. Empty on anything else.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
