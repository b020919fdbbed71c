/*
 * Turns linear progress into eased progress, and names into curves. Evaluate settles both ends and
 * the linear curve itself, hands flash curves to FlashCurve, and finds the rest by arithmetic on
 * the enumeration, letting Shape derive the direction. The order of Ease, kFamilies and Side must
 * therefore agree, and a new family needs the same place in both lists. EaseFromName works apart
 * from this, from the kNames table.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/Math.h"

namespace engine {
namespace {

constexpr float kBackOvershoot = 1.70158f;

// Every family is written once, as its "in" curve; out and in-out are derived from it.
using InCurve = float (*)(float t, float amount);

float Sine(float t, float) {
    return 1 - std::cos(t * kPi / 2);
}
float Quad(float t, float) {
    return t * t;
}
float Cubic(float t, float) {
    return t * t * t;
}
float Quart(float t, float) {
    return t * t * t * t;
}
float Quint(float t, float) {
    return t * t * t * t * t;
}
float Expo(float t, float) {
    // At t = 0 this is 2^-10, about 0.001, and not 0; the early return in Evaluate is what makes
    // the start exact.
    return std::pow(2.0f, 10 * t - 10);
}
float Circ(float t, float) {
    return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
}
float Back(float t, float overshoot) {
    // The squared term wins at first, so the curve dips below 0 before it rises: with the default
    // overshoot to about -0.1 near t = 0.42.
    return (overshoot + 1) * t * t * t - overshoot * t * t;
}
float Elastic(float t, float) {
    return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
}
float Bounce(float t, float) {
    constexpr float n = 7.5625f, d = 2.75f;
    float u = 1 - t;  // bounces are easiest written as the out curve
    // Four parabolas, one for each bounce, chosen by where u falls. For t = 0.5, u = 0.5 lies
    // between 1 / d and 2 / d, so the second applies and gives 1 - 0.765625 = 0.234375.
    if (u < 1 / d) return 1 - n * u * u;
    if (u < 2 / d) return 1 - (n * (u - 1.5f / d) * (u - 1.5f / d) + 0.75f);
    if (u < 2.5f / d) return 1 - (n * (u - 2.25f / d) * (u - 2.25f / d) + 0.9375f);
    return 1 - (n * (u - 2.625f / d) * (u - 2.625f / d) + 0.984375f);
}

// In the order of the enumeration, whose families come in threes: in, out, in-out.
constexpr InCurve kFamilies[] = {Sine, Quad, Cubic, Quart,   Quint,
                                 Expo, Circ, Back,  Elastic, Bounce};

// The values 0, 1 and 2 are cast from offsets in Ease, so their order must stay that of the
// enumeration.
enum class Side { In, Out, InOut };

float Shape(InCurve in, Side side, float t, float amount) {
    switch (side) {
        case Side::In:
            return in(t, amount);
        case Side::Out:
            return 1 - in(1 - t, amount);
        case Side::InOut:
            break;
    }
    // The first half is the in curve at double speed and half height, the second its mirror image.
    // For Quad, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    return t < 0.5f ? in(2 * t, amount) / 2 : 1 - in(2 - 2 * t, amount) / 2;
}

float FlashCurve(Ease ease, float t, float amount) {
    // An amount of 4 becomes 5 swings, and zero or less becomes 1. At t = 0.25 that makes s =
    // 1.25, so k = 1 and u = 0.25, and plain Flash returns 0.75 on its way back.
    int swings = std::max(1, static_cast<int>(std::ceil(amount)));
    if (swings % 2 == 0) ++swings;
    float s = t * static_cast<float>(swings);
    // For t just below 1 the product can round up to `swings`; the limit keeps it in the last
    // swing.
    int k = std::min(static_cast<int>(s), swings - 1);
    float u = s - static_cast<float>(k);
    if (ease != Ease::Flash) {
        auto side = static_cast<Side>(static_cast<int>(ease) - static_cast<int>(Ease::InFlash));
        u = Shape(Quad, side, u, 0);
    }
    return k % 2 == 0 ? u : 1 - u;
}

}  // namespace

float DefaultEaseAmount(Ease ease) {
    bool back = ease == Ease::InBack || ease == Ease::OutBack || ease == Ease::InOutBack;
    return back ? kBackOvershoot : 1;
}

float Evaluate(Ease ease, float t) {
    return Evaluate(ease, t, DefaultEaseAmount(ease));
}

float Evaluate(Ease ease, float t, float amount) {
    if (!(t > 0)) return 0;  // NaN included
    if (t >= 1) return 1;
    if (ease == Ease::Linear) return t;
    // This comparison needs the flash curves to stay last in the enumeration.
    if (ease >= Ease::Flash) return FlashCurve(ease, t, amount);
    // The in-out back curve overshoots as far as the one-sided ones with this factor.
    if (ease == Ease::InOutBack) amount *= 1.525f;
    // OutCubic is 7 places after InSine: 7 / 3 = 2 picks Cubic and 7 % 3 = 1 picks Out.
    int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    return Shape(kFamilies[index / 3], static_cast<Side>(index % 3), t, amount);
}

namespace {

struct EaseName {
    std::string_view name;
    Ease in, out, inOut;
    std::optional<Ease> plain;  // the family's curve when no direction is named
};

constexpr std::array<EaseName, 12> kNames{{
    {"linear", Ease::Linear, Ease::Linear, Ease::Linear, Ease::Linear},
    {"sine", Ease::InSine, Ease::OutSine, Ease::InOutSine, std::nullopt},
    {"quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, std::nullopt},
    {"cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, std::nullopt},
    {"quart", Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, std::nullopt},
    {"quint", Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, std::nullopt},
    {"expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, std::nullopt},
    {"circ", Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, std::nullopt},
    {"back", Ease::InBack, Ease::OutBack, Ease::InOutBack, std::nullopt},
    {"elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, std::nullopt},
    {"bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, std::nullopt},
    {"flash", Ease::InFlash, Ease::OutFlash, Ease::InOutFlash, Ease::Flash},
}};

// Reduces a name to lower-case letters without "ease": "Ease-Out Circ" becomes "outcirc". A digit
// or other sign gives an empty key, which matches no family.
std::string Normalise(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c >= 'a' && c <= 'z')
            out += c;
        else if (c != ' ' && c != '-' && c != '_')
            return {};
    }
    for (size_t at; (at = out.find("ease")) != std::string::npos;) out.erase(at, 4);
    return out;
}

}  // namespace

std::optional<Ease> EaseFromName(std::string_view name) {
    std::string key = Normalise(name);
    if (key == "default") return kDefaultEase;
    for (const EaseName& f : kNames) {
        std::string_view rest;
        std::string_view k = key;
        if (k.starts_with(f.name))
            rest = k.substr(f.name.size());
        else if (k.ends_with(f.name))
            rest = k.substr(0, k.size() - f.name.size());
        else
            continue;
        // The direction may stand on either side of the family: "quadout" and "outquad" both leave
        // "out". A bare "quad" gives nullopt, while "linear" and "flash" have a plain curve. Once
        // a family matches, an unknown direction ends the search.
        if (rest.empty()) return f.plain;
        if (rest == "in") return f.in;
        if (rest == "out") return f.out;
        if (rest == "inout") return f.inOut;
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace engine
