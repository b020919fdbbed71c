#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/GameSession.h"
#include "app/PointerCommands.h"
#include "app/ScenarioRunner.h"
#include "app/SceneCommand.h"
#include "app/SkillCommand.h"
#include "game/skills/BombBase.h"
#include "game/skills/SkillManager.h"
#include "game/skills/TagSkillManager.h"
#include "game/skills/military/RPGManager.h"
#include "game/skills/military/TankManager.h"
#include "game/world/BlockBase.h"
#include "tests/game/PlaySceneFixture.h"

namespace {

// The run's shared values, as a table of names and readings.
using Reading = std::pair<const char*, std::function<double()>>;
const std::vector<Reading>& PerRunValues() {
    static const std::vector<Reading> values = {
        {"explosions", [] { return BombBase::explosionCount.value(); }},
        {"explosion kinds", [] { return BombBase::explosionsByKind->size(); }},
        {"explosion depth", [] { return BombBase::explodeLayerByPos.value(); }},
        {"camera depth read", [] { return BombBase::isGetCameraPos.value(); }},
        {"camera depth", [] { return BombBase::cameraZPos.value(); }},
        {"chosen skill", [] { return static_cast<double>(SkillManager::skillID.value()); }},
        {"tabs closed", [] { return TagSkillManager::isCloseAllTag.value(); }},
        {"rpg press time", [] { return RPGManager::timeClickDown.value(); }},
        {"rpg release time", [] { return RPGManager::timeClickUp.value(); }},
        {"rpg press x", [] { return RPGManager::posClickDown->x; }},
        {"rpg release x", [] { return RPGManager::posClickUp->x; }},
        {"tanks out", [] { return TankManager::numberOfTank.value(); }},
        {"last debris time", [] { return BlockBase::lastTimeCreateBreakParts.value(); }},
        {"debris too fast", [] { return BlockBase::createBreakPartsTooFastCount.value(); }},
        {"debris limit till", [] { return BlockBase::limitBreakPartByOneTill.value(); }},
        {"objects numbered", [] { return ObjectBase::objectIndex.value(); }},
    };
    return values;
}

std::vector<double> Read() {
    std::vector<double> now;
    for (const auto& [name, read] : PerRunValues()) now.push_back(read());
    return now;
}

class SceneReloadTest : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        RegisterPointerCommands();
        RegisterSkillCommand();
        RegisterSceneCommand();
    }
};

TEST_F(SceneReloadTest, AReloadAfterAVolleyStartsFromWhatAFirstStartHas) {
    GameSession session(true);
    ASSERT_TRUE(session.LoadFirstScene("BorvaleScene"));
    ScenarioRunner runner(session.engine());
    Run(runner, "{\"load_map\": 0}\n{\"frames\": 1}\n");
    const std::vector<double> first = Read();

    nlohmann::ordered_json fought = Run(runner,
                                        "{\"skill\": \"rpg\"}\n"
                                        "{\"drag\": [[-20, -20], [-5, -12]], \"seconds\": 0.3}\n"
                                        "{\"wait\": 4}\n");
    ASSERT_GT(fought["explosions"].get<int>(), 0) << "the volley must change the run's values";
    Run(runner, "{\"scene\": \"BorvaleScene\"}\n{\"load_map\": 0}\n{\"frames\": 1}\n");

    const std::vector<double> again = Read();
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(again[i], first[i]) << PerRunValues()[i].first;
}

}  // namespace
