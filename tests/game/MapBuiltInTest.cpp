#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/InterfaceCommands.h"
#include "app/MapCommands.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "game/frame/StateDump.h"
#include "engine/core/Layers.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/AssetRoot.h"
#include "engine/resources/Resources.h"
#include "engine/store/DataFolder.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/EnumNames.h"
#include "game/maps/MapManager.h"
#include "game/maps/SaveData.h"
#include "game/people/HumanControl.h"
#include "game/people/VehicleControl.h"
#include "game/world/BlockBase.h"
#include "game/ui/CameraManager.h"
#include "game/world/BackWallKind.h"
#include "game/world/GroundLayer.h"
#include "game/world/NodeID.h"
#include "tests/engine/data/ScratchDir.h"
#include "tests/game/PlaySceneFixture.h"

using engine::GameObject;
using engine::Vec2;

namespace {

SaveData BuiltInMap(int number) {
    auto text = engine::Resources::Text("MapJson/map" + std::to_string(number));
    if (!text) return {};
    return SaveData::Parse(*text, "map" + std::to_string(number)).value_or(SaveData{});
}

bool IsBackWall(const JsonBlock& b) {
    return ParseEnum<BackWallKind>(b.iD).has_value();
}

size_t BackWalls(const SaveData& map) {
    return static_cast<size_t>(std::count_if(map.jsonBlocks.begin(), map.jsonBlocks.end(), IsBackWall));
}

// The records that are blocks; the rest are the rooms' back walls.
size_t BlockRecords(const SaveData& map) {
    return map.jsonBlocks.size() - BackWalls(map);
}

class BuiltInMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = engine::AssetRoot::Get();
        engine::AssetRoot::Set(BuiltAssets());
        engine::DataFolder::Set(Data().path().string());
        engine::Resources::ClearCache();
    }
    void TearDown() override {
        engine::Resources::ClearCache();
        engine::AssetRoot::Set(previousRoot_);
        engine::DataFolder::Set("");
    }
    // One for the whole run: the settings store keeps the folder it was first opened in.
    static ScratchDir& Data() {
        static ScratchDir data;
        return data;
    }

private:
    std::string previousRoot_;
};

bool IsVehiclePart(NodeID kind) {
    return kind >= NodeID::MagnifyingGlass && kind <= NodeID::TruckEngine;
}

// What the map buttons, the loader and the maps themselves must agree on.
// Even the first map is a town of several storeys across the start view.
TEST_F(BuiltInMapTest, TwentyMapsFromMapOneGrowingToOverElevenHundredBlocks) {
    std::vector<size_t> counts;
    for (int n = 1; n <= MapManager::MAX_MAP_INDEX; ++n) {
        ASSERT_TRUE(engine::Resources::Exists("MapJson/map" + std::to_string(n))) << n;
        counts.push_back(BlockRecords(BuiltInMap(n)));
    }
    EXPECT_FALSE(engine::Resources::Exists("MapJson/map0"));
    EXPECT_FALSE(engine::Resources::Exists("MapJson/map21"));
    EXPECT_GE(counts.front(), 100u);
    EXPECT_LE(counts.front(), 400u);
    EXPECT_GE(counts.back(), 1100u);
    for (size_t i = 1; i < counts.size(); ++i)
        EXPECT_GT(counts[i], counts[i - 1]) << "map" << i + 1;
}

TEST_F(BuiltInMapTest, EveryKindThatStandsInAMapIsInOneAndNoVehiclePartIs) {
    std::set<NodeID> used;
    for (int n = 1; n <= MapManager::MAX_MAP_INDEX; ++n)
        for (const JsonBlock& b : BuiltInMap(n).jsonBlocks)
            if (auto kind = ParseEnum<NodeID>(b.iD)) used.insert(*kind);
    for (size_t k = 1; k < EnumCount<NodeID>(); ++k) {
        auto kind = static_cast<NodeID>(k);
        EXPECT_NE(used.contains(kind), IsVehiclePart(kind)) << EnumName(kind);
    }
}

// Names unique, links to blocks of the same map or to the ground, and room for the camera:
// within x = ±200 and below y = 40.
TEST_F(BuiltInMapTest, RecordsAreNamedLinkedAndPlacedAsTheLoaderExpects) {
    bool dangling = false;
    for (int n = 1; n <= MapManager::MAX_MAP_INDEX; ++n) {
        SCOPED_TRACE("map" + std::to_string(n));
        SaveData map = BuiltInMap(n);
        std::set<std::string> names;
        for (const JsonBlock& b : map.jsonBlocks) EXPECT_TRUE(names.insert(b.objName).second);
        for (const JsonBlock& b : map.jsonBlocks) {
            EXPECT_TRUE(ParseEnum<NodeID>(b.iD) || IsBackWall(b)) << b.objName;
            EXPECT_LE(std::abs(b.pos.x), 200) << b.objName;
            EXPECT_LT(b.pos.y, 40) << b.objName;
            EXPECT_GE(b.pos.y, -27.48f) << b.objName;
            if (!b.connectedRbName.empty() && !names.contains(b.connectedRbName)) dangling = true;
        }
    }
    EXPECT_TRUE(dangling) << "one link should name no block, to be held by the ground";
}

// The play scene headless, with the map commands, as the game runs scenario scripts.
class PlaySceneMapTest : public PlaySceneFixture {
protected:
    // The blocks a map is built of: its records, a vehicle of several parts standing for one,
    // and the parts of the vehicles its crowd brings.
    static size_t BlocksOf(size_t records) {
        GameObject* container = MapManager::instance()->LoadFromFile.get();
        size_t blocks = records;
        for (VehicleControl* v : container->GetComponentsInChildren<VehicleControl>(true))
            blocks += v->childsPart().size() - (v->gameObject()->parent() == container);
        return blocks;
    }
    // The vehicles that drive off by themselves, out of the map.
    static size_t PartsDrivenAway() {
        size_t parts = 0;
        for (VehicleControl* v :
             MapManager::instance()->LoadFromFile->GetComponentsInChildren<VehicleControl>(true))
            if (v->isMove && !v->gameObject()->activeInHierarchy()) parts += v->childsPart().size();
        return parts;
    }
    static int AwakeBlocks() {
        int awake = 0;
        for (BlockBase* b :
             MapManager::instance()->LoadFromFile->GetComponentsInChildren<BlockBase>())
            if (auto* body = b->gameObject()->GetComponent<engine::Rigidbody2D>())
                awake += body->IsAwake();
        return awake;
    }

    std::map<std::string, Vec2> Places() const {
        std::map<std::string, Vec2> places;
        GameObject* container = MapManager::instance()->LoadFromFile.get();
        for (size_t i = 0; i < container->childCount(); ++i)
            places[container->GetChild(i)->name()] = container->GetChild(i)->position().xy();
        return places;
    }

    // Loads map `index` into the play scene as the map chooser does; the dump a second later.
    // Without the people who walk free, whose steps keep what they stand on awake, the map's
    // blocks can be watched on their own; the seated and the caged stay, as they stir no block.
    nlohmann::ordered_json Load(GameSession& session, ScenarioRunner& runner, int index,
                                bool withWalkers = true) {
        EXPECT_TRUE(session.LoadFirstScene("BorvaleScene"));
        Run(runner, "{\"load_map\": " + std::to_string(index) + "}");
        if (!withWalkers) RemoveWalkers();
        return Run(runner, "{\"wait\": 1}");
    }

private:
    static void RemoveWalkers() {
        for (HumanControl* h :
             MapManager::instance()->LoadFromFile->GetComponentsInChildren<HumanControl>())
            if (!h->dontWalk && !h->isInCage) GameObject::Destroy(h->gameObject());
    }
};

// The widest zoom over the middle of the town, inside the borders.
TEST_F(PlaySceneMapTest, TownViewIsTheWidestZoomOverTheMiddleOfTheTown) {
    GameSession session(true);
    ASSERT_TRUE(session.LoadFirstScene("BorvaleScene"));
    ScenarioRunner runner(session.engine());
    auto dump = Run(runner, "{\"load_map\": 19, \"view\": \"town\"}");
    EXPECT_EQ(dump["camera"]["size"], 40);
    const double halfWidth = 40 * 1820.0 / 1080, x = dump["camera"]["x"];
    EXPECT_GE(x - halfWidth, dump["map"]["borders"]["left"][0].get<double>() - 1e-3);
    EXPECT_LE(x + halfWidth, dump["map"]["borders"]["right"][0].get<double>() + 1e-3);
    const double middle =
        (dump["map"]["extent"]["min"].get<double>() + dump["map"]["extent"]["max"].get<double>()) /
        2;
    EXPECT_NEAR(x, middle, 1e-2);

    std::string error;
    EXPECT_FALSE(ParseScenario("{\"frames\": 1}\n{\"load_map\": 0, \"view\": \"sky\"}", &error));
    EXPECT_EQ(error, "line 2: load_map view wants \"start\", \"town\" or \"picture\"");
}

// A narrow map after the widest one opens on its own left border with its town in view, not
// on the empty grass where the wide map's border was.
TEST_F(PlaySceneMapTest, NarrowMapAfterTheWidestOpensOnItsOwnTown) {
    GameSession session(true);
    ASSERT_TRUE(session.LoadFirstScene("BorvaleScene"));
    ScenarioRunner runner(session.engine());
    auto wide = Run(runner, "{\"load_map\": 19}");
    auto narrow = Run(runner, "{\"load_map\": 0}");
    const double left = narrow["map"]["borders"]["left"][0];
    const double min = narrow["map"]["extent"]["min"], max = narrow["map"]["extent"]["max"];
    EXPECT_GT(min, wide["map"]["extent"]["min"].get<double>());
    EXPECT_LT(max, wide["map"]["extent"]["max"].get<double>());
    EXPECT_LT(left, min);
    EXPECT_GT(left, wide["map"]["borders"]["left"][0].get<double>());
    const double halfWidth = narrow["camera"]["size"].get<double>() * 1820.0 / 1080;
    const double x = narrow["camera"]["x"];
    EXPECT_NEAR(x - halfWidth, left, 1e-2) << "the view opens on the left border";
    EXPECT_LT(x - halfWidth, min) << "the leftmost block is in view";
    EXPECT_GT(x + halfWidth, min + 10) << "and the town beyond it";
}

// The interface never hides the action: at the start view of a map, on every screen shape,
// the skill tabs and an open tab's skills sit below the ground line, the town above them.
TEST_F(PlaySceneMapTest, SkillTabsAndTheirSkillsSitBelowTheGroundLine) {
    struct Shape {
        int width, height;
    };
    for (Shape shape : {Shape{1820, 1080}, Shape{1280, 720}, Shape{1280, 960}, Shape{2340, 1080}}) {
        for (int map : {0, 9, 19}) {
            SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height) +
                         " map index " + std::to_string(map));
            GameSession session(true, shape.width, shape.height);
            ASSERT_TRUE(session.LoadFirstScene("BorvaleScene"));
            ScenarioRunner runner(session.engine());
            RegisterInterfaceCommands();
            Run(runner, "{\"frames\": 1}\n{\"button\": \"PlayButton\"}\n{\"load_map\": " +
                            std::to_string(map) +
                            "}\n{\"button\": \"CaterogyMilitary\"}\n{\"frames\": 2}");
            const float ground =
                engine::Camera::main()->WorldToScreenPoint({0, GroundLayer::GetGroundYPos(), 0}).y;
            EXPECT_GT(ground, 0);
            for (const char* name : {"changerTagHolder", "tag_military_skill_bt"}) {
                GameObject* element = GameObject::Find(name);
                ASSERT_NE(element, nullptr) << name;
                ASSERT_TRUE(element->activeInHierarchy()) << name;
                auto* rect = element->GetComponent<engine::RectTransform>();
                EXPECT_LT(rect->WorldRect().max().y, ground) << name;
                EXPECT_GE(rect->WorldRect().min().y, 0) << name;
                EXPECT_LE(rect->WorldRect().max().x, shape.width) << name;
            }
        }
    }
}

// The menu's map pictures: the whole height of the town, ground below and a margin of sky
// above, filling the picture rather than a strip at its foot; the middle of a long town;
// inside the borders and above the lowest ground the camera may show.
TEST_F(PlaySceneMapTest, PictureViewFramesTheTownsHeightInsideTheBorders) {
    for (int map : {0, 8, 19}) {
        SCOPED_TRACE("map index " + std::to_string(map));
        GameSession session(true);
        ASSERT_TRUE(session.LoadFirstScene("BorvaleScene"));
        ScenarioRunner runner(session.engine());
        auto dump =
            Run(runner, "{\"load_map\": " + std::to_string(map) + ", \"view\": \"picture\"}");
        const double halfH = dump["camera"]["size"], halfW = halfH * 1820.0 / 1080;
        const double x = dump["camera"]["x"], y = dump["camera"]["y"];
        const double left = x - halfW, right = x + halfW, bottom = y - halfH, top = y + halfH;

        float lowest = 1e9f, highest = -1e9f, westmost = 1e9f, eastmost = -1e9f;
        MapManager::instance()->LoadFromFile->ForEachInTree(
            [&](GameObject& g) {
                auto* sprite = g.GetComponent<engine::SpriteRenderer>();
                if (!sprite || !sprite->sprite()) return;
                engine::Bounds b = sprite->bounds();
                lowest = std::min(lowest, b.min.y);
                highest = std::max(highest, b.max.y);
                westmost = std::min(westmost, b.min.x);
                eastmost = std::max(eastmost, b.max.x);
            },
            false);
        const double townHeight = highest - lowest;
        EXPECT_GE(top - highest, 0.2 * townHeight) << "sky above the roofs";
        EXPECT_LE(top - highest, 0.3 * townHeight) << "a margin, not a sky";
        EXPECT_LT(bottom, lowest - 1) << "ground below the town";
        EXPECT_GE(townHeight, 0.7 * 2 * halfH) << "the town fills the picture";
        EXPECT_LT(2 * halfW, eastmost - westmost) << "a long town";
        EXPECT_NEAR(x, (westmost + eastmost) / 2, 0.5) << "its middle";
        EXPECT_GE(left, dump["map"]["borders"]["left"][0].get<double>() - 1e-3);
        EXPECT_LE(right, dump["map"]["borders"]["right"][0].get<double>() + 1e-3);
        EXPECT_LE(top, dump["map"]["borders"]["top"][1].get<double>() + 1e-3);
        EXPECT_GE(bottom, CameraManager::instance()->GetOriginalBottomPos().y - 1e-3);
    }
}

// One map loaded headless as the map chooser loads it, then left alone for a minute.
class BuiltInMapSettleTest : public PlaySceneMapTest, public ::testing::WithParamInterface<int> {};

TEST_P(BuiltInMapSettleTest, StandsStillForAMinuteUntouched) {
    const int index = GetParam();
    GameSession session(true);
    ScenarioRunner runner(session.engine());
    auto loaded = Load(session, runner, index, /*withWalkers=*/false);
    const SaveData map = BuiltInMap(index + 1);
    ASSERT_EQ(MapManager::instance()->LoadFromFile->childCount(), map.jsonBlocks.size() + 1)
        << "and the crowd";
    EXPECT_EQ(loaded["map"]["index"], index);
    const size_t blocks = BlocksOf(BlockRecords(map));
    EXPECT_GT(BackWalls(map), 0u) << "rooms have back walls";
    EXPECT_EQ(loaded["backWalls"]["total"], BackWalls(map));
    EXPECT_EQ(loaded["blocks"]["total"], blocks);
    // The view opens on the left border, which lies beyond the leftmost block.
    const double left = loaded["map"]["borders"]["left"][0];
    EXPECT_LT(left, loaded["map"]["extent"]["min"].get<double>());
    EXPECT_NEAR(loaded["camera"]["x"].get<double>() - left, 30 * 1820.0 / 1080, 1e-2);
    std::map<std::string, Vec2> settled = Places();

    Run(runner, "{\"wait\": 4}");
    EXPECT_EQ(AwakeBlocks(), 0) << "5 s after the load";

    auto later = Run(runner, "{\"wait\": 55}");
    EXPECT_EQ(later["blocks"]["broken"], 0);
    EXPECT_EQ(later["joints"]["broken"], 0);
    EXPECT_EQ(later["blocks"]["active"], blocks - PartsDrivenAway());
    EXPECT_EQ(later["backWalls"]["damaged"], 0) << "no room was wrecked";
    EXPECT_EQ(later["backWalls"]["open"], 0);
    EXPECT_EQ(later["seats"]["seated"], later["seats"]["total"]);
    EXPECT_EQ(later["cages"]["holding"], later["cages"]["total"]);
    const double drift = later["blocks"]["maxDrift"];
    RecordProperty("maxDrift", std::to_string(drift));
    EXPECT_LT(drift, 0.01) << "the furthest any block went by itself";
    for (const auto& [name, at] : Places())
        EXPECT_LE(Vec2::Distance(at, settled.at(name)), 0.01f) << name;
}

// Blocks start asleep; anything that wakes a building (a blast nearby, people walking in it)
// puts all its weight on its welds at once. Every weld holds, and nothing comes down.
TEST_P(BuiltInMapSettleTest, StillStandsOnceWoken) {
    GameSession session(true);
    ScenarioRunner runner(session.engine());
    Load(session, runner, GetParam());
    std::map<std::string, Vec2> before = Places();
    for (auto* body :
         MapManager::instance()->LoadFromFile->GetComponentsInChildren<engine::Rigidbody2D>())
        body->WakeUp();
    auto woken = Run(runner, "{\"wait\": 10}");
    EXPECT_EQ(woken["joints"]["broken"], 0);
    EXPECT_EQ(woken["blocks"]["broken"], 0);
    EXPECT_EQ(woken["backWalls"]["damaged"], 0) << "a town settling wrecks no room";
    for (const auto& [name, at] : Places())
        EXPECT_LE(Vec2::Distance(at, before.at(name)), 0.5f) << name;
}

INSTANTIATE_TEST_SUITE_P(Maps, BuiltInMapSettleTest, ::testing::Range(0, MapManager::MAX_MAP_INDEX),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "map" + std::to_string(info.param + 1);
                         });

}  // namespace
