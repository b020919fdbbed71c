// The tutorials in the headless game on a fresh installation, as a new player meets them:
// the bomb lesson on the first Play, a lesson on the first use of each of five skills, each
// one once, and no tutorial panel at all once all six have started.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameSession.h"
#include "app/InterfaceCommands.h"
#include "app/PointerCommands.h"
#include "app/ScenarioRunner.h"
#include "app/SkillCommand.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/SettingsStore.h"
#include "game/ui/TutorialManager.h"
#include "game/world/BlockBase.h"
#include "tests/game/PlaySceneFixture.h"

namespace {

using nlohmann::ordered_json;

class TutorialScenarioTest : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        // A fresh installation: no lesson started, whatever ran before in this process.
        for (const char* key : TutorialManager::StoredKeys())
            engine::SettingsStore::Main().DeleteKey(key);
        RegisterPointerCommands();
        RegisterInterfaceCommands();
        RegisterSkillCommand();
        ASSERT_TRUE(session.LoadFirstScene("BorvaleScene"));
    }
    ordered_json Run(const std::string& script) { return PlaySceneFixture::Run(runner, script); }
    static ordered_json Tutorial(const ordered_json& dump) { return dump["tutorial"]; }

    GameSession session{true};
    ScenarioRunner runner{session.engine()};
};

// Off the left of the town, in the sky: a tap there ends a lesson and hits nothing.
constexpr const char* kSkyTap = "{\"tap\": [-30, 10]}";

TEST_F(TutorialScenarioTest, TheFirstPlayTeachesTheBunkerBusterStepByStepAndOnlyOnce) {
    ordered_json lesson = Run("{\"button\": \"PlayButton\"}\n{\"wait\": 0.2}");
    EXPECT_EQ(Tutorial(lesson)["shown"], "GBU57Tutorial");
    EXPECT_EQ(Tutorial(lesson)["step"], 1);
    EXPECT_EQ(Tutorial(lesson)["keys"]["tutorialComplete"], 1) << "counted as it starts";
    EXPECT_EQ(Tutorial(lesson)["keys"]["GBU57Tutorial"], 1);

    ordered_json tab = Run("{\"button\": \"CaterogyExplosivesFake\"}");
    EXPECT_EQ(Tutorial(tab)["step"], 2);
    EXPECT_EQ(tab["skill"]["tab"], 0) << "the real explosives tab opened under the copy";

    ordered_json bomb = Run("{\"button\": \"GBU57SkillButtonFake\"}");
    EXPECT_EQ(Tutorial(bomb)["step"], 3);
    EXPECT_EQ(bomb["skill"]["name"], "GBU_57") << "the real skill is chosen";

    ordered_json done = Run(std::string(kSkyTap) + "\n{\"wait\": 0.2}");
    EXPECT_EQ(Tutorial(done)["shown"], "none") << "the next press ends it";

    ordered_json again =
        Run("{\"button\": \"HomeButton\"}\n{\"frames\": 2}\n"
            "{\"button\": \"PlayButton\"}\n{\"wait\": 0.2}");
    EXPECT_TRUE(Tutorial(again)["panel"].get<bool>()) << "five lessons are still to come";
    EXPECT_EQ(Tutorial(again)["shown"], "none") << "the second start shows no bomb lesson";
    EXPECT_EQ(Tutorial(again)["keys"]["tutorialComplete"], 1);
}

struct FirstUse {
    const char* skill;
    const char* key;
    const char* lesson;
};

TEST_F(TutorialScenarioTest, EachSkillLessonComesOnItsFirstUseOnlyAndAfterAllSixNoPanel) {
    engine::SettingsStore::Main().SetInt("GBU57Tutorial", 1);
    engine::SettingsStore::Main().SetInt(kTutorialCompleteKey, 1);
    Run("{\"button\": \"PlayButton\"}\n{\"load_map\": 0}\n{\"wait\": 1}");
    const FirstUse lessons[] = {
        {"Teleport", "TeleportActiveFirstTime", "TeleportGateTutorial"},
        {"A10Warthog", "A10WarthogActiveFirstTime", "A10WarthogTutorial"},
        {"Meteorite", "MeteoriteActiveFirstTime", "MeteorTutorial"},
        {"CruiseMissile", "CruiseMissileActiveFirstTime", "CruiseMissileTutorial"},
        {"C4", "C4ActiveFirstTime", "C4BombTutorial"},
    };
    int started = 1;
    for (const FirstUse& use : lessons) {
        SCOPED_TRACE(use.skill);
        ordered_json shown =
            Run(std::string("{\"skill\": \"") + use.skill + "\"}\n{\"wait\": 0.5}");
        EXPECT_EQ(Tutorial(shown)["shown"], use.lesson);
        EXPECT_EQ(Tutorial(shown)["keys"][use.key], 1);
        EXPECT_EQ(Tutorial(shown)["keys"]["tutorialComplete"], ++started);

        ordered_json ended = Run(std::string(kSkyTap) + "\n{\"wait\": 0.2}");
        // The C4 lesson goes on to its detonator once the charges are down.
        if (Tutorial(ended)["shown"] == "C4BombTutorial")
            ended = Run("{\"button\": \"fakeSkillButton\"}\n{\"wait\": 0.2}");
        EXPECT_EQ(Tutorial(ended)["shown"], "none");

        ordered_json later = Run("{\"skill\": \"BlackHole\"}\n{\"skill\": \"" +
                                 std::string(use.skill) + "\"}\n{\"wait\": 0.3}");
        EXPECT_EQ(Tutorial(later)["shown"], "none") << "a second use shows nothing";
        EXPECT_EQ(Tutorial(later)["keys"]["tutorialComplete"], started);
    }

    ordered_json restart = Run("{\"button\": \"HomeButton\"}\n{\"frames\": 2}");
    EXPECT_FALSE(Tutorial(restart)["panel"].get<bool>()) << "all six started: no panel";
}

// With no building in reach of the camera the C4 lesson has nowhere to point: it ends at once,
// and still counts as started.
TEST_F(TutorialScenarioTest, TheC4LessonEndsAtOnceWithNoBuildingInReach) {
    engine::SettingsStore::Main().SetInt("GBU57Tutorial", 1);
    Run("{\"button\": \"PlayButton\"}\n{\"load_map\": 0}\n{\"wait\": 1}");
    for (const auto& root : engine::Engine::Current()->roots())
        for (BlockBase* block : root->GetComponentsInChildren<BlockBase>())
            block->gameObject()->SetActive(false);
    ordered_json c4 = Run("{\"skill\": \"C4\"}\n{\"frames\": 2}");
    EXPECT_EQ(Tutorial(c4)["shown"], "none");
    EXPECT_EQ(Tutorial(c4)["keys"]["tutorialComplete"], 1);
    EXPECT_EQ(Tutorial(c4)["keys"]["C4ActiveFirstTime"], 1);
}

}  // namespace
