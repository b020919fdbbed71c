#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/GameSession.h"
#include "app/InterfaceCommands.h"
#include "app/PointerCommands.h"
#include "app/ScenarioRunner.h"
#include "app/SkillCommand.h"
#include "tests/game/PlaySceneFixture.h"

namespace {

using nlohmann::ordered_json;

// A map loaded again after a fight must be the map a first load gives: nothing of the old
// one may touch it while it is built.
class MapResetScenarioTest : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        RegisterPointerCommands();
        RegisterInterfaceCommands();
        RegisterSkillCommand();
    }

    // The largest map, 5 s after the script's lines.
    ordered_json After(const std::string& lines) {
        GameSession session(true);
        EXPECT_TRUE(session.LoadFirstScene("BorvaleScene"));
        ScenarioRunner runner(session.engine());
        return Run(runner, lines + "{\"wait\": 5}");
    }

    static void ExpectLikeAFirstLoad(const ordered_json& again, const ordered_json& first) {
        for (const char* key : {"total", "active", "cracked", "broken"})
            EXPECT_EQ(again["blocks"][key], first["blocks"][key]) << key;
        EXPECT_EQ(again["joints"], first["joints"]);
        // Tall towers sway a few centimetres by themselves; a push left over from the old
        // map would move them much further.
        const double firstDrift = first["blocks"]["maxDrift"];
        EXPECT_NEAR(again["blocks"]["maxDrift"].get<double>(), firstDrift,
                    std::max(0.01, 0.25 * firstDrift))
            << "the town stands as still as after a first load";
        EXPECT_EQ(again["blocks"]["cracked"], 0);
        EXPECT_EQ(again["blocks"]["broken"], 0);
        EXPECT_EQ(again["joints"]["broken"], 0);
        for (const char* key : {"total", "alive", "dead", "limbsLost"})
            EXPECT_EQ(again["people"][key], first["people"][key]) << key;
        EXPECT_EQ(again["people"]["dead"], 0);
        const double awake = again["bodies"]["awake"], firstAwake = first["bodies"]["awake"];
        EXPECT_NEAR(awake, firstAwake, 0.1 * firstAwake);
    }

    static constexpr const char* kLargestMap = "{\"load_map\": 19}\n";
    // Seven seconds of rockets into the town's first building, from the ground left of it.
    static constexpr const char* kVolley =
        "{\"skill\": \"rpg\"}\n"
        "{\"drag\": [{\"building\": 0, \"at\": [0, 0], \"plus\": [-22, 1.28]}, "
        "{\"building\": 0, \"at\": [0, 0], \"plus\": [-9, 15.5]}], \"seconds\": 0.3}\n"
        "{\"wait\": 7}\n";
};

TEST_F(MapResetScenarioTest, ResetAfterAVolleyGivesTheMapAFirstLoadGives) {
    ordered_json first = After(std::string("{\"frames\": 1}\n") + kLargestMap);
    ASSERT_GT(first["blocks"]["total"].get<int>(), 1000);
    ordered_json again = After(std::string("{\"frames\": 1}\n") + kLargestMap + kVolley +
                               "{\"button\": \"ResetMapButton\"}\n");
    ExpectLikeAFirstLoad(again, first);
}

TEST_F(MapResetScenarioTest, AnotherMapAndBackAfterAVolleyGivesTheMapAFirstLoadGives) {
    ordered_json first = After(std::string("{\"frames\": 1}\n") + kLargestMap);
    ordered_json again = After(std::string("{\"frames\": 1}\n") + kLargestMap + kVolley +
                               "{\"button\": \"ChangerMapButton\"}\n"
                               "{\"button\": \"MapButton1\"}\n"
                               "{\"wait\": 1}\n"
                               "{\"button\": \"ChangerMapButton\"}\n"
                               "{\"button\": \"MapButton20\"}\n");
    EXPECT_EQ(again["map"]["index"], 19);
    ExpectLikeAFirstLoad(again, first);
}

}  // namespace
