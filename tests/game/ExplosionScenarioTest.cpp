/*
 * Plays whole explosions through scenario text, the way a user's script would, and reads the
 * results from the JSON state that each Run returns. A test loads the scene, then a map, lets the
 * building stand for a moment and only then looks for a spot to blast, since that search queries
 * the live colliders. Later Run calls go on with the same session, so counts of explosions, broken
 * blocks and effects in use build up from one call to the next. The last test feeds in a bad
 * effect name and checks the message and that nothing exploded.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/ExplodeCommand.h"
#include "app/GameSession.h"
#include "app/MapCommands.h"
#include "app/MapSpot.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "app/SettingCommand.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/resources/Resources.h"
#include "game/frame/TagAndLayerHolder.h"
#include "game/shell/GameManager.h"
#include "game/skills/BombBase.h"
#include "game/world/BlockBase.h"
#include "tests/engine/data/ScratchDir.h"
#include "tests/game/PlaySceneFixture.h"

namespace {

using engine::Vec2;
using nlohmann::ordered_json;

// The play scene headless over the built assets, driven by scenario lines as the game is.
class ExplosionScenarioTest : public PlaySceneFixture {
protected:
    // The scene comes first, then the commands behind the "setting" and "explode" lines that these
    // tests put in their scripts.
    void SetUp() override {
        PlaySceneFixture::SetUp();
        RegisterSettingCommand();
        RegisterExplodeCommand();
    }
    void TearDown() override {
        // The effects switch is static and one test turns it off through a script, so it's put
        // back here for whichever test runs next.
        GameManager::SetEffectIsOn(true);
        PlaySceneFixture::TearDown();
    }
    // The point of the loaded map's first building with the most blocks that one rocket's
    // blast can break within its reach, so that the blast breaks the house whatever its layout.
    static std::string InTheHouse() {
        // Needs a loaded map. The spots {0, 0} and {1, 1} of building 0 are used as the low and
        // high corners of the area to search.
        Vec2 lo, hi;
        std::string why;
        EXPECT_TRUE(map_spot::Find({{"building", 0}, {"at", {0, 0}}}, &lo, &why)) << why;
        EXPECT_TRUE(map_spot::Find({{"building", 0}, {"at", {1, 1}}}, &hi, &why)) << why;
        Vec2 best = lo;
        int most = 0;
        // Tries a grid of points 0.25 apart. Only a strictly better count replaces the best, so of
        // equal points the first one found wins and the result is the same for the same layout.
        for (float x = lo.x; x <= hi.x; x += 0.25f)
            for (float y = lo.y; y <= hi.y; y += 0.25f) {
                int weak = 0;
                for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(
                         {x, y}, kRocketReach, TagAndLayerHolder::GetBuildingBlockLayer()))
                    if (auto* block = c->gameObject()->GetComponent<BlockBase>())
                        weak += block->health() <= kRocketLeastDamage;
                if (weak > most) most = weak, best = {x, y};
            }
        EXPECT_GT(most, 0) << "nothing in the house a rocket breaks";
        // Returned as JSON text such as [3.25,1.5], ready to be spliced into an explode line as
        // its "at" value.
        return nlohmann::json::array({best.x, best.y}).dump();
    }
    static constexpr float kRocketLeastDamage = 48;
    static constexpr float kRocketReach = 1.2f;
};

TEST_F(ExplosionScenarioTest, ABlastInTheHouseBreaksItAndItsEffectGoesBack) {
    GameSession session(true);
    ASSERT_TRUE(session.LoadFirstScene("BorvaleScene"));
    ScenarioRunner runner(session.engine());
    // Two seconds pass before the blast, and the zeros checked next show that loading and settling
    // set off no explosion and left no effect out, so the later counts belong to the blast.
    auto before = Run(runner, "{\"load_map\": 0}\n{\"wait\": 2}");
    EXPECT_EQ(before["explosions"], 0);
    EXPECT_EQ(before["effectsInUse"], 0);

    // Naming the effect gives the dump a known key to check; without a name the draw could be any
    // of the nine. Six frames are 0.1 s, soon enough to catch the effect still playing.
    auto during = Run(runner, std::string("{\"explode\": {\"at\": ") + InTheHouse() +
                                  ", \"effect\": \"RandomExplode4\"}}\n{\"frames\": 6}");
    EXPECT_EQ(during["explosions"], 1);
    EXPECT_EQ(during["explosionsByKind"]["BombBase"], 1);
    EXPECT_EQ(during["effects"]["RandomExplode4"], 1) << "and the dust of what broke";
    EXPECT_GT(during["effectsInUse"].get<int>(), 1);

    auto after = Run(runner, "{\"wait\": 3}");
    EXPECT_EQ(after["pools"]["Effects/RandomExplode4"]["inUse"], 0) << "the blast's went back";
    EXPECT_GT(after["blocks"]["broken"].get<int>(), 0);
    EXPECT_GT(after["joints"]["broken"].get<int>(), 0);
    // What the blast cut loose may still be coming down, throwing dust as it breaks; what
    // caught fire keeps its flames.
    auto settled = Run(runner, "{\"wait\": 7}");
    // The key is missing when nothing caught fire, and then the default of 0 leaves the total as
    // it is.
    const int flames = settled["effects"].value("FireBurnBuilding", 0);
    EXPECT_EQ(settled["effectsInUse"].get<int>() - flames, 0) << "every effect went back";
}

TEST_F(ExplosionScenarioTest, WithEffectsOffTheHouseStillBreaks) {
    GameSession session(true);
    ASSERT_TRUE(session.LoadFirstScene("BorvaleScene"));
    ScenarioRunner runner(session.engine());
    // Effects go off only after the map is loaded and before the blast, so the zero effects in use
    // below also cover the dust of breaking blocks.
    Run(runner, "{\"load_map\": 0}\n{\"wait\": 2}\n{\"setting\": {\"effect_IsOn\": 0}}");
    auto dump =
        Run(runner, std::string("{\"explode\": {\"at\": ") + InTheHouse() + "}}\n{\"frames\": 2}");
    EXPECT_EQ(dump["explosions"], 1);
    EXPECT_EQ(dump["effectsInUse"], 0);
    dump = Run(runner, "{\"wait\": 3}");
    EXPECT_GT(dump["blocks"]["broken"].get<int>(), 0);
}

// The numbers are checked as the script is read; the effect's name only the game knows.
TEST_F(ExplosionScenarioTest, AnUnknownEffectStopsTheRunAndNamesTheLine) {
    GameSession session(true);
    ASSERT_TRUE(session.LoadFirstScene("BorvaleScene"));
    ScenarioRunner runner(session.engine());
    testing::internal::CaptureStderr();
    Run(runner, "{\"frames\": 1}\n{\"explode\": {\"at\": [0, 0], \"effect\": \"BigBang\"}}", 2);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("line 2: explode: effect wants"), std::string::npos) << err;
    EXPECT_EQ(BombBase::explosionCount, 0);
}

}  // namespace
