#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "game/skills/military/AtomBomb.h"
#include "game/skills/military/ClusterBomb.h"
#include "game/skills/military/GBU_57Bomb.h"
#include "game/world/GroundLayer.h"
#include "tests/game/SkillScenarioKit.h"

namespace {

using engine::Vec2;

class DroppedBombScenarioTest : public SkillScenarioTest {
protected:
    // Taps `x` with the skill chosen and follows its bomb of class T until `kind` has exploded
    // `count` times; returns where the bomb was last seen.
    template <class T>
    Vec2 DropAndFollow(const char* skill, float x, const char* kind, int count = 1) {
        Run(ChooseAndTap(skill, x));
        Vec2 seen{x, 0};
        EXPECT_TRUE(RunUntil(
            [&] {
                for (T* bomb : ActiveOf<T>())
                    seen = bomb->gameObject()->position().xy();
                return BombBase::explosionsByKind[kind] >= count;
            },
            6))
            << kind << " never went off";
        return seen;
    }
    template <class T>
    static std::vector<T*> ActiveOf() {
        std::vector<T*> out;
        for (const auto& root : engine::Engine::Current()->roots())
            for (T* t : root->GetComponentsInChildren<T>()) out.push_back(t);
        return out;
    }
    static float TownMiddle(const nlohmann::ordered_json& dump) {
        return (dump["map"]["extent"]["min"].get<float>() +
                dump["map"]["extent"]["max"].get<float>()) /
               2;
    }
};

TEST_F(DroppedBombScenarioTest, AnAtomBombFlattensAMidSizeTownAndDigsACraterThatDebrisFallsInto) {
    auto before = OpenMap(8);
    int blocks = before["blocks"]["total"];
    ASSERT_GT(blocks, 100);
    // On the street in the middle of the town: on a roof it would dig no crater.
    float x = OpenGroundX(TownMiddle(before));
    ASSERT_NEAR(LookDown(x, GroundMask()).point.y, GroundLayer::GetGroundYPos(), 0.3f);

    Vec2 impact = DropAndFollow<AtomBomb>("atomBomb", x, "AtomBomb");
    EXPECT_NEAR(impact.x, x, 0.05f) << "it falls straight down";
    // The crater's floor lies 24 to 27 units below the bomb: the ground there is far lower.
    engine::RaycastHit2D floor = LookDown(impact.x, GroundMask());
    ASSERT_TRUE(floor.collider);
    EXPECT_LT(floor.point.y, impact.y - 20);
    EXPECT_LT(floor.point.y, GroundLayer::GetGroundYPos() - 5);

    Seconds(6);
    auto after = Run("");
    EXPECT_GE(after["blocks"]["broken"].get<int>(), blocks * 3 / 10);
    EXPECT_EQ(after["explosionsByKind"]["AtomBomb"], 1);
    EXPECT_EQ(after["sounds"]["started"].value("AtomBombExplode", 0), 1);
    EXPECT_EQ(after["sounds"]["started"].value("AtomBombDetruction", 0), 1);
    // Everyone standing within the blast's reach of the impact is dead.
    const auto& people = before["people"]["humans"];
    int inReach = 0;
    for (size_t i = 0; i < people.size(); ++i) {
        Vec2 head{people[i]["head"][0].get<float>(), people[i]["head"][1].get<float>()};
        if (Vec2::Distance(head, impact) > AtomBomb::damageRadius - 1) continue;
        ++inReach;
        EXPECT_FALSE(after["people"]["humans"][i]["alive"].get<bool>()) << "human " << i;
    }
    EXPECT_GT(inReach, 0) << "the town's middle has people near it";
    // What stood over the crater went down into it.
    int sunk = 0;
    for (BlockBase* b : Blocks())
        sunk += b->gameObject()->position().y < GroundLayer::GetGroundYPos() - 1;
    EXPECT_GT(sunk, 0);
    EXPECT_EQ(SkillObjectsInUse(after), 0);
}

TEST_F(DroppedBombScenarioTest, OnTheLargestMapOneAtomBombBreaksMoreThanThirtySecondsOfRpg) {
    auto town = OpenMap(19);
    float left = town["map"]["extent"]["min"];
    // A launcher at the town's left end, aimed up into it, as a player opens with.
    Run("{\"skill\": \"rpg\"}\n{\"drag\": [" + Point(left - 3, -26.2f) + ", " +
        Point(left + 10, -12) + "], \"seconds\": 0.3}\n{\"wait\": 30}");
    int byRpg = Broken();
    ASSERT_GT(byRpg, 0);

    OpenMap(19);
    ASSERT_EQ(Broken(), 0);
    DropAndFollow<AtomBomb>("atomBomb", TownMiddle(town), "AtomBomb");
    Seconds(5);
    EXPECT_GT(Broken(), byRpg);
}

TEST_F(DroppedBombScenarioTest, ClusterBombsBurstInTheAirAfterTwoSecondsOrOnARoofIntoNineBomblets) {
    auto town = OpenMap(10);
    // First over open ground, while nothing flies about to meet it.
    float open = OpenGroundX(TownMiddle(town), 3);
    float start = engine::Time::time;
    Vec2 burst = DropAndFollow<ClusterBomb>("ClusterBomb", open, "ClusterBomb");
    EXPECT_NEAR(engine::Time::time - start, ClusterBomb::kFuseSeconds, 0.1f) << "by its fuse";
    EXPECT_GT(burst.y, GroundLayer::GetGroundYPos() + 2) << "in the air";
    EXPECT_TRUE(RunUntil([] { return BombBase::explosionsByKind["MiniClusterBombs"] >= 9; }, 5));

    float roof = HighestRoofX(town["map"]["extent"]["min"], town["map"]["extent"]["max"]);
    float roofY = LookDown(roof, BuildingMask()).point.y;
    start = engine::Time::time;
    burst = DropAndFollow<ClusterBomb>("ClusterBomb", roof, "ClusterBomb", 2);
    EXPECT_LT(engine::Time::time - start, ClusterBomb::kFuseSeconds - 0.1f) << "before its fuse";
    EXPECT_NEAR(burst.y, roofY, 2) << "on the roof";
    EXPECT_TRUE(RunUntil([] { return BombBase::explosionsByKind["MiniClusterBombs"] >= 18; }, 5));

    Seconds(2);
    auto after = Run("");
    EXPECT_EQ(Kind(after, "ClusterBomb"), 2);
    EXPECT_EQ(Kind(after, "MiniClusterBombs"), 18) << "nine a burst, no more";
    EXPECT_EQ(after["sounds"]["started"].value("ClusterExplode", 0), 2);
    EXPECT_EQ(SkillObjectsInUse(after), 0);
}

TEST_F(DroppedBombScenarioTest, ABunkerBusterFallsThroughABuildingAndExplodesInTheGround) {
    auto town = OpenMap(10);
    float x = HighestRoofX(town["map"]["extent"]["min"], town["map"]["extent"]["max"]);
    Run(ChooseAndTap("GBU_57", x));
    // Nothing else hurts blocks before it explodes: the hurt ones are those it passed.
    int passed = 0;
    float lowest = 1e9f;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (BombBase::explosionsByKind["GBU_57Bomb"] >= 1) return true;
            passed = 0;
            for (BlockBase* b : Blocks()) passed += b->isBroken || b->health() < b->maxHealth;
            for (GBU_57Bomb* bomb : ActiveOf<GBU_57Bomb>())
                lowest = std::min(lowest, bomb->gameObject()->position().y);
            return false;
        },
        6));
    EXPECT_GE(passed, 2);
    EXPECT_LT(lowest, GroundLayer::GetGroundYPos() + 3) << "it reached the ground";
    EXPECT_LT(LookDown(x, GroundMask()).point.y, GroundLayer::GetGroundYPos() - 1) << "a hole";

    Seconds(3);
    auto after = Run("");
    EXPECT_EQ(Kind(after, "GBU_57Bomb"), 1);
    EXPECT_EQ(after["sounds"]["started"].value("GbuExplode", 0), 1);
    EXPECT_EQ(SkillObjectsInUse(after), 0);
}

}  // namespace
