// Seated people on the game's own chair: they sit for as long as nothing knocks them off,
// facing either way, and a seat finds its chair only under the hips.

#include <cmath>

#include "game/people/HumanInChair.h"
#include "tests/game/HumanTestKit.h"

namespace human_test {
namespace {

class SeatRulesTest : public HumanTest {
protected:
    // The chair's bottom on the floor at (x, 0), drawn the template's way or mirrored.
    GameObject* Chair(float x, float facing = 1) {
        GameObject* g = engine::Instantiate("Blocks/WoodenChairs", Vec3{x, 1.37f, 0}, {});
        if (g) g->SetLocalScale({facing, 1, 1});
        return g;
    }
    HumanInChair* Seat(float x, float facing = 1) {
        GameObject* g = engine::Instantiate("Human/HumanInChair", Vec3{x, 0, 0}, {});
        if (!g) return nullptr;
        g->SetLocalScale({facing, 1, 1});
        return g->GetComponent<HumanInChair>();
    }
    static HumanControl* Person(HumanInChair* seat) { return seat->human.get(); }
};

TEST_F(SeatRulesTest, SitsOnItsChairFacingEitherWayForHalfAMinute) {
    Floor({0, 0}, 60);
    struct Case {
        const char* name;
        float facing;
    };
    std::vector<std::pair<HumanInChair*, GameObject*>> seats;
    float x = -10;
    for (const Case c : {Case{"back to the left", 1}, Case{"back to the right", -1}}) {
        GameObject* chair = Chair(x, c.facing);
        seats.push_back({Seat(x, c.facing), chair});
        x += 20;
    }
    Frames(1);
    for (auto [seat, chair] : seats) {
        ASSERT_NE(seat, nullptr);
        ASSERT_NE(Person(seat), nullptr);
        EXPECT_EQ(seat->chairRb2->gameObject(), chair);
        EXPECT_TRUE(Person(seat)->dontWalk);
    }
    Seconds(30);
    for (auto [seat, chair] : seats) {
        SCOPED_TRACE(chair->localScale().x > 0 ? "back to the left" : "back to the right");
        EXPECT_TRUE(seat->IsSeated());
        EXPECT_FALSE(Person(seat)->isWalking());
        EXPECT_GT(HeadAt(Person(seat)).y - HipsAt(Person(seat)).y, 0.9f) << "sitting up";
        EXPECT_NEAR(std::remainder(chair->eulerAngles().z, 360.0f), 0, 2) << "the chair stands";
        // Leaning back: the head is nearer the chair's back than the hips are.
        const float back = chair->position().x - 0.44f * chair->localScale().x;
        EXPECT_LT(std::abs(HeadAt(Person(seat)).x - back), std::abs(HipsAt(Person(seat)).x - back));
    }
}

TEST_F(SeatRulesTest, AKnockOffTheChairEndsTheSitting) {
    Floor({0, 0}, 60);
    Chair(0);
    HumanInChair* seat = Seat(0);
    Seconds(2);
    ASSERT_TRUE(seat->IsSeated());
    for (auto& part : Person(seat)->parts) {
        part->Damage(1);
        part->ISetVelocity({9, 4});
    }
    Seconds(2);
    EXPECT_FALSE(seat->IsSeated());
}

TEST_F(SeatRulesTest, FindsNoChairFartherThanTwoUnitsFromTheHips) {
    Floor({0, 0}, 60);
    Chair(0);
    HumanInChair* seat = Seat(4);
    Frames(1);
    EXPECT_FALSE(seat->chairRb2);
    EXPECT_FALSE(seat->IsSeated());
}

}  // namespace
}  // namespace human_test
