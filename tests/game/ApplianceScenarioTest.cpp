#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/ExplodeCommand.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/resources/Resources.h"
#include "game/ui/CameraManager.h"
#include "game/world/IClickableBlock.h"
#include "game/world/LEDLightNode.h"
#include "game/world/LightNode.h"
#include "tests/game/SkillScenarioKit.h"

namespace {

using nlohmann::ordered_json;

// What a tap does to each kind, as the dump shows it.
enum class Change {
    Flips,        // the value turns to its opposite
    BecomesTrue,  // a shake starts
    Grows,        // one or two more arcs
};

struct TapCase {
    const char* kind;
    const char* key;
    Change change;
};

const TapCase kTapCases[] = {
    {"LEDLight", "lit", Change::Flips},
    {"Light", "lit", Change::Flips},
    {"ElectricChargeRemover", "lit", Change::Flips},
    {"AirConditioner", "screen", Change::Flips},
    {"ComputerTree", "shown", Change::Flips},
    {"ElectrictTower", "shown", Change::Flips},
    {"TechnocomCompute", "shown", Change::Flips},
    {"Teleprompter", "shown", Change::Flips},
    {"TelevisionWall", "shown", Change::Flips},
    {"WallDashboard", "red", Change::Flips},
    {"CentrifugalFurnace", "shaking", Change::BecomesTrue},
    {"VilaEngine", "shaking", Change::BecomesTrue},
    {"TeslaEmit", "arcs", Change::Grows},
};

// The town's appliances played as a player would: with no skill tab open, a tap on a block
// reaches the appliance under it through the camera.
class ApplianceScenarioTest : public SkillScenarioTest {
protected:
    void SetUp() override {
        SkillScenarioTest::SetUp();
        RegisterExplodeCommand();
    }

    // The first built-in map (0-based) with every kind of appliance, or -1.
    static int MapWithEveryKind() {
        for (int i = 0; i < 20; ++i) {
            auto text = engine::Resources::Text("MapJson/map" + std::to_string(i + 1));
            if (!text) continue;
            bool all = true;
            for (const TapCase& c : kTapCases)
                all = all && text->find("\"" + std::string(c.kind) + "\"") != std::string::npos;
            if (all) return i;
        }
        return -1;
    }

    // The index in the dump's list of the first standing appliance of `kind` that a tap on
    // its middle reaches alone.
    static int TapTarget(const ordered_json& appliances, const std::string& kind) {
        for (size_t i = 0; i < appliances.size(); ++i) {
            const ordered_json& a = appliances[i];
            if (a["kind"] != kind || !a["active"].get<bool>()) continue;
            engine::Vec2 at{a["at"][0].get<float>(), a["at"][1].get<float>()};
            int clickable = 0;
            for (engine::Collider2D* c :
                 engine::Physics2D::OverlapCircleAll(at, 0.5f, CameraManager::mechanicLayer))
                clickable += c->gameObject()->GetComponent<IClickableBlock>() != nullptr;
            if (clickable == 1) return static_cast<int>(i);
        }
        return -1;
    }

    // Names of the blocks whose kind has no sprite to show when cracked, from the load's log.
    static std::vector<std::string> KindsWithoutSprite(const engine::LogCapture& log) {
        const std::string prefix = "not have sprite ";
        std::set<std::string> names;
        for (const engine::LogEntry& e : log.Entries())
            if (e.message.starts_with(prefix)) names.insert(e.message.substr(prefix.size()));
        std::vector<std::string> kinds;
        for (const auto& root : engine::Engine::Current()->roots())
            root->ForEachInTree([&](engine::GameObject& g) {
                if (!names.contains(g.name())) return;
                if (auto* block = g.GetComponent<BlockBase>())
                    kinds.push_back(std::string(EnumName(block->ID)));
            });
        return kinds;
    }
};

TEST_F(ApplianceScenarioTest, ATapOnEachKindSwitchesOrShakesIt) {
    int map = MapWithEveryKind();
    ASSERT_GE(map, 0) << "no built-in map has every appliance";
    OpenMap(map);
    // Once more, listening, with the lamps' cracked sprites to be found again.
    LEDLightNode::crackedSprite.clear();
    LightNode::crackedSprite.clear();
    {
        engine::LogCapture log;
        Run("{\"load_map\": " + std::to_string(map) + "}\n{\"wait\": 1}");
        for (const std::string& kind : KindsWithoutSprite(log))
            for (const TapCase& c : kTapCases) EXPECT_NE(kind, c.kind) << "an appliance logged";
    }

    // The clock stands still while the taps land, so nothing but the taps changes the dump.
    ordered_json before = Run("{\"pause\": true}")["appliances"];
    std::string taps;
    std::vector<int> targets;
    for (const TapCase& c : kTapCases) {
        int i = TapTarget(before, c.kind);
        ASSERT_GE(i, 0) << "no " << c.kind << " a tap reaches alone";
        targets.push_back(i);
        taps += "{\"tap\": " + Point(before[i]["at"][0], before[i]["at"][1]) + "}\n";
    }
    ordered_json after = Run(taps)["appliances"];
    for (size_t k = 0; k < std::size(kTapCases); ++k) {
        const TapCase& c = kTapCases[k];
        SCOPED_TRACE(c.kind);
        const ordered_json& was = before[targets[k]][c.key];
        const ordered_json& now = after[targets[k]][c.key];
        switch (c.change) {
            case Change::Flips:
                EXPECT_EQ(now, !was.get<bool>());
                break;
            case Change::BecomesTrue:
                EXPECT_EQ(was, false);
                EXPECT_EQ(now, true);
                break;
            case Change::Grows:
                EXPECT_GE(now.get<int>(), was.get<int>() + 1);
                EXPECT_LE(now.get<int>(), was.get<int>() + 2);
                break;
        }
    }
    // Each tap reached its own appliance and no other.
    for (size_t i = 0; i < before.size(); ++i) {
        if (std::find(targets.begin(), targets.end(), int(i)) == targets.end()) {
            EXPECT_EQ(after[i], before[i]) << after[i]["kind"] << " changed untouched";
        }
    }

    ordered_json later = Run("{\"pause\": false}\n{\"wait\": 0.5}")["appliances"];
    for (int i : targets) {
        if (later[i].contains("shaking")) {
            EXPECT_EQ(later[i]["shaking"], false) << later[i]["kind"];
        }
    }
}

// A blast that cracks a room's appliances ends their show: taps on them change nothing.
TEST_F(ApplianceScenarioTest, TapsOnCrackedAppliancesDoNothing) {
    int map = MapWithEveryKind();
    ASSERT_GE(map, 0);
    OpenMap(map);
    ordered_json standing = Run("{\"wait\": 0.1}")["appliances"];
    int screen = TapTarget(standing, "TechnocomCompute");
    ASSERT_GE(screen, 0);
    engine::Vec2 at{standing[screen]["at"][0].get<float>(), standing[screen]["at"][1].get<float>()};
    // Enough to crack the screen, not to kill it: a weak, narrow blast.
    ordered_json hit =
        Run("{\"explode\": {\"at\": " + Point(at.x, at.y) +
            ", \"radius\": 0.5, \"count\": 10, \"damage\": [40, 40], \"force\": 0}}\n"
            "{\"wait\": 0.2}\n{\"pause\": true}")["appliances"];
    ASSERT_EQ(hit[screen]["off"], true) << hit[screen];
    EXPECT_EQ(hit[screen]["shown"], false);
    ordered_json tapped = Run("{\"tap\": " + Point(at.x, at.y) + "}")["appliances"];
    EXPECT_EQ(tapped[screen], hit[screen]);
}

}  // namespace
