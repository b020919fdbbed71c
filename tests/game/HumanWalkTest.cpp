// The human template in our physics: it stands, walks, climbs a gentle slope, turns at a
// wall and, once dead, lies still.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tests/game/HumanTestKit.h"

namespace human_test {
namespace {

class HumanWalkTest : public HumanTest {
protected:
    // Runs `seconds` and tracks whether the human stayed upright and how far it got.
    struct Walk {
        bool alwaysUpright = true;
        float minLean = 1e9f;
        float farthest = 0;
        int turns = 0;
    };
    Walk Watch(HumanControl* h, float seconds) {
        Walk w;
        const Vec2 start = HeadAt(h);
        bool right = h->isMoveToRight;
        for (int i = 0; i < int(seconds / kFrame); ++i) {
            Frames(1);
            const float lean = HeadAt(h).y - HipsAt(h).y;
            w.minLean = std::min(w.minLean, lean);
            w.alwaysUpright = w.alwaysUpright && Upright(h);
            w.farthest = std::max(w.farthest, std::abs(HeadAt(h).x - start.x));
            if (h->isMoveToRight != right) ++w.turns, right = h->isMoveToRight;
        }
        std::printf("[walk] %.0f s: farthest %.2f, min head-hips %.2f, turns %d, now at %.2f\n",
                    seconds, w.farthest, w.minLean, w.turns, HeadAt(h).x - start.x);
        return w;
    }
};

TEST_F(HumanWalkTest, StaysUprightOnAFlatFloorForHalfAMinuteAndWalks) {
    Floor({0, 0}, 400);
    HumanControl* h = Spawn({0, 0});
    ASSERT_NE(h, nullptr);
    Walk w = Watch(h, 30);
    EXPECT_TRUE(w.alwaysUpright) << "head over hips by " << w.minLean << " at worst";
    EXPECT_GE(w.farthest, 2.0f);
    EXPECT_FALSE(h->isDead);
}

TEST_F(HumanWalkTest, WalksUpAGentleSlope) {
    // Walking left from the foot of a 10 degree rise.
    Floor({0, 0}, 40);
    Floor({-19.7f, 3.47f}, 40, -10);
    HumanControl* h = Spawn({-1, 0});
    ASSERT_NE(h, nullptr);
    const float startY = HeadAt(h).y;
    Walk w = Watch(h, 30);
    EXPECT_TRUE(w.alwaysUpright) << "head over hips by " << w.minLean << " at worst";
    EXPECT_GT(HeadAt(h).y - startY, 0.3f) << "climbed";
}

TEST_F(HumanWalkTest, TurnsAtAWallAndKeepsOffIt) {
    Floor({0, 0}, 400);
    // Facing left at the start; the wall is 6 units behind its back, so it turns at it later.
    GameObject* wall = Wall(-6, 0);
    HumanControl* h = Spawn({0, 0});
    ASSERT_NE(h, nullptr);
    float nearest = 1e9f;
    int turns = 0;
    bool right = h->isMoveToRight;
    for (int i = 0; i < int(30 / kFrame); ++i) {
        Frames(1);
        nearest = std::min(nearest, HeadAt(h).x - wall->position().x);
        if (h->isMoveToRight != right) ++turns, right = h->isMoveToRight;
    }
    std::printf("[wall] turns %d, nearest %.2f\n", turns, nearest);
    EXPECT_GE(turns, 1);
    EXPECT_GT(nearest, 1.0f) << "stopped short of the wall";
    EXPECT_TRUE(Upright(h));
}

TEST_F(HumanWalkTest, ADeadHumanFallsAndLiesStill) {
    Floor({0, 0}, 400);
    HumanControl* h = Spawn({0, 0});
    ASSERT_NE(h, nullptr);
    Seconds(3);
    Part(h, "Mid_Body")->Damage(1000);
    ASSERT_TRUE(h->isDead);
    Seconds(4);
    const Vec2 lying = HeadAt(h);
    EXPECT_LT(lying.y, 1.0f) << "the head came down";
    Seconds(3);
    EXPECT_LE(Vec2::Distance(HeadAt(h), lying), 0.05f);
    EXPECT_FALSE(h->isWalking());
}

}  // namespace
}  // namespace human_test
