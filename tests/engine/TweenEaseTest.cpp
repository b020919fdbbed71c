/*
 * Checks the easing curves by value: their fixed ends, known points between, how far some pass the
 * ends, what the optional amount changes, and which spellings turn into a curve. Curves are
 * sampled through Evaluate, which takes a curve and a progress value, and text goes through
 * EaseFromName. The tests share only constant data and a sampling helper, so they can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// Kept by hand: a new curve isn't held to the end checks until it is added here.
constexpr Ease kAllCurves[] = {
    Ease::Linear,      Ease::InSine,     Ease::OutSine,      Ease::InOutSine, Ease::InQuad,
    Ease::OutQuad,     Ease::InOutQuad,  Ease::InCubic,      Ease::OutCubic,  Ease::InOutCubic,
    Ease::InQuart,     Ease::OutQuart,   Ease::InOutQuart,   Ease::InQuint,   Ease::OutQuint,
    Ease::InOutQuint,  Ease::InExpo,     Ease::OutExpo,      Ease::InOutExpo, Ease::InCirc,
    Ease::OutCirc,     Ease::InOutCirc,  Ease::InBack,       Ease::OutBack,   Ease::InOutBack,
    Ease::InElastic,   Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce, Ease::Flash,      Ease::InFlash,      Ease::OutFlash,  Ease::InOutFlash,
};

TEST(TweenEase, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (Ease e : kAllCurves) {
        // Prints the enum's numeric value, which need not be the position in the table above.
        SCOPED_TRACE(static_cast<int>(e));
        // Exact on purpose. A plain formula such as 2^(10(t - 1)) gives about 0.001 at t = 0, so
        // the ends can't be left to the arithmetic.
        EXPECT_EQ(Evaluate(e, 0), 0.0f);
        EXPECT_EQ(Evaluate(e, 1), 1.0f);
        // Progress outside the loop is held at the ends, never extrapolated.
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.5f), 1.0f);
        // Comparisons with NaN are false, so a clamp made of two comparisons could let it through;
        // it has to come out as 0.
        EXPECT_EQ(Evaluate(e, std::nanf("")), 0.0f);
    }
}

struct Point {
    Ease ease;
    float t;
    float expected;
};

TEST(TweenEase, CurvesAtKeyPoints) {
    // The values follow from symmetry. An Out curve is 1 - In(1 - t), so OutQuad at 0.5 is 1 -
    // 0.25 = 0.75. An InOut curve is two half-size copies: InOutQuad at 0.25 is 0.5 squared,
    // halved, = 0.125, and at 0.75 it is 1 - 0.125. InBack at 0.5 is about -0.088, already below
    // its start.
    const Point points[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.25f, (1 - std::sqrt(0.5f)) / 2},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.5f, 0.5f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InBack, 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f},
        {Ease::OutBack, 0.5f, 1 - (2.70158f * 0.125f - 1.70158f * 0.25f)},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::InOutElastic, 0.5f, 0.5f},
        // One swing: the flash curves are the plain ramps.
        {Ease::Flash, 0.4f, 0.4f},
        {Ease::OutFlash, 0.5f, 0.75f},
        {Ease::InFlash, 0.5f, 0.25f},
        {Ease::InOutFlash, 0.25f, 0.125f},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(static_cast<int>(p.ease));
        EXPECT_NEAR(Evaluate(p.ease, p.t), p.expected, 1e-5f) << "t = " << p.t;
    }
}

// Starts inside out, so the first sample sets at least one bound. A curve that stays between its
// ends finishes as 0 to 1.
struct Range {
    float min = 1, max = 0;
};

// Takes 1001 samples including both ends. The true peak can fall between two of them, so callers
// compare with some slack.
Range Sweep(Ease e) {
    Range r;
    for (int i = 0; i <= 1000; ++i) {
        float v = Evaluate(e, i / 1000.0f);
        r.min = std::min(r.min, v);
        r.max = std::max(r.max, v);
    }
    return r;
}

TEST(TweenEase, BackAndElasticOvershootTheEnds) {
    EXPECT_NEAR(Sweep(Ease::OutBack).max, 1.1f, 0.01f);
    // InBack mirrors OutBack, so passing the end by 0.1 becomes dipping 0.1 below the start.
    EXPECT_NEAR(Sweep(Ease::InBack).min, -0.1f, 0.01f);
    Range inOutBack = Sweep(Ease::InOutBack);
    EXPECT_NEAR(inOutBack.min, -0.1f, 0.01f);
    EXPECT_NEAR(inOutBack.max, 1.1f, 0.01f);
    EXPECT_GT(Sweep(Ease::OutElastic).max, 1.3f);
    EXPECT_LT(Sweep(Ease::InElastic).min, -0.3f);
    // Curves that do not overshoot stay within the ends.
    for (Ease e :
         {Ease::InOutSine, Ease::OutQuint, Ease::OutExpo, Ease::InOutCirc, Ease::OutBounce}) {
        Range r = Sweep(e);
        EXPECT_GE(r.min, 0.0f);
        EXPECT_LE(r.max, 1.0f);
    }
}

TEST(TweenEase, AmountTunesBackOvershootAndFlashSwings) {
    EXPECT_GT(Evaluate(Ease::OutBack, 0.6f, 4.0f), Evaluate(Ease::OutBack, 0.6f));
    // The curve is (s + 1)t^3 - s t^2 seen from the other end; with s = 0 only the cube is left,
    // hence the exact match.
    EXPECT_EQ(Evaluate(Ease::OutBack, 0.6f, 0.0f), Evaluate(Ease::OutCubic, 0.6f));
    // Three swings: out to the end, back to the start, out again.
    EXPECT_NEAR(Evaluate(Ease::Flash, 1 / 3.0f, 3), 1.0f, 1e-5f);
    EXPECT_NEAR(Evaluate(Ease::Flash, 2 / 3.0f, 3), 0.0f, 1e-5f);
    // 0.5 of three swings is 1.5, half way through the swing back.
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.5f, 3), 0.5f, 1e-5f);
    // An even count would end at the start, so it is taken as the next odd one.
    EXPECT_NEAR(Evaluate(Ease::Flash, 2 / 3.0f, 2), 0.0f, 1e-5f);
    // 1/6 of three swings is half of the first one, where the quadratic Out ramp gives 0.75.
    EXPECT_NEAR(Evaluate(Ease::OutFlash, 1 / 6.0f, 3), 0.75f, 1e-5f);
}

TEST(TweenEase, NamesAsDataWritesThem) {
    // Family and direction may come in either order, joined by a hyphen, an underscore, a space or
    // nothing. "linear" and "flash" stand alone, but "expo" and "sine" need a direction. A dot
    // doesn't separate, and "out-in" is not a direction.
    const std::pair<std::string, std::optional<Ease>> names[] = {
        {"linear", Ease::Linear},
        {"default", kDefaultEase},
        {"OutQuad", Ease::OutQuad},
        {"quad-out", Ease::OutQuad},
        {"out-quad", Ease::OutQuad},
        {"sine-in", Ease::InSine},
        {"sine in-out", Ease::InOutSine},
        {"InOutSine", Ease::InOutSine},
        {"cubic in-out", Ease::InOutCubic},
        {"quart_out", Ease::OutQuart},
        {"quint-out", Ease::OutQuint},
        {"ease-out-circ", Ease::OutCirc},
        {"flash", Ease::Flash},
        {"flash-out", Ease::OutFlash},
        {"out-flash", Ease::OutFlash},
        {"in-out-flash", Ease::InOutFlash},
        {"InBounce", Ease::InBounce},
        {"expo", std::nullopt},
        {"sine", std::nullopt},
        {"sine-sideways", std::nullopt},
        {"quad-out-in", std::nullopt},
        {"quad.out", std::nullopt},
        {"", std::nullopt},
        {"wobble", std::nullopt},
    };
    // The name goes into the message because all rows fail on this same line.
    for (const auto& [name, ease] : names) EXPECT_EQ(EaseFromName(name), ease) << name;
}

}  // namespace
