/*
 * Measures how a spawned figure walks on a flat or sloping floor, or survives a drop, and prints
 * the figures instead of asserting them. Environment variables pick the length, the seed and which
 * runs take place. Each run builds its own floor and figure, samples the figure once per frame,
 * prints one RESULT line and removes what it built, so the runs can follow each other in one test.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "tests/game/HumanTestKit.h"

namespace human_test {
namespace {
class HumanTuneProbe : public HumanTest {
protected:
    // Speed is taken from the 5 second mark to the end, so t must be greater than 5 for the
    // division and the slide samples to mean anything.
    void Run(const char* label, bool slope, float t) {
        GameObject* a = Floor({0, 0}, 400);
        GameObject* b = slope ? Floor({-19.7f, 3.47f}, 40, -10) : nullptr;
        HumanControl* h = Spawn({slope ? -1.0f : 0.0f, 0});
        float minLean = 9, x5 = 0, air = 0, maxY = -9, sumLean = 0, drop = 0;
        // Each foot's height and speed along the floor, frame by frame, to tell how fast a
        // planted foot slides.
        std::vector<std::pair<float, float>> footTrack;
        Vec2 lastFoot[2] = {Limb(h, "Foot1")->position().xy(), Limb(h, "Foot2")->position().xy()};
        int n = 0;
        const float y0 = HeadAt(h).y;
        const bool trace = std::getenv("TRACE");
        for (int i = 0; i < int(t / kFrame); ++i) {
            Frames(1);
            float lean = HeadAt(h).y - HipsAt(h).y;
            // The commas keep all the updates under this one condition, so n counts exactly the
            // frames that went into both sums. The first 61 frames are left out while the figure
            // settles.
            if (i > 60)
                minLean = std::min(minLean, lean), sumLean += lean, ++n,
                drop += std::min(Limb(h, "Foot1")->position().y, Limb(h, "Foot2")->position().y) +
                        2.24f - HeadAt(h).y;
            maxY = std::max(maxY, HeadAt(h).y - y0);
            // Counts frames with no foot contact. The report multiplies by the frame time and
            // divides by t, so 120 such frames in 20 seconds print as 0.10.
            air += h->totalFootCollision == 0;
            for (int k = 0; k < 2; ++k) {
                const Vec2 foot = Limb(h, k ? "Foot2" : "Foot1")->position().xy();
                // On a slope a foot's height changes with its position, so the lowest height would
                // not pick out planted feet. Slide therefore stays 0 there.
                if (i > int(5 / kFrame) && !slope)
                    footTrack.emplace_back(foot.y, std::abs(foot.x - lastFoot[k].x) / kFrame);
                lastFoot[k] = foot;
            }
            if (i == int(5 / kFrame)) x5 = HeadAt(h).x;
            if (trace && i % 15 == 0)
                std::printf(
                    "t %5.2f head %6.2f %5.2f lean %5.2f legs %5.1f %5.1f knees %5.1f %5.1f feet "
                    "%d\n",
                    engine::Time::time, HeadAt(h).x, HeadAt(h).y, lean,
                    Limb(h, "Up_Leg1")->eulerAngles().z, Limb(h, "Up_Leg2")->eulerAngles().z,
                    Limb(h, "Mid_leg1")->eulerAngles().z, Limb(h, "Mid_leg2")->eulerAngles().z,
                    h->totalFootCollision);
        }
        // Planted: within a centimetre of the lowest a foot went.
        float lowest = 9, slide = 0;
        int planted = 0;
        for (const auto& [y, speed] : footTrack) lowest = std::min(lowest, y);
        for (const auto& [y, speed] : footTrack)
            if (y < lowest + 0.01f) slide += speed, ++planted;
        // The sign is turned round because walking toward negative x counts as forward. Going from
        // -5 to -20 between 5 and 20 seconds prints a speed of 1.
        std::printf(
            "RESULT %s speed %.3f minLean %.2f meanLean %.2f air %.2f climb %.2f dead %d headY "
            "%.2f meanDrop %.2f slide %.3f\n",
            label, -(HeadAt(h).x - x5) / (t - 5), minLean, sumLean / n, air * kFrame / t, maxY,
            h->isDead, HeadAt(h).y - y0, drop / n, planted ? slide / planted : 0);
        GameObject::Destroy(h->gameObject());
        GameObject::Destroy(a);
        if (b) GameObject::Destroy(b);
        Frames(1);
    }
};
TEST_F(HumanTuneProbe, WalkAndDrop) {
    const float t = std::getenv("SECS") ? std::atof(std::getenv("SECS")) : 20;
    if (const char* seed = std::getenv("SEED")) engine::Random::Seed(std::atoi(seed));
    // A drop run replaces the walks: it returns before either of them starts.
    if (const char* drop = std::getenv("DROP")) {
        Floor({0, 0}, 400);
        HumanControl* h = Spawn({0, float(std::atof(drop))});
        Seconds(3);
        std::printf("RESULT drop %s dead %d\n", drop, h->isDead);
        return;
    }
    // Being set is what counts, so even a value of 0 skips the run, and setting both variables
    // skips both.
    if (!std::getenv("SLOPEONLY")) Run("flat", false, t);
    if (!std::getenv("FLATONLY")) Run("slope", true, t);
}
}  // namespace
}  // namespace human_test
