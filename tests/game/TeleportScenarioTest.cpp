// The teleport gates in the headless game on the smallest built-in map, as a player uses them:
// two taps open a pair, and a person and an RPG rocket sent into the entry come out of the exit
// and move on there. Points are found from the map's measured layout and its people.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/frame/PoolManager.h"
#include "game/people/HumanControl.h"
#include "game/people/HumanPart.h"
#include "game/skills/SkillObjects.h"
#include "game/skills/military/AH64ApacheMissile.h"
#include "game/skills/military/RpgBullet.h"
#include "game/skills/nature/LavaBlock.h"
#include "game/skills/nature/TeleportGate.h"
#include "game/skills/nature/TeleportManager.h"
#include "game/world/GroundLayer.h"
#include "tests/game/SkillScenarioKit.h"

namespace {

using engine::Vec2;
using nlohmann::ordered_json;

constexpr int kSmallMap = 0;

class TeleportScenarioTest : public SkillScenarioTest {
protected:
    void SetUp() override {
        SkillScenarioTest::SetUp();
        start = OpenMap(kSmallMap);
        ASSERT_TRUE(start.contains("teleport"));
        camera = {start["camera"]["x"].get<float>(), start["camera"]["y"].get<float>()};
    }

    // Two taps: the entry at `in`, the exit at `out`, and the pair opens.
    ordered_json OpenPair(Vec2 in, Vec2 out) {
        std::string lines;
        if (SkillManager::skillID != SkillID::Teleport) lines += "{\"skill\": \"Teleport\"}\n";
        lines += "{\"tap\": " + Point(in.x, in.y) + "}\n{\"tap\": " + Point(out.x, out.y) + "}";
        return Run(lines);
    }

    static RpgBullet* FlyingRocket() {
        for (const auto& root : engine::Engine::Current()->roots())
            for (RpgBullet* rocket : root->GetComponentsInChildren<RpgBullet>())
                if (!rocket->wailForSmokeClears) return rocket;
        return nullptr;
    }

    // A living person standing in the view, clear of its edges.
    HumanControl* PersonInView() const {
        for (const auto& root : engine::Engine::Current()->roots())
            for (HumanControl* human : root->GetComponentsInChildren<HumanControl>()) {
                Vec2 at = human->gameObject()->position().xy();
                if (!human->isDead && std::abs(at.x - camera.x) < 40) return human;
            }
        return nullptr;
    }

    ordered_json start;
    Vec2 camera;
};

TEST_F(TeleportScenarioTest, APersonIsMovedWholeOnceThePairIsOpenAndLandsBelowTheExit) {
    HumanControl* human = PersonInView();
    ASSERT_NE(human, nullptr);
    Vec2 in = human->gameObject()->position().xy();
    Vec2 out{in.x + 12, GroundLayer::GetGroundYPos() + 30};

    ordered_json placed = OpenPair(in, out);
    EXPECT_EQ(placed["sounds"]["started"]["TeleportGate"], 1);
    Seconds(TeleportGate::kCatchDelay - 0.15f);
    EXPECT_LT(Vec2::Distance(human->gameObject()->position().xy(), in), 1.5f)
        << "the pair catches nothing while its ports still grow";

    ASSERT_TRUE(RunUntil([&] { return human->gameObject()->position().y > out.y - 4; }, 0.5f))
        << "the person came out of the exit";
    Vec2 head = human->gameObject()->position().xy();
    EXPECT_LT(Vec2::Distance(head, out), 3.0f) << "at the offset it entered with";
    for (const auto& part : human->parts) {
        if (!part) continue;
        EXPECT_LT(Vec2::Distance(part->gameObject()->position().xy(), head), 3.0f);
    }

    ordered_json open = Run("{\"wait\": 2.5}");
    EXPECT_EQ(open["teleport"]["open"], 1);
    EXPECT_LT(human->gameObject()->position().y, out.y - 5) << "it falls on from the exit";
    EXPECT_GT(open["teleport"]["passed"].get<int>(), 0);
}

TEST_F(TeleportScenarioTest, ARocketComesOutAheadOfTheExitFlyingOnAsItWent) {
    Vec2 in{camera.x - 20, camera.y + 8}, out{camera.x + 15, camera.y + 20};
    OpenPair(in, out);
    Seconds(0.5f);
    Run("{\"skill\": \"rpg\"}\n{\"drag\": [" + Point(in.x - 10, in.y) + ", " +
        Point(in.x - 4, in.y) + "], \"seconds\": 0.3}");

    std::optional<Vec2> before, velocityBefore, facing;
    bool jumped = false;
    Vec2 after, velocityAfter;
    ASSERT_TRUE(RunUntil(
        [&] {
            RpgBullet* rocket = FlyingRocket();
            if (!rocket) return false;
            Vec2 at = rocket->gameObject()->position().xy();
            Vec2 v = rocket->gameObject()->GetComponent<engine::Rigidbody2D>()->velocity();
            if (before && Vec2::Distance(at, *before) > 10) {
                after = at, velocityAfter = v, jumped = true;
                return true;
            }
            before = at, velocityBefore = v, facing = rocket->gameObject()->right().xy();
            return false;
        },
        2.5f))
        << "the rocket went through the gate";
    ASSERT_TRUE(jumped && velocityBefore);
    Vec2 offset = *before - in;
    Vec2 forward = velocityBefore->Normalized();
    Vec2 expected = out + offset + *facing * RpgBullet::kTeleportReach;
    EXPECT_LT(Vec2::Distance(after, expected), 1.5f)
        << "at the exit, at the offset it entered with, three units on along its flight";
    EXPECT_GT(Vec2::Dot(velocityAfter.Normalized(), forward), 0.99f) << "still flying the same way";
    EXPECT_NEAR(velocityAfter.Length(), velocityBefore->Length(), 5.0f);
    Seconds(0.1f);
    RpgBullet* rocket = FlyingRocket();
    ASSERT_NE(rocket, nullptr);
    EXPECT_GT(rocket->gameObject()->position().x, after.x) << "and it flies on from there";
}

// Every projectile of the skills, set loose inside an open entry port, is caught by its trigger
// and comes out by the exit, wherever its own class puts it there.
TEST_F(TeleportScenarioTest, EveryProjectileIsCaughtByTheEntryAndComesOutByTheExit) {
    Vec2 in{camera.x - 25, camera.y + 22}, out{camera.x + 25, camera.y + 22};
    OpenPair(in, out);
    Seconds(0.5f);
    // The farthest any class puts itself from the exit point, plus the port's reach.
    constexpr float kNearExit = 10 + 2.5f + 1;
    // Lava and helicopter missiles keep their colliders off for a while after launch, to clear
    // the volcano and the helicopter; here they start inside the port, so they start armed.
    struct Restore {
        float lava = LavaBlock::timeActiveFromActive;
        float missile = AH64ApacheMissile::timeActiveFromLaunch;
        ~Restore() {
            LavaBlock::timeActiveFromActive = lava;
            AH64ApacheMissile::timeActiveFromLaunch = missile;
        }
    } restore;
    LavaBlock::timeActiveFromActive = 0;
    AH64ApacheMissile::timeActiveFromLaunch = 0;
    using enum PrefabsSkillName;
    for (PrefabsSkillName kind :
         {RpgBullet, AtomBomb, ClusterBomb, ClusterMiniBombs, GBU_57Bomb, CruiseMissile, DroneBomb,
          ArtilleryRocket, a10WarthogBullet, C130HerculesBomb, AH64ApacheMissile,
          K300PBastionMissile, MeteoriteBlock, MeteoriteBlockChildren, LavaBlock}) {
        SCOPED_TRACE(std::string(EnumName(kind)));
        engine::GameObject* projectile = SkillObjects::Spawn(kind, {in.x, in.y, 0});
        ASSERT_NE(projectile, nullptr);
        engine::Ref<engine::GameObject> held(projectile);
        bool through = RunUntil(
            [&] { return held && Vec2::Distance(held->position().xy(), out) < kNearExit; }, 0.1f);
        EXPECT_TRUE(through) << (held ? "still at " +
                                            Point(held->position().x - in.x,
                                                  held->position().y - in.y) +
                                            (held->activeInHierarchy() ? "" : ", parked")
                                      : std::string("destroyed"))
                             << " from the entry";
        if (held) PoolManager::Despawn(held.get(), true);
        runner->RunFrames(1);
    }
}

// A welded block that holds others: the gate takes it out of the building with none of its welds.
TEST_F(TeleportScenarioTest, ABlockArrivesFreeOfItsOwnWeldAndOfTheWeldsHoldingOthersToIt) {
    BlockBase* block = nullptr;
    for (BlockBase* b : Blocks()) {
        engine::FixedJoint2D* weld = b->fj2();
        if (weld && weld->enabled() && !b->allBlockAttachToThis().empty() &&
            std::abs(b->gameObject()->position().x - camera.x) < 40) {
            block = b;
            break;
        }
    }
    ASSERT_NE(block, nullptr) << "the small map has welded blocks in view";
    std::vector<BlockBase*> heldByIt = block->allBlockAttachToThis();
    Vec2 in = block->gameObject()->position().xy();
    OpenPair(in, {in.x, in.y + 25});
    Seconds(0.6f);

    EXPECT_GT(block->gameObject()->position().y, in.y + 15) << "it went through";
    EXPECT_FALSE(block->fj2()->enabled());
    for (BlockBase* held : heldByIt) {
        if (!held->fj2()) continue;
        EXPECT_FALSE(held->fj2()->enabled()) << held->gameObject()->name();
    }
}

TEST_F(TeleportScenarioTest, AnObjectTaggedNotToTeleportStaysInTheEntry) {
    HumanControl* human = PersonInView();
    ASSERT_NE(human, nullptr);
    for (const auto& part : human->parts)
        if (part) part->gameObject()->SetTag(TagAndLayerHolder::notTeleport);
    Vec2 in = human->gameObject()->position().xy();
    human->gameObject()->SetTag(TagAndLayerHolder::notTeleport);
    OpenPair(in, {in.x + 12, in.y + 25});
    Seconds(0.8f);
    EXPECT_LT(human->gameObject()->position().y, in.y + 3) << "it did not go through";
}

TEST_F(TeleportScenarioTest, PuttingTheSkillAwayBetweenTheTapsTakesTheLoneEntryBack) {
    ordered_json waiting =
        Run("{\"skill\": \"Teleport\"}\n{\"tap\": " + Point(camera.x, camera.y + 10) + "}");
    EXPECT_TRUE(waiting["teleport"]["waiting"].get<bool>());
    EXPECT_EQ(waiting["pools"]["Object/TeleportGate"]["inUse"], 1);

    ordered_json closed = Run("{\"skill\": \"BlackHole\"}\n{\"wait\": 0.7}");
    EXPECT_FALSE(closed["teleport"]["waiting"].get<bool>());
    EXPECT_EQ(closed["pools"]["Object/TeleportGate"]["inUse"], 0) << "shrunk and parked";

    ordered_json fresh = OpenPair({camera.x - 5, camera.y + 10}, {camera.x + 5, camera.y + 10});
    EXPECT_EQ(fresh["pools"]["Object/TeleportGate"]["inUse"], 1) << "two taps, one new pair";
    EXPECT_EQ(Run("{\"wait\": 0.5}")["teleport"]["open"], 1);
}

}  // namespace
