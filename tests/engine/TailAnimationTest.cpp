/*
 * Drives a chain of nested links whose last link, the head, chases a target while the first stays
 * tied to an anchor. The fixture builds the chain at rest with the target on the head; tests then
 * move the target or the anchor, run frames and measure where the links ended up. The main rule
 * under test is that neighbouring links keep their distance, whatever the target does. Ten links 8
 * apart give a reach of 80 units, which decides whether a target can be reached.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/TailAnimation.h"
#include "tests/FrameStep.h"

using namespace engine;

namespace {

constexpr int kLinks = 10;
constexpr float kSpacing = 8;

// A worm-like chain: the anchor at the origin, ten nested links 8 apart straight up, a target.
class TailAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        anchor = GameObject::Create("anchor");
        GameObject* parent = anchor;
        for (int i = 0; i < kLinks; ++i) {
            GameObject* link = GameObject::Create("link" + std::to_string(i), parent);
            // Set in world space although each link is a child of the one before, so the heights
            // run 8, 16 and so on up to 80.
            link->SetPosition({0, kSpacing * (i + 1), 0});
            links.push_back(link);
            parent = link;
        }
        target = GameObject::Create("target");
        target->SetPosition(links.back()->position());
        tail = anchor->AddComponent<TailAnimation>();
        // Must come after the links are placed, because the spacing is taken from their positions
        // at this call.
        tail->SetChain(links);
        tail->SetTarget(target);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    // Largest deviation from the spacing over the whole chain. It starts at the anchor, so the gap
    // to the first link counts too.
    float WorstSpacingError() const {
        float worst = 0;
        Vec2 previous = anchor->position().xy();
        for (GameObject* link : links) {
            Vec2 at = link->position().xy();
            worst = std::max(worst, std::fabs(Vec2::Distance(previous, at) - kSpacing));
            previous = at;
        }
        return worst;
    }
    Vec2 Head() const { return links.back()->position().xy(); }

    Engine engine;
    GameObject* anchor = nullptr;
    GameObject* target = nullptr;
    std::vector<GameObject*> links;
    TailAnimation* tail = nullptr;
};

TEST_F(TailAnimationTest, SpacingIsTakenFromTheChainAsHandedOver) {
    ASSERT_EQ(tail->linkCount(), size_t(kLinks));
    for (size_t i = 0; i < tail->linkCount(); ++i) EXPECT_FLOAT_EQ(tail->spacing(i), kSpacing);
}

TEST_F(TailAnimationTest, SpacingHoldsWhileTheTargetWhipsFast) {
    // The target swings 60 units side to side twice a second, far faster than the head.
    float worst = 0;
    for (int f = 0; f < 180; ++f) {
        // 12.6 radians per second is about two full swings. At the widest point the target is
        // about 78 units from the anchor, just within reach.
        target->SetPosition({60 * std::sin(f * kFrame * 12.6f), 50, 0});
        Frames(1);
        // Checked on each frame, as a gap that opens and closes again would not show at the end.
        worst = std::max(worst, WorstSpacingError());
    }
    EXPECT_LT(worst, 1e-3f);
}

TEST_F(TailAnimationTest, HeadClosesOnItsTargetAtItsTopSpeed) {
    tail->maxHeadSpeed = 30;
    Vec2 start = Head();
    target->SetPosition({40, 40, 0});
    Frames(30);  // half a second: 15 units at most
    EXPECT_LE(Vec2::Distance(start, Head()), 15.01f);
    EXPECT_GT(Vec2::Distance(start, Head()), 10.0f);
    // The head began about 57 units from the target, roughly 1.9 seconds at speed 30, so these
    // extra frames leave time to spare.
    Frames(180);
    EXPECT_LT(Vec2::Distance(Head(), {40, 40}), 0.5f) << "a target within reach is reached";
}

TEST_F(TailAnimationTest, ATargetOutOfReachStretchesTheBodyTowardsIt) {
    target->SetPosition({500, 0, 0});
    Frames(600);
    for (size_t i = 0; i < links.size(); ++i) {
        // 500 is far beyond the reach of 80, so the chain lies straight along x: the first link at
        // 8, the last at 80.
        EXPECT_NEAR(links[i]->position().x, kSpacing * float(i + 1), 0.05f);
        EXPECT_NEAR(links[i]->position().y, 0, 0.05f);
    }
}

TEST_F(TailAnimationTest, TeleportingTheAnchorCarriesEveryLink) {
    target->SetPosition({20, 60, 0});
    Frames(60);
    std::vector<Vec2> before;
    for (GameObject* link : links) before.push_back(link->position().xy());
    Vec2 jump{300, -120};
    anchor->SetPosition({jump.x, jump.y, 0});
    // The target jumps by the same offset, so relative to the anchor nothing changes and the pose
    // should carry over.
    target->SetPosition(target->position() + Vec3{jump.x, jump.y, 0});
    Frames(1);
    for (size_t i = 0; i < links.size(); ++i) {
        Vec2 at = links[i]->position().xy();
        EXPECT_NEAR(at.x, before[i].x + jump.x, 0.5f) << "link " << i;
        EXPECT_NEAR(at.y, before[i].y + jump.y, 0.5f) << "link " << i;
    }
    EXPECT_LT(WorstSpacingError(), 1e-3f);
}

TEST_F(TailAnimationTest, LinksFaceTheirSuccessor) {
    target->SetPosition({500, 0, 0});
    Frames(600);
    // Lying along +x, each link, upright at rest, has turned a quarter to the right.
    for (GameObject* link : links) EXPECT_NEAR(DeltaAngle(link->eulerAngles().z, -90), 0, 1);
}

TEST_F(TailAnimationTest, DestroyedLinksAndTargetAreSkipped) {
    GameObject::Destroy(target);
    GameObject::Destroy(links[5]);  // its children, the links after it, go too
    Frames(3);
    // Only links 0 to 4 are read; the later pointers in the list refer to destroyed objects. The
    // survivors must stay at heights 8 to 40.
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(links[i]->position().y, kSpacing * (i + 1), 1e-3f);
}

}  // namespace
