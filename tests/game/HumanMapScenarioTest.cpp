// Each built-in map with its people, left alone for half a minute in the headless game:
// nobody dies, nobody falls over, and most walkers get somewhere.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/MapCommands.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "engine/core/Layers.h"
#include "engine/resources/Resources.h"
#include "game/frame/HelperFuction.h"
#include "game/maps/MapManager.h"
#include "game/people/HumanControl.h"
#include "game/people/VehicleControl.h"
#include "tests/engine/data/ScratchDir.h"
#include "tests/game/HumanCrowd.h"
#include "tests/game/PlaySceneFixture.h"

namespace human_test {
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr float kSeconds = 30;
constexpr float kWalkedFar = 2;
// Share of the walkers that must get kWalkedFar units from their start: of 12 walkers, 0.8 asks
// for 9.6, so at least 10.
constexpr float kWalkersWhoWalk = 0.8f;

class PeopleOnMapTest : public PlaySceneFixture {
protected:
    static std::vector<HumanControl*> People() {
        return MapManager::instance()->LoadFromFile->GetComponentsInChildren<HumanControl>();
    }

    // Leaves the loaded map alone for half a minute, watching every human once a second.
    void Watch(ScenarioRunner& runner) {
        struct Seen {
            Vec2 start;
            float farthest = 0;
            bool fell = false;
        };
        // The pointers are used again after each wait, so the humans must stay in existence for
        // the whole watch.
        std::map<HumanControl*, Seen> seen;
        for (HumanControl* h : People()) seen[h].start = h->gameObject()->position().xy();
        ASSERT_FALSE(seen.empty());
        nlohmann::ordered_json dump;
        for (int s = 0; s < int(kSeconds); ++s) {
            dump = Run(runner, "{\"wait\": 1}");
            for (auto& [h, w] : seen) {
                const Vec2 head = h->gameObject()->position().xy();
                GameObject* hips =
                    HelperFuction::FindFirstChildWithName(h->gameObject(), "Low_Body");
                // Once set, the flag stays set, so someone who gets up again still counts as
                // fallen. Hips at 1.0 with the head at 1.5 is a fall, as 0.5 is under 0.6. A fall
                // that begins and ends between two samples goes unseen.
                w.fell = w.fell || head.y - hips->position().y < 0.6f;
                // The greatest distance is kept, not the last, so a walker who turns back still
                // counts.
                w.farthest = std::max(w.farthest, Vec2::Distance(head, w.start));
            }
        }
        // The total must still match the number noted at the start, so nobody may have vanished or
        // been added.
        EXPECT_EQ(dump["people"]["total"], seen.size());
        EXPECT_EQ(dump["people"]["dead"], 0);
        EXPECT_EQ(dump["people"]["limbsLost"], 0);
        int walkers = 0, walked = 0;
        for (auto& [h, w] : seen) {
            EXPECT_FALSE(w.fell) << h->gameObject()->name() << " from " << w.start.x << ", "
                                 << w.start.y;
            EXPECT_FALSE(h->isDead) << h->gameObject()->name();
            // People told not to walk and those in cages are left out of the share, but the fall
            // and death checks above still apply to them.
            if (h->dontWalk || h->isInCage) continue;
            ++walkers;
            walked += w.farthest >= kWalkedFar;
            if (w.farthest < kWalkedFar)
                std::printf("[people] %s from %.1f, %.1f went %.1f\n",
                            h->gameObject()->name().c_str(), w.start.x, w.start.y, w.farthest);
        }
        std::printf("[people] %zu humans, %d of %d walkers went %.0f units or more\n", seen.size(),
                    walked, walkers, kWalkedFar);
        EXPECT_GE(walked, kWalkersWhoWalk * walkers);
    }
};

class PeopleOnBuiltInMapTest : public PeopleOnMapTest, public ::testing::WithParamInterface<int> {};

TEST_P(PeopleOnBuiltInMapTest, HalfAMinuteUntouchedNobodyDiesOrFallsAndWalkersWalk) {
    const int index = GetParam();
    // Indexes start at 0 and the people files at 1: index 0 looks for the path ending in 1.
    const std::string people = MapManager::humanInMapPath + std::to_string(index + 1);
    if (!engine::Resources::Exists(people)) GTEST_SKIP() << people << " is not made yet";
    GameSession session(true);
    ASSERT_TRUE(session.LoadFirstScene("BorvaleScene"));
    ScenarioRunner runner(session.engine());
    // The second of waiting comes before Watch notes the starting positions, so settling after the
    // load is not taken for walking.
    Run(runner, "{\"load_map\": " + std::to_string(index) + "}\n{\"wait\": 1}");
    Watch(runner);
}

INSTANTIATE_TEST_SUITE_P(Maps, PeopleOnBuiltInMapTest,
                         ::testing::Range(0, MapManager::MAX_MAP_INDEX),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "map" + std::to_string(info.param + 1);
                         });

// The same watch over a crowd of our own on the ground of the first map, among its houses.
TEST_F(PeopleOnMapTest, OwnGroundCrowdOnTheFirstMap) {
    GameSession session(true);
    ASSERT_TRUE(session.LoadFirstScene("BorvaleScene"));
    ScenarioRunner runner(session.engine());
    auto loaded = Run(runner, "{\"load_map\": 0}\n{\"wait\": 1}");
    // The map's own crowd goes, with the vehicle it sends down the road our crowd stands on.
    for (HumanControl* h : People()) GameObject::Destroy(h->gameObject());
    for (VehicleControl* v :
         MapManager::instance()->LoadFromFile->GetComponentsInChildren<VehicleControl>())
        if (v->isMove) GameObject::Destroy(v->gameObject());
    // One frame lets the destroyed people leave the scene before the new crowd is placed and
    // counted.
    Run(runner, "{\"frames\": 1}");
    const float minX = loaded["map"]["extent"]["min"], maxX = loaded["map"]["extent"]["max"];
    // Spots lie 5 units apart: an extent of -20 to 20 becomes -30 to 30, which offers 13, and
    // placing stops at 12. Blocked spots are skipped, so only 6 are demanded.
    EXPECT_GE(
        SpawnGroundCrowd(MapManager::instance()->LoadFromFile.get(), minX - 10, maxX + 10, 12), 6);
    Watch(runner);
}

}  // namespace
}  // namespace human_test
