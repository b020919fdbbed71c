// The rules of the black hole, the gravity weapon, the worm and the mothership that a scenario
// cannot pin down: what the black hole keeps and throws back, tap intervals, what the worm's
// jaws do to explosives and world objects, and where the mothership comes from and aims.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Instantiate.h"
#include "game/frame/HelperFuction.h"
#include "game/skills/BombBase.h"
#include "game/skills/nature/BlackHole.h"
#include "game/skills/nature/BlackHoleSuck.h"
#include "game/skills/nature/CreateWormBody.h"
#include "game/skills/nature/GravityEffectManager.h"
#include "game/skills/nature/HeadOfWormEating.h"
#include "game/skills/nature/ToiletMotherShipControl.h"
#include "game/skills/nature/ToiletMotherShipManager.h"
#include "game/ui/AudioManager.h"
#include "game/world/ObjectBase.h"
#include "tests/game/RPGTestRig.h"

namespace skill_test {
namespace {

using engine::GameObject;
using engine::Vec2;

class SupernaturalRulesTest : public ::testing::Test, protected RPGRig {
protected:
    static GameObject* Spawn(PrefabsSkillName name, Vec2 at) {
        PoolManager* pools = PoolManager::instance();
        GameObject* g = PoolManager::SpawnPool(pools->GetSkillPrefabs(name));
        g->SetParent(pools->skillObjHolder());
        g->SetActive(true);
        g->SetPosition({at.x, at.y, 0});
        return g;
    }
    static Pool* PoolOf(PrefabsSkillName name) {
        return PoolManager::Init(PoolManager::instance()->GetSkillPrefabs(name));
    }
    // A loose crate of the map: a body, a box and nothing pooled about it.
    static engine::Collider2D* Crate(Vec2 at) {
        GameObject* g = GameObject::Create("crate");
        g->SetPosition({at.x, at.y, 0});
        g->AddComponent<engine::Rigidbody2D>();
        return g->AddComponent<engine::BoxCollider2D>();
    }
    static int BlackHoleSuckEffectsOut() {
        return PoolOf(PrefabsSkillName::BlackHoleSuck)->InUseCount();
    }
    // A tap on the world point, held for one frame.
    void Tap(Vec2 world) {
        Vec2 s = ScreenOf(world);
        input().InjectPointerDown(s.x, s.y);
        Frames();
        input().InjectPointerUp(s.x, s.y);
        Frames();
    }
};

TEST_F(SupernaturalRulesTest, TemplatesHoldTheChildrenTheirClassesFindByName) {
    struct Case {
        const char* path;
        std::vector<const char*> children;
    };
    for (const Case& c : std::vector<Case>{
             {"Object/BlackHole", {"blackHoleSuck"}},
             {"Object/GravityWeapon",
              {"pull", "smash", "LaserEffect", "sourceEffect", "powerEffect"}},
             {"Object/Worm", {"prey"}},
             {"Object/WormSegment", {"mainSprite"}},
             {"Object/ToiletMotherShip",
              {"head", "body1", "body2", "body3", "engine", "mainGunAxis", "gunCenterPos",
               "headAxis", "headCenterPos", "gunLaser", "eyeLaser", "gunLaserStartEffect",
               "gunLaserEndEffect", "eyeLaserStartEffect", "eyeLaserEndEffect"}}}) {
        GameObject* g = engine::Instantiate(c.path);
        ASSERT_NE(g, nullptr) << c.path;
        for (const char* child : c.children)
            EXPECT_NE(HelperFuction::FindFirstChildWithName(g, child), nullptr)
                << c.path << " " << child;
    }
}

TEST_F(SupernaturalRulesTest, TheBlackHoleHandsExplosivesAndPooledThingsBackAndNeverThrowsThemOut) {
    GameObject* hole = Spawn(PrefabsSkillName::BlackHole, {0, 20});
    BlackHoleSuck* core = hole->GetComponent<BlackHole>()->blackHoleSuck();
    ASSERT_NE(core, nullptr);
    Pool* rockets = PoolOf(PrefabsSkillName::RpgBullet);
    int parkedBefore = rockets->ParkedCount();
    int explosions = BombBase::explosionCount;
    for (int i = 0; i < 20; ++i) {
        GameObject* rocket = Spawn(PrefabsSkillName::RpgBullet, {0, 20});
        core->OnTriggerEnter2D(*rocket->GetComponent<engine::Collider2D>());
        EXPECT_FALSE(rocket->activeSelf());
    }
    EXPECT_EQ(rockets->InUseCount(), 0);
    EXPECT_EQ(rockets->ParkedCount(), std::max(parkedBefore, 1))
        << "one copy went out and came back each time";
    EXPECT_TRUE(core->holdBackAfewItem.empty());
    EXPECT_EQ(BombBase::explosionCount, explosions) << "swallowed whole, not set off";
}

TEST_F(SupernaturalRulesTest, AboutTwoInSevenSwallowedAreThrownBackAndGoneOnesAreSkipped) {
    GameObject* hole = Spawn(PrefabsSkillName::BlackHole, {0, 20});
    BlackHoleSuck* core = hole->GetComponent<BlackHole>()->blackHoleSuck();
    std::vector<engine::Collider2D*> crates;
    for (int i = 0; i < 140; ++i) {
        crates.push_back(Crate({float(i % 10), 40.0f + float(i / 10)}));
        core->OnTriggerEnter2D(*crates.back());
        EXPECT_FALSE(crates.back()->gameObject()->activeSelf());
    }
    size_t kept = core->holdBackAfewItem.size();
    EXPECT_GT(kept, 25u);
    EXPECT_LT(kept, 55u) << "2 in 7 of 140 is 40";
    GameObject* gone = core->holdBackAfewItem.front()->gameObject();
    GameObject::Destroy(gone);
    Frames();
    core->Explode();
    int back = 0;
    for (engine::Collider2D* c : crates) {
        GameObject* g = c->gameObject();
        if (!g->activeSelf()) continue;
        ++back;
        Vec2 offset = g->position().xy() - Vec2{0, 20};
        EXPECT_LE(std::fabs(offset.x), 5.01f);
        EXPECT_LE(std::fabs(offset.y), 5.01f);
        EXPECT_LE(c->attachedRigidbody()->velocity().Length(), 50.01f);
    }
    EXPECT_EQ(size_t(back), kept - 1) << "the destroyed one is passed over";
    EXPECT_TRUE(core->holdBackAfewItem.empty());
}

TEST_F(SupernaturalRulesTest, WithEffectsOffTheBlackHoleStillSwallowsAndBurstsUnseen) {
    GameManager::SetEffectIsOn(false);
    GameObject* hole = Spawn(PrefabsSkillName::BlackHole, {0, 20});
    BlackHoleSuck* core = hole->GetComponent<BlackHole>()->blackHoleSuck();
    engine::Collider2D* crate = Crate({0, 20});
    core->OnTriggerEnter2D(*crate);
    EXPECT_FALSE(crate->gameObject()->activeSelf());
    EXPECT_EQ(BlackHoleSuckEffectsOut(), 0);
    Seconds(BlackHole::lifeTime + 0.5f);
    EXPECT_FALSE(hole->activeSelf()) << "its life is over";
    EXPECT_EQ(PoolOf(PrefabsSkillName::BlackHole)->ParkedCount(), 1) << "and it is back";
    EXPECT_EQ(PoolOf(PrefabsSkillName::BlackHoleExplodeEffect)->InUseCount(), 0);
}

TEST_F(SupernaturalRulesTest, TapsComingTooSoonAreRefused) {
    struct Case {
        SkillID skill;
        PrefabsSkillName pooled;
        float interval;
    };
    for (Case c : {Case{SkillID::GravityEffect, PrefabsSkillName::GravityWeapon, 0.7f},
                   Case{SkillID::ToiletMotherShip, PrefabsSkillName::ToiletMotherShip, 0.3f}}) {
        // Even the first tap waits for the interval to pass since the scene's clock started.
        Seconds(1);
        SkillManager::ActiveSkill(c.skill);
        Frames();
        Pool* pool = PoolOf(c.pooled);
        Tap({-5, 0});
        Seconds(c.interval - 0.15f);
        Tap({5, 0});
        EXPECT_EQ(pool->InUseCount(), 1) << EnumName(c.skill);
        Seconds(0.2f);
        Tap({5, 0});
        EXPECT_EQ(pool->InUseCount(), 2) << EnumName(c.skill);
        SkillManager::ActiveSkill(SkillID::none);
    }
}

TEST_F(SupernaturalRulesTest, BlackHoleTapsAreNeverRefused) {
    SkillManager::ActiveSkill(SkillID::BlackHole);
    Frames();
    for (int i = 0; i < 4; ++i) Tap({float(i) * 3, 0});
    EXPECT_EQ(PoolOf(PrefabsSkillName::BlackHole)->InUseCount(), 4);
}

TEST_F(SupernaturalRulesTest, WormJawsBiteEveryNewContactAndSwallowExplosivesUnexploded) {
    GameObject* head = engine::Instantiate("Object/WormHead");
    auto* jaws = head->GetComponent<HeadOfWormEating>();
    ASSERT_NE(jaws, nullptr);

    GameObject* block = GameObject::Create("block");
    block->SetActive(false);
    auto* object = block->AddComponent<ObjectBase>();
    object->maxHealth = 2000;
    auto* box = block->AddComponent<engine::BoxCollider2D>();
    block->SetActive(true);
    jaws->OnTriggerEnter2D(*box);
    jaws->OnTriggerEnter2D(*box);
    EXPECT_FLOAT_EQ(object->health(), 2000 - 2 * HeadOfWormEating::biteDamage);

    int explosions = BombBase::explosionCount;
    GameObject* rocket = Spawn(PrefabsSkillName::RpgBullet, {0, 0});
    jaws->OnTriggerEnter2D(*rocket->GetComponent<engine::Collider2D>());
    EXPECT_FALSE(rocket->activeSelf());
    EXPECT_EQ(PoolOf(PrefabsSkillName::RpgBullet)->InUseCount(), 0);
    EXPECT_EQ(BombBase::explosionCount, explosions);
}

TEST_F(SupernaturalRulesTest, AWormBodyWithoutItsModelsIsNotBuiltAndSaysSo) {
    int errors = engine::Log::ErrorCount();
    GameObject* builder = GameObject::Create("builder");
    builder->AddComponent<CreateWormBody>();
    Frames();
    EXPECT_EQ(engine::Log::ErrorCount(), errors + 1) << "No Tail Segment Prefab";
    EXPECT_EQ(builder->childCount(), 0u);
}

TEST_F(SupernaturalRulesTest, TheMothershipComesFromTheFarSideOrAtRandomWhenTheTargetIsNear) {
    GameObject* g = Spawn(PrefabsSkillName::ToiletMotherShip, {0, 0});
    auto* ship = g->GetComponent<ToiletMotherShipControl>();
    float cameraX = engine::Camera::main()->gameObject()->position().x;
    EXPECT_TRUE(ship->SetStartPos({cameraX + 60, 0}));
    EXPECT_LT(g->position().x, cameraX);
    EXPECT_FALSE(ship->SetStartPos({cameraX - 60, 0}));
    EXPECT_GT(g->position().x, cameraX);
    int fromLeft = 0;
    for (int i = 0; i < 40; ++i) fromLeft += ship->SetStartPos({cameraX + 20, 0});
    EXPECT_GT(fromLeft, 8);
    EXPECT_LT(fromLeft, 32);
    Vec2 stop = ship->GetMovePos({100, -20}, true);
    EXPECT_GE(stop.x, 100 - ToiletMotherShipControl::kStopShort.y);
    EXPECT_LE(stop.x, 100 - ToiletMotherShipControl::kStopShort.x);
}

TEST_F(SupernaturalRulesTest, AMirroredShipsPivotsTurnTowardsTheirTarget) {
    GameObject* g = Spawn(PrefabsSkillName::ToiletMotherShip, {0, 0});
    auto* ship = g->GetComponent<ToiletMotherShipControl>();
    GameObject* gun = HelperFuction::FindFirstChildWithName(g, "mainGunAxis");
    for (bool fromLeft : {true, false}) {
        ship->SetScale(fromLeft);
        for (Vec2 d : {Vec2{1, -0.5f}, Vec2{-1, -0.5f}, Vec2{0.3f, 1}, Vec2{-2, 0.7f}}) {
            gun->SetEulerAngles({0, 0, ship->AimAngle(d)});
            Vec2 drawn = gun->TransformVector({1, 0, 0}).xy().Normalized();
            EXPECT_NEAR(drawn.x, d.Normalized().x, 1e-3f) << "from left " << fromLeft;
            EXPECT_NEAR(drawn.y, d.Normalized().y, 1e-3f) << "from left " << fromLeft;
        }
    }
}

}  // namespace
}  // namespace skill_test
