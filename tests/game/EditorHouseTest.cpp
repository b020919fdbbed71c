#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/maps/MapManager.h"
#include "game/maps/SaveData.h"
#include "game/world/ObjectBase.h"
#include "tests/game/EditorSceneFixture.h"

namespace {

// Two brick walls, a glass pane for a window and a door between them, and a roof of three
// walls laid flat across them; saved to the fourth slot (slot 3) and loaded back, so that the
// blocks have their joints for linking.
constexpr const char* kBuildHouse = R"(
{"button": "BrickWallButton"}
{"tap": [-16, -25.48]}
{"tap": [-4, -25.48]}
{"button": "GlassButton"}
{"tap": [-12, -25.48]}
{"button": "WoodenDoorButton"}
{"tap": [-7.5, -25.945]}
{"button": "BrickWallButton"}
{"button": "SetAsVerticleButton"}
{"tap": [-14, -23.16]}
{"tap": [-10, -23.16]}
{"tap": [-6, -23.16]}
{"button": "SetAsVerticleButton"}
{"button": "BrickWallButton"}
{"button": "OpenSaveMapButton"}
{"button": "MapSlot4"}
{"button": "SaveSelectingMapButton"}
{"button": "SaveMapButton"}
{"button": "LoadSelectingMapButton"}
{"button": "LoadMapButton"}
{"button": "CloseSavePanelButton"})";

// The roof's ends hold the walls, and its middle holds its left end.
constexpr const char* kLinkRoof = R"(
{"button": "LinkingButton"}
{"tap": [-14, -23.16]}
{"tap": [-16, -25.48]}
{"key": "Space"}
{"tap": [-6, -23.16]}
{"tap": [-4, -25.48]}
{"key": "Space"}
{"tap": [-10, -23.16]}
{"tap": [-14, -23.16]}
{"key": "Space"})";

constexpr const char* kSaveSlot3 = R"(
{"button": "OpenSaveMapButton"}
{"button": "MapSlot4"}
{"button": "SaveSelectingMapButton"}
{"button": "SaveMapButton"}
{"button": "CloseSavePanelButton"})";

std::string LoadSlot(int shown) {
    return "\n{\"button\": \"OpenSaveMapButton\"}\n{\"button\": \"MapSlot" + std::to_string(shown) +
           "\"}\n{\"button\": \"LoadSelectingMapButton\"}\n{\"button\": \"LoadMapButton\"}\n"
           "{\"button\": \"CloseSavePanelButton\"}";
}

const nlohmann::json kRoofLinks = nlohmann::json::parse(
    R"([["block_5", "block_1"], ["block_6", "block_5"], ["block_7", "block_2"]])");

class EditorHouseTest : public EditorSceneFixture {
protected:
    // Where the play scene's blocks stand, in map order; the slot's people (those of the
    // built-in map with its number) are not counted.
    static std::vector<engine::Vec3> BlockPositions() {
        std::vector<engine::Vec3> positions;
        MapManager* map = MapManager::instance();
        if (!map || !map->LoadFromFile) return positions;
        for (size_t i = 0; i < map->LoadFromFile->childCount(); ++i)
            if (engine::GameObject* g = map->LoadFromFile->GetChild(i); g->GetComponent<ObjectBase>())
                positions.push_back(g->position());
        return positions;
    }
};

TEST_F(EditorHouseTest, SavedClearedAndLoadedKeepsItsBlocksLinksAndLinesByteForByte) {
    auto built = Editor(std::string(kBuildHouse) + kLinkRoof);
    EXPECT_EQ(built["blocks"], 7);
    EXPECT_EQ(built["linked"], kRoofLinks);
    EXPECT_EQ(built["lines"], 3);

    Run(kSaveSlot3);
    std::string saved = SlotText(3);
    auto data = SaveData::Parse(saved, "slot 3");
    ASSERT_TRUE(data);
    ASSERT_EQ(data->jsonBlocks.size(), 7u);
    std::string kinds;
    for (const JsonBlock& b : data->jsonBlocks) kinds += b.iD + " ";
    EXPECT_EQ(kinds, "BrickWall BrickWall Glass WoodenDoor BrickWall BrickWall BrickWall ");
    EXPECT_EQ(data->jsonBlocks[4].connectedRbName, "block_1");
    EXPECT_NEAR(data->jsonBlocks[4].rot.z, 0.70710677f, 1e-6f) << "the roof lies flat";

    auto cleared = Editor(LoadSlot(8));
    EXPECT_EQ(cleared["blocks"], 0);
    EXPECT_EQ(cleared["lines"], 0);
    EXPECT_EQ(cleared["slot"], 7);

    // The lines show again when the linking tool is taken up.
    auto loaded = Editor(LoadSlot(4) + "\n{\"button\": \"LinkingButton\"}\n{\"button\": \"LinkingButton\"}");
    EXPECT_EQ(loaded["blocks"], 7);
    EXPECT_EQ(loaded["linked"], kRoofLinks);
    EXPECT_EQ(loaded["lines"], 3);

    Run(kSaveSlot3);
    EXPECT_EQ(SlotText(3), saved) << "save, load and save again write the same bytes";
}

TEST_F(EditorHouseTest, PlayedInThePlaySceneStandsAMinuteAndBreaksUnderTheRpg) {
    Run(std::string(kBuildHouse) + kLinkRoof + kSaveSlot3);
    Run(R"({"button": "OpenSaveMapButton"}
{"button": "MapSlot4"}
{"button": "PlayMapButton"}
{"frames": 2}
{"wait": 1})");
    ASSERT_EQ(engine_->activeSceneName(), "BorvaleScene");
    std::vector<engine::Vec3> settled = BlockPositions();
    ASSERT_EQ(settled.size(), 7u);
    auto standing = Run(R"({"wait": 59})");
    std::vector<engine::Vec3> after = BlockPositions();
    ASSERT_EQ(after.size(), 7u);
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_LT(engine::Vec3::Distance(after[i], settled[i]), 0.01f) << "block " << i;
    EXPECT_EQ(standing["menu"]["shown"], false);
    int crowdVehicleParts = 0;
    for (const auto& v : standing["vehicles"]["list"]) crowdVehicleParts += v["parts"].get<int>();
    EXPECT_EQ(standing["blocks"]["total"], 7 + crowdVehicleParts) << "the house and the slot's crowd";
    EXPECT_EQ(standing["blocks"]["cracked"], 0);
    EXPECT_EQ(standing["blocks"]["broken"], 0);
    EXPECT_EQ(standing["joints"]["broken"], 0);

    // Fired down on the roof: the slot's people (those of the built-in map with its number)
    // walk beside the house and would take a level shot.
    auto hit = Run(R"({"skill": "rpg"}
{"drag": [[-10, -8], [-10, -18]], "seconds": 0.3}
{"wait": 10})");
    EXPECT_GT(hit["blocks"]["broken"].get<int>(), 0);
}

}  // namespace
