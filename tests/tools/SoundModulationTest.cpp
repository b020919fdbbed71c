/*
 * Feeds small JSON recipes through parsing and rendering and measures the samples that come back,
 * so modulation is checked by its effect on the signal. Level is taken as the RMS of a short
 * window and pitch from a count of sign changes. The last test goes the other way: it feeds faulty
 * recipes and expects an error that names the key at fault.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Params.h"
#include "SoundRecipe.h"

using namespace assetgen;

namespace {

constexpr double kRate = 44100;

std::vector<float> render(const std::string& recipe) {
    nlohmann::json json = nlohmann::json::parse(recipe);
    Params params(json, "test");
    SoundRecipe sound = parseSound(params);
    // Called once parseSound has read its keys and before rendering, so a recipe that throws here
    // never reaches renderSound.
    params.finish();
    return renderSound(sound);
}

// The window is in seconds: 0.095 to 0.105 spans about 441 samples. Nothing is clamped, so it must
// lie inside the sound, and `to` must be far enough past `from` to hold a sample, or the mean
// divides by zero.
double rms(const std::vector<float>& s, double from, double to) {
    size_t a = static_cast<size_t>(from * kRate), b = static_cast<size_t>(to * kRate);
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(b - a));
}

// Frequency from the sign changes of a clean tone around `at`.
double frequencyAround(const std::vector<float>& s, double at) {
    constexpr double kHalfWindow = 0.01;
    size_t a = static_cast<size_t>((at - kHalfWindow) * kRate),
           b = static_cast<size_t>((at + kHalfWindow) * kRate);
    int changes = 0;
    for (size_t i = a + 1; i < b; ++i) changes += (s[i - 1] < 0) != (s[i] < 0);
    // A tone changes sign twice per cycle and the window lasts 0.02 s, so 1000 Hz gives about 40
    // changes and 40 / 0.04 = 1000. One change more or less moves the result by 25 Hz, which the
    // callers' tolerances must allow for.
    return changes / (2 * 2 * kHalfWindow);
}

struct TremoloCase {
    float depth, sharpness;
    double troughOverPeak, tolerance;
};

TEST(SoundModulation, TremoloDipsTheLevelByItsDepthAtItsRate) {
    for (TremoloCase c : {TremoloCase{1, 8, 0, 0.01}, TremoloCase{0.5f, 1, 0.5, 0.05}}) {
        SCOPED_TRACE(testing::Message() << "depth " << c.depth << " sharpness " << c.sharpness);
        auto s = render(R"({"path": "T/A", "duration": 1, "voices": [{"type": "tone",
            "freq": 1000, "tremolo": {"rate": 10, "depth": )" +
                        std::to_string(c.depth) + R"(, "sharpness": )" +
                        std::to_string(c.sharpness) + "}}]}");
        // Pulse 0 is left out because its peak window would start at -0.005 s, before the first
        // sample. At 10 pulses a second the troughs lie 0.05 s after the peaks.
        for (int k = 1; k < 9; ++k) {
            double peak = rms(s, k / 10.0 - 0.005, k / 10.0 + 0.005);
            double trough = rms(s, k / 10.0 + 0.045, k / 10.0 + 0.055);
            EXPECT_NEAR(trough / peak, c.troughOverPeak, c.tolerance) << "pulse " << k;
        }
    }
}

TEST(SoundModulation, VibratoBendsThePitchBySemitonesEitherWay) {
    // An octave either way once a second: twice the pitch a quarter in, half at three quarters.
    auto s = render(R"({"path": "T/A", "duration": 1, "voices": [{"type": "tone",
        "freq": 1000, "vibrato": {"rate": 1, "depth": 12}}]})");
    EXPECT_NEAR(frequencyAround(s, 0.25), 2000, 100);
    EXPECT_NEAR(frequencyAround(s, 0.75), 500, 50);
    // The pitch sweeps down through 1000 Hz here, so the faster first half of the window and the
    // slower second half nearly cancel in the count.
    EXPECT_NEAR(frequencyAround(s, 0.5), 1000, 100);
}

TEST(SoundModulation, EvenEventsStartOnePerSlot) {
    auto s = render(R"({"path": "T/A", "duration": 1, "voices": [{"type": "events",
        "count": 4, "spacing": "even", "voice": {"type": "tone", "freq": 1000,
        "attack": 0.001, "decay": 0.02}}]})");
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        // The window opens 2 ms in, past the 1 ms attack; the silence check starts 0.1 s in, five
        // times the decay.
        EXPECT_GT(rms(s, k / 4.0 + 0.002, k / 4.0 + 0.01), 0.2) << "a hit at the slot's start";
        EXPECT_LT(rms(s, k / 4.0 + 0.1, k / 4.0 + 0.2), 0.001) << "silence in between";
    }
}

TEST(SoundModulation, BadModulationParametersAreRejectedByName) {
    struct Case {
        const char* voice;
        const char* mentions;
    };
    for (Case c :
         {Case{R"({"type": "events", "spacing": "regular", "voice": {"type": "tone"}})",
               "\"spacing\""},
          Case{R"({"type": "events", "spacing": "even", "jitter": 2,
                            "voice": {"type": "tone"}})",
               "\"jitter\""},
          Case{R"({"type": "noise", "tremolo": {"rate": 5, "depht": 1}})", "\"depht\""},
          Case{R"({"type": "tone", "vibrato": {"rate": 5, "depth": 100}})", "\"depth\""}}) {
        SCOPED_TRACE(c.voice);
        try {
            render(std::string(R"({"path": "T/A", "voices": [)") + c.voice + "]}");
            ADD_FAILURE() << "accepted";
        } catch (const RecipeError& e) {
            // The key is searched for with its quotes, so the message has to name it exactly,
            // misspelling included.
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

}  // namespace
