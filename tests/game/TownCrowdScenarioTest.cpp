// A built-in map's crowd in the headless game: the people it cages and seats and the vehicle
// it sends off, as the dump shows them, and that vehicle driving out of town.

#include <string>

#include "app/ExplodeCommand.h"
#include "game/people/HumanCage.h"
#include "game/people/HumanControl.h"
#include "tests/game/CrowdCounts.h"
#include "tests/game/SkillScenarioKit.h"

namespace {

using nlohmann::ordered_json;

class TownCrowdScenarioTest : public SkillScenarioTest {
protected:
    void SetUp() override {
        SkillScenarioTest::SetUp();
        RegisterExplodeCommand();
    }
    // The dump's entries for the vehicles that drive by themselves.
    static ordered_json Moving(const ordered_json& dump) {
        ordered_json moving = ordered_json::array();
        for (const auto& v : dump["vehicles"]["list"])
            if (v["moving"]) moving.push_back(v);
        return moving;
    }
};

TEST_F(TownCrowdScenarioTest, MapsLoadWithTheirCagedSeatedAndMovingAsTheirCrowdsSay) {
    for (int map : {0, 9, 19}) {
        SCOPED_TRACE("map index " + std::to_string(map));
        const CrowdCounts crowd = CrowdCounts::Of(map);
        ordered_json loaded = OpenMap(map);
        EXPECT_EQ(loaded["cages"]["caged"], crowd.caged);
        EXPECT_EQ(loaded["cages"]["holding"], loaded["cages"]["total"]);
        EXPECT_EQ(loaded["seats"]["total"], crowd.seated);
        EXPECT_EQ(loaded["seats"]["seated"], crowd.seated);
        EXPECT_EQ(Moving(loaded).size(), size_t(crowd.drivers));
        EXPECT_GE(crowd.drivers, 1);
        EXPECT_GT(loaded["vehicles"]["total"].get<size_t>(), size_t(crowd.drivers))
            << "and parked ones";
        EXPECT_GE(crowd.seated, map > 0 ? 1 : 0);
        EXPECT_GE(crowd.caged, map == 19 ? 1 : 0);
    }
}

// A cage of the crowd keeps its people on their floor until a heavy blast under it moves the
// floor; then its wall goes and they are free.
TEST_F(TownCrowdScenarioTest, ACrowdsCageHoldsItsPeopleUntilItsFloorMoves) {
    OpenMap(19);
    const auto cages = MapManager::instance()->LoadFromFile->GetComponentsInChildren<HumanCage>();
    ASSERT_FALSE(cages.empty());
    HumanCage* cage = cages.front();
    ASSERT_FALSE(cage->supports().empty()) << "it stands on its floor";
    ordered_json held = Run("{\"wait\": 10}");
    EXPECT_TRUE(cage->holds());
    for (HumanControl* h : cage->humanControl()) EXPECT_TRUE(h->isInCage);

    const engine::Vec2 at = cage->gameObject()->position().xy();
    ordered_json opened = Run("{\"explode\": {\"at\": " + Point(at.x, at.y - 1.5f) +
                              ", \"damage\": [150, 160], \"count\": 30}}\n{\"wait\": 5}");
    EXPECT_FALSE(cage->holds());
    for (HumanControl* h : cage->humanControl()) EXPECT_FALSE(h->isInCage);
    EXPECT_GT(opened["cages"]["released"], held["cages"]["released"]);
}

// Past the town's last block the road is open: the vehicle drives off to the right at its
// top speed, and once more than 20 units past the map's border it leaves the map.
TEST_F(TownCrowdScenarioTest, TheMovingVehicleDrivesOutOfTownAndLeavesPastTheBorder) {
    ordered_json loaded = OpenMap(19);
    ASSERT_EQ(Moving(loaded).size(), 1u);
    const float start = Moving(loaded)[0]["at"][0];
    const float border = loaded["map"]["borders"]["right"][0];

    const ordered_json driving = Moving(Run("{\"wait\": 0.5}"))[0];
    EXPECT_TRUE(driving["driving"]);
    EXPECT_EQ(driving["wheelContacts"], 2);
    EXPECT_GT(driving["at"][0].get<float>(), start + 2);
    EXPECT_LE(driving["vx"].get<float>(), 15.01f);

    ordered_json later = Run("{\"wait\": 5}");
    const ordered_json gone = Moving(later)[0];
    EXPECT_FALSE(gone["active"]);
    EXPECT_FALSE(gone["driving"]);
    EXPECT_FALSE(gone["broken"]);
    EXPECT_NEAR(gone["at"][0].get<float>(), border + 20, 1) << "it left 20 past the border";
    EXPECT_EQ(later["joints"]["broken"], 0);
    EXPECT_EQ(later["blocks"]["broken"], 0);
}

// Broken on its way, it drives no more: the wreck burns and rolls to a stop.
TEST_F(TownCrowdScenarioTest, TheMovingVehicleStopsOnceBroken) {
    OpenMap(9);
    const ordered_json driving = Moving(Run("{\"frames\": 1}"))[0];
    ASSERT_TRUE(driving["driving"]);
    const float x = driving["at"][0], y = driving["at"][1];
    const ordered_json wreck =
        Moving(Run("{\"explode\": {\"at\": " + Point(x + 1, y) +
                   ", \"damage\": [150, 160], \"count\": 8}}\n{\"wait\": 3}"))[0];
    EXPECT_TRUE(wreck["broken"]);
    EXPECT_TRUE(wreck["active"]);
    EXPECT_FALSE(wreck["driving"]);
    EXPECT_EQ(wreck["partsBurning"], wreck["parts"]);
    EXPECT_LT(std::abs(wreck["vx"].get<float>()), 2) << "no engine pulls it on";
}

}  // namespace
