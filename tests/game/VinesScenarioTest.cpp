// The vines in the headless game on a built-in map, chosen and tapped as a player does: a nut
// takes only on a block and keeps its distance from other nuts, the vines spread over the
// town and crush it, unbreakable blocks carry vines unharmed, and a map load ends it all.

#include <algorithm>
#include <string>

#include "engine/resources/Instantiate.h"
#include "game/frame/PoolManager.h"
#include "game/skills/nature/NutOfVinesManager.h"
#include "game/skills/nature/VinesSpearManager.h"
#include "game/world/ApplianceBlock.h"
#include "game/world/DataNature.h"
#include "tests/game/SkillScenarioKit.h"

namespace {

using engine::Vec2;
using nlohmann::ordered_json;

constexpr int kMap = 1;

class VinesScenarioTest : public SkillScenarioTest {
protected:
    void SetUp() override {
        SkillScenarioTest::SetUp();
        start = OpenMap(kMap);
        ASSERT_TRUE(start.contains("vines"));
    }

    // The block with the most blocks within a spread's reach: where a player would plant. A
    // wall or floor, not an appliance, which stays where it stood once broken.
    static BlockBase* Thicket() {
        std::vector<BlockBase*> blocks = Blocks();
        BlockBase* best = nullptr;
        size_t most = 0;
        for (BlockBase* b : blocks) {
            if (dynamic_cast<ApplianceBlock*>(b)) continue;
            size_t near = engine::Physics2D::OverlapCircleAll(b->gameObject()->position().xy(),
                                                              VinesSpearManager::vinesSpearRadius,
                                                              VinesSpearManager::vineGrowOnLayer)
                              .size();
            if (near > most) most = near, best = b;
        }
        return best;
    }
    static std::string Tap(Vec2 at) {
        return "{\"tap\": " + Point(at.x, at.y) + "}";
    }
    static VinesSpearManager& Vines() { return *VinesSpearManager::instance(); }

    ordered_json start;
};

TEST_F(VinesScenarioTest, VinesCoverTheBlocksAroundTheNutSpreadAndCrushSome) {
    BlockBase* thicket = Thicket();
    ASSERT_NE(thicket, nullptr);
    const Vec2 at = thicket->gameObject()->position().xy();
    auto planted = Run("{\"skill\": \"NutOfVines\"}\n" + Tap(at) + "\n{\"wait\": 2}");
    EXPECT_EQ(planted["vines"]["planted"], 1);
    EXPECT_EQ(planted["vines"]["nuts"], 1);
    const int first = planted["vines"]["covered"];
    EXPECT_GE(first, 3);
    EXPECT_EQ(planted["vines"]["crushed"], 0) << "crushing waits 8 s";
    EXPECT_EQ(planted["pools"]["Object/NutOfVines"]["inUse"], 1);

    auto grown = Run("{\"wait\": 20}");
    EXPECT_GE(grown["vines"]["covered"].get<int>() + grown["vines"]["crushed"].get<int>(), 10);
    EXPECT_GT(grown["vines"]["covered"].get<int>() + grown["vines"]["crushed"].get<int>(), first)
        << "they spread";
    EXPECT_GT(grown["vines"]["crushed"].get<int>(), 0);
    EXPECT_GE(grown["blocks"]["broken"], grown["vines"]["crushed"]);
    EXPECT_GT(grown["pools"]["Object/Vines"]["inUse"].get<int>(), 0);
}

TEST_F(VinesScenarioTest, ANutTakesOnlyOnABlockAndNotTooNearAnother) {
    BlockBase* thicket = Thicket();
    ASSERT_NE(thicket, nullptr);
    const Vec2 at = thicket->gameObject()->position().xy();
    auto sky = Run("{\"skill\": \"NutOfVines\"}\n" + Tap({at.x, 25}) + "\n{\"wait\": 0.5}");
    EXPECT_EQ(sky["vines"]["planted"], 0);
    EXPECT_EQ(sky["vines"]["covered"], 0);

    auto two = Run(Tap(at) + "\n{\"wait\": 0.5}\n" + Tap(at + Vec2{1.5f, 0}) + "\n{\"wait\": 0.5}");
    EXPECT_EQ(two["vines"]["planted"], 1) << "1.5 units from the first nut";

    // The block under the nut breaks: the nut goes back to its pool and no longer blocks. The
    // nut holds on to the first block found at the tap, which need not be the one aimed at.
    const auto& nuts = NutOfVinesManager::instance()->nutOfVineExited;
    ASSERT_EQ(nuts.size(), 1u);
    BlockBase* holder = nuts.front()->parent()->GetComponent<BlockBase>();
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(dynamic_cast<ApplianceBlock*>(holder), nullptr) << "a block that goes when broken";
    holder->Damage(1e6f);
    auto again = Run("{\"wait\": 0.5}\n" + Tap(at + Vec2{1.5f, 0}) + "\n{\"wait\": 0.5}");
    EXPECT_EQ(again["vines"]["planted"].get<int>() == 2,
              engine::Physics2D::OverlapCircle(at + Vec2{1.5f, 0},
                                               NutOfVinesManager::kNutHoldReach,
                                               NutOfVinesManager::vineGrowOnLayer) != nullptr);
    EXPECT_EQ(again["pools"]["Object/NutOfVines"]["inUse"], again["vines"]["nuts"]);
}

TEST_F(VinesScenarioTest, ABlockCoveredTwiceIsCrushedTwiceAPassAndSteelNeverIs) {
    std::vector<BlockBase*> strong;
    for (BlockBase* b : Blocks())
        if (b->health() > 2 * DataNature::vinesDame && !b->IsCantBrokenSteel()) strong.push_back(b);
    ASSERT_GE(strong.size(), 2u);
    BlockBase* twice = strong[0];
    BlockBase* once = strong[1];
    engine::GameObject* steelObject = engine::Instantiate(
        "Blocks/SteelBlock", engine::Vec3{0, 40, 0}, {}, MapManager::instance()->LoadFromFile.get());
    auto* steel = steelObject->GetComponent<BlockBase>();
    for (BlockBase* b : {twice, twice, once, steel}) Vines().Cover(b);
    Vines().vinesWailSpear.clear();  // no spreading: only these are crushed
    EXPECT_TRUE(steel->IIsHolderVines());
    ASSERT_EQ(Vines().dameByVines.size(), 3u) << "steel is covered but not listed";

    // Three hits make a pass over the three entries, whatever entry the pass starts at.
    std::vector<BlockBase*> hits;
    float lastTwice = twice->health(), lastOnce = once->health();
    const float steelHealth = steel->health();
    ASSERT_TRUE(RunUntil(
        [&] {
            if (twice->health() < lastTwice) hits.push_back(twice), lastTwice = twice->health();
            if (once->health() < lastOnce) hits.push_back(once), lastOnce = once->health();
            return hits.size() >= 3;
        },
        25));
    EXPECT_EQ(std::count(hits.begin(), hits.end(), twice), 2);
    EXPECT_EQ(std::count(hits.begin(), hits.end(), once), 1);
    EXPECT_FLOAT_EQ(steel->health(), steelHealth);
}

TEST_F(VinesScenarioTest, LoadingAMapStopsTheOldMapsSpreadingAndCrushing) {
    BlockBase* thicket = Thicket();
    ASSERT_NE(thicket, nullptr);
    Run("{\"skill\": \"NutOfVines\"}\n" + Tap(thicket->gameObject()->position().xy()) +
        "\n{\"wait\": 9}");
    ASSERT_FALSE(Vines().dameByVines.empty());
    auto reloaded = Run("{\"load_map\": " + std::to_string(kMap) + "}\n{\"wait\": 12}");
    EXPECT_EQ(reloaded["vines"]["spreading"], 0);
    EXPECT_EQ(reloaded["vines"]["toCrush"], 0);
    EXPECT_EQ(reloaded["vines"]["covered"], 0) << "the new map's blocks carry none";
    EXPECT_EQ(reloaded["blocks"]["broken"], 0);
}

}  // namespace
