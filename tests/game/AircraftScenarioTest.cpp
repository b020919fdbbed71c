#include <gtest/gtest.h>

#include <cmath>

#include "game/skills/military/A10Warthog.h"
#include "game/skills/military/AH64ApacheManager.h"
#include "game/skills/military/C130Hercules.h"
#include "game/skills/military/C130HerculesManager.h"
#include "tests/game/SkillScenarioKit.h"

namespace {

using engine::Vec2;

class AircraftScenarioTest : public SkillScenarioTest {
protected:
    static Vec2 Camera(const nlohmann::ordered_json& dump) {
        return {dump["camera"]["x"].get<float>(), dump["camera"]["y"].get<float>()};
    }
    static int Pool(const nlohmann::ordered_json& dump, const char* path, const char* count) {
        return dump["pools"].contains(path) ? dump["pools"][path][count].get<int>() : 0;
    }
    // Distance from p to the line through a and b.
    static float FromLine(Vec2 p, Vec2 a, Vec2 b) {
        Vec2 d = (b - a).Normalized();
        Vec2 ap = p - a;
        return std::abs(ap.x * d.y - ap.y * d.x);
    }
};

TEST_F(AircraftScenarioTest, AStrafingRunHitsBlocksAlongTheDrawnLineAndTheJetLeavesTheView) {
    Vec2 c = Camera(OpenMap(10));
    // A dive from the upper left of the view down into the town.
    Vec2 a = c + Vec2{-25, 14}, b = c + Vec2{0, -6};
    Run("{\"skill\": \"A10Warthog\"}\n{\"drag\": [" + Point(a.x, a.y) + ", " + Point(b.x, b.y) +
        "], \"seconds\": 0.3}\n{\"wait\": 1.5}");
    auto during = Run("");
    EXPECT_EQ(Pool(during, "Object/a10Warthog", "inUse"), 1);
    EXPECT_GT(during["sounds"]["started"].value("A10Fire", 0), 5);
    int hitNearLine = 0;
    for (BlockBase* block : Blocks())
        hitNearLine += (block->isBroken || block->health() < block->maxHealth) &&
                       FromLine(block->gameObject()->position().xy(), a, b) < 3;
    EXPECT_GE(hitNearLine, 3) << "the bullets hit blocks along the line";

    Seconds(6);
    auto after = Run("");
    EXPECT_EQ(Pool(after, "Object/a10Warthog", "inUse"), 0) << "the jet has left the view";
    EXPECT_EQ(Pool(after, "Object/a10Warthog", "parked"), 1);
    EXPECT_GT(after["blocks"]["broken"].get<int>(), 0);
    EXPECT_EQ(SkillObjectsInUse(after), 0);
}

TEST_F(AircraftScenarioTest, FiveHelicoptersFireSixtyRocketsAndFlyOffPastTheRightBorder) {
    OpenMap(10);
    AH64ApacheManager::lastTimeSpawnAH64Apache = -100;
    // The second tap comes within the flight's cool-down and sends none.
    Run(ChooseAndTap("AH64Apache", 0) + "\n{\"wait\": 0.5}\n{\"tap\": [0, 0]}");
    // They fly on past the right border, so the wider the map the longer the last one takes:
    // about 16 s on a 200-unit town, and its last rocket lives 3 s more.
    const MapManager& map = *MapManager::instance();
    float crossing = 20 * (map.rightBorderPos.x - map.leftBorderPos.x) / 225;
    Seconds(crossing);
    auto after = Run("");
    for (float t = 0; t < 10 && Pool(after, "Object/AH64Apache", "parked") < 5; t += 1) {
        Seconds(1);
        after = Run("");
    }
    EXPECT_EQ(Pool(after, "Object/AH64Apache", "parked"), 5);
    EXPECT_EQ(Kind(after, "AH64ApacheMissile"), 5 * 12);
    EXPECT_GT(after["blocks"]["broken"].get<int>(), 0);
    EXPECT_EQ(after["sounds"]["started"].value("AH64ApacheFly", 0), 1);
    EXPECT_EQ(SkillObjectsInUse(after), 0);
}

TEST_F(AircraftScenarioTest, OneBomberDropsItsStickOverTheViewAndEveryBombGoesOff) {
    OpenMap(10);
    C130HerculesManager::lastTimeSpawnC130Hercules = -100;
    Run(ChooseAndTap("C130Hercules", 0) + "\n{\"frames\": 12}\n{\"tap\": [0, 0]}");
    Seconds(8);
    auto after = Run("");
    EXPECT_EQ(Pool(after, "Object/C130Hercules", "parked"), 1) << "a tap 0.2 s later sends none";
    int bombs = Kind(after, "C130HerculesBomb");
    // One every 0.28 s at 40 units a second while over its window of the view.
    EXPECT_GE(bombs, 5);
    EXPECT_LE(bombs, C130Hercules::bombCount);
    // A bomb that has gone off may be dropped again: each one dropped went off and came back.
    EXPECT_EQ(Pool(after, "Object/C130HerculesBomb", "handedOut"), bombs);
    EXPECT_EQ(Pool(after, "Object/C130HerculesBomb", "inUse"), 0) << "all came back";
    EXPECT_EQ(after["sounds"]["started"].value("BombFalling", 0), 3);
    EXPECT_GT(after["blocks"]["broken"].get<int>(), 0);
    EXPECT_EQ(SkillObjectsInUse(after), 0);
}

}  // namespace
