#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "app/GameSession.h"
#include "app/MapCommands.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/maps/MapManager.h"
#include "game/world/BlockBase.h"
#include "tests/engine/data/ScratchDir.h"
#include "tests/game/PlaySceneFixture.h"

namespace {

using engine::GameObject;

// Each built-in map loaded in the play scene as the map chooser loads it.
class MaterialMapLoadTest : public PlaySceneFixture, public ::testing::WithParamInterface<int> {};

// Only blocks still of the plain block class, which looks for a cracked sprite whatever its
// kind, may miss one: every material class finds its own or looks for none.
TEST_P(MaterialMapLoadTest, NoMaterialBlockMissesItsCrackedSprite) {
    GameSession session(true);
    ASSERT_TRUE(session.LoadFirstScene("BorvaleScene"));
    ScenarioRunner runner(session.engine());
    std::string error;
    auto script =
        ParseScenario("{\"load_map\": " + std::to_string(GetParam()) + "}\n{\"wait\": 1}", &error);
    ASSERT_TRUE(script) << error;

    engine::LogCapture log;
    ASSERT_EQ(runner.Run(*script), 0);

    std::map<std::string, BlockBase*> blocks;
    int materialBlocks = 0;
    GameObject* map = MapManager::instance()->LoadFromFile.get();
    for (size_t i = 0; i < map->childCount(); ++i)
        if (auto* block = map->GetChild(i)->GetComponent<BlockBase>()) {
            blocks[map->GetChild(i)->name()] = block;
            materialBlocks += std::string(block->TypeName()) != "BlockBase";
        }
    EXPECT_GT(materialBlocks, 0);

    const std::string missing = "not have sprite ";
    for (const engine::LogEntry& entry : log.Entries()) {
        if (!entry.message.starts_with(missing)) continue;
        auto block = blocks.find(entry.message.substr(missing.size()));
        ASSERT_NE(block, blocks.end()) << entry.message;
        EXPECT_STREQ(block->second->TypeName(), "BlockBase")
            << entry.message << " (" << EnumName(block->second->ID) << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, MaterialMapLoadTest, ::testing::Range(0, MapManager::MAX_MAP_INDEX),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "map" + std::to_string(info.param + 1);
                         });

}  // namespace
