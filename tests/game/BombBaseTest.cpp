/*
 * Sets off explosions among small boxes round the origin and checks who is thrown, who is hurt and
 * how a bomb behaves with its pool. The parameterized test first runs the circle query itself,
 * works out from its order which Target components should record hits, then calls Explode and
 * compares hits and velocities. Later tests deal with the layer mask, reuse from the pool and real
 * physics contacts. Several read static counters on BombBase, so they expect those to stand at
 * zero when a test begins.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/resources/ObjectTemplate.h"
#include "game/frame/TagAndLayerHolder.h"
#include "tests/game/ExplosionTestKit.h"

namespace explosion_test {
namespace {

// An explosive that goes off at its first accepted contact and, like a rocket waiting for its
// smoke trail, stays out of its pool afterwards, so a second contact in the same step reaches it.
class ContactBomb : public BombBase {
public:
    const char* TypeName() const override { return "ContactBomb"; }
    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        // The filter has to come first, since an ignored object must not use up the explosion.
        // Nothing here remembers an earlier contact, so going off once depends on Explode itself.
        if (IgnoresContactWith(*c.gameObject)) return;
        Explode(gameObject()->position().xy(), 1, 10, 4, {30, 40},
                PrefabsExplodeEffectName::randomExplode, Vec3::One());
    }
    void disableThis() override {}
};

// The registered name is what lets a JSON template ask for this type, as the layer mask test below
// does.
ENGINE_REGISTER_COMPONENT(ContactBomb, "ContactBomb")

constexpr float kForce = 70;
// Bounds for the damage of one hit, low in x and high in y. The tests accept any value from 48 to
// 65, both included.
constexpr Vec2 kDamage{48, 65};

struct Placed {
    Vec2 at;
    bool damageable = true;
    // Total number, counting the one that Box already adds, so 2 means one extra.
    int colliders = 1;
};

struct PhysicsCase {
    const char* name;
    std::vector<Placed> objects;
    int blocksAffectedCount;
    friend void PrintTo(const PhysicsCase& c, std::ostream* os) { *os << c.name; }
};

class BombPhysicsTest : public ExplosionWorld, public ::testing::WithParamInterface<PhysicsCase> {};

// Every object in the circle is thrown; the first blocksAffectedCount colliders that belong to
// an ObjectBase, in the query's order, also take a hit each. Colliders of plain objects are
// passed over without using up the count, and an object is met once per collider.
TEST_P(BombPhysicsTest, DamagesTheFirstFoundAndThrowsEveryOne) {
    const PhysicsCase& c = GetParam();
    std::vector<GameObject*> placed;
    for (const Placed& p : c.objects) {
        GameObject* g = Box(p.at, p.damageable);
        for (int i = 1; i < p.colliders; ++i)
            g->AddComponent<engine::BoxCollider2D>()->SetSize({0.2f, 0.2f});
        // A starting velocity tells a replaced velocity from an added one. A box at (0.5, 0) must
        // end at (70, 0); adding the throw would leave (70, 30).
        g->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 30});
        placed.push_back(g);
    }
    GameObject* outside = Box({5, 0});
    outside->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 30});

    // The hits the rule gives, worked out from the query the explosion makes.
    std::vector<Target*> expectedHits;
    // Centre, radius and mask must match the Explode call below, or the expected order means
    // nothing. A Target is pushed once per collider, so one object can take two places. With 5
    // boxes and a count of 3, the first 3 found are kept.
    for (engine::Collider2D* col : engine::Physics2D::OverlapCircleAll(
             {0, 0}, 1.2f, TagAndLayerHolder::GetBombCanApplyForceLayers()))
        if (auto* t = col->gameObject()->GetComponent<Target>();
            t && int(expectedHits.size()) < c.blocksAffectedCount)
            expectedHits.push_back(t);

    Bomb()->Explode({0, 0}, 1.2f, kForce, c.blocksAffectedCount, kDamage,
                    PrefabsExplodeEffectName::randomExplode, Vec3::One());

    size_t totalHits = 0;
    for (GameObject* g : placed) {
        SCOPED_TRACE(g->name() + " at " + std::to_string(g->position().x) + "," +
                     std::to_string(g->position().y));
        Vec2 v = g->GetComponent<engine::Rigidbody2D>()->velocity();
        auto* t = g->GetComponent<Target>();
        if (!t) {
            EXPECT_EQ(v, Vec2(0, 30)) << "a plain object is left alone";
            continue;
        }
        // The throw has length 70 whatever the distance, so a box at (0.6, 0.6) should move at
        // about (49.5, 49.5). For the box at the origin, Normalized must not give NaN, as
        // EXPECT_NEAR fails on that.
        Vec2 expected = g->position().xy().Normalized() * kForce;
        EXPECT_NEAR(v.x, expected.x, 1e-3f) << "set from the pivot, not added";
        EXPECT_NEAR(v.y, expected.y, 1e-3f);
        // Counted rather than looked up, because the box with two colliders has to show 2 hits,
        // not 1.
        auto n = size_t(std::count(expectedHits.begin(), expectedHits.end(), t));
        EXPECT_EQ(t->hits.size(), n);
        for (float h : t->hits) {
            EXPECT_GE(h, kDamage.x);
            EXPECT_LE(h, kDamage.y);
        }
        totalHits += t->hits.size();
    }
    EXPECT_EQ(totalHits, expectedHits.size());
    EXPECT_TRUE(outside->GetComponent<Target>()->hits.empty());
    EXPECT_EQ(outside->GetComponent<engine::Rigidbody2D>()->velocity(), Vec2(0, 30));
}

// The lambda makes each case name part of the test name, so names must be unique and contain no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, BombPhysicsTest,
    ::testing::Values(
        PhysicsCase{
            "CountZeroThrowsAllDamagesNone", {{{0.5f, 0}}, {{-0.5f, 0.3f}}, {{0, -0.8f}}}, 0},
        PhysicsCase{"MoreObjectsThanTheCount",
                    {{{0.5f, 0}}, {{-0.5f, 0}}, {{0, 0.5f}}, {{0, -0.5f}}, {{0.6f, 0.6f}}},
                    3},
        PhysicsCase{"FewerObjectsThanTheCount", {{{0.5f, 0}}, {{-0.5f, 0}}}, 6},
        PhysicsCase{"PlainCollidersDoNotUseTheCount",
                    {{{0.3f, 0}, false},
                     {{-0.3f, 0}, false},
                     {{0, 0.3f}, false},
                     {{0, -0.3f}, false},
                     {{0.8f, 0}},
                     {{-0.8f, 0}}},
                    2},
        PhysicsCase{"TwoCollidersOfOneObjectAreFoundTwice", {{{0.4f, 0.4f}, true, 2}}, 2},
        PhysicsCase{"AnObjectAtTheCentreStopsDead", {{{0, 0}}, {{0.7f, 0}}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExplosionWorld, PlainCollidersReallyComeFirstInTheQuery) {
    // Guards the case above: it only shows the rule if a plain collider is met before the
    // second object that can be hurt.
    for (Vec2 at : {Vec2{0.3f, 0}, Vec2{-0.3f, 0}, Vec2{0, 0.3f}, Vec2{0, -0.3f}}) Box(at, false);
    Box({0.8f, 0});
    Box({-0.8f, 0});
    int damageableSeen = 0;
    bool plainBeforeSecond = false;
    // With a count of 2, a plain collider can matter to the result only if it comes before the
    // second Target. An order of Target, plain, Target passes here, while Target, Target and then
    // four plain ones fails.
    for (engine::Collider2D* col : engine::Physics2D::OverlapCircleAll(
             {0, 0}, 1.2f, TagAndLayerHolder::GetBombCanApplyForceLayers())) {
        if (col->gameObject()->GetComponent<Target>())
            ++damageableSeen;
        else if (damageableSeen < 2)
            plainBeforeSecond = true;
    }
    EXPECT_TRUE(plainBeforeSecond);
}

TEST_F(ExplosionWorld, ThrowsFromThePivotNotTheColliderCentre) {
    GameObject* g = Box({0.6f, 0});
    // This moves the collider centre to (0.6, 0.4) and leaves the pivot on the x axis. A throw
    // aimed through the collider centre would have a y part of about 38.8 instead of 0.
    g->GetComponent<engine::BoxCollider2D>()->SetOffset({0, 0.4f});
    Bomb()->Explode({0, 0}, 1.2f, kForce, 0, kDamage, PrefabsExplodeEffectName::randomExplode,
                    Vec3::One());
    Vec2 v = g->GetComponent<engine::Rigidbody2D>()->velocity();
    EXPECT_NEAR(v.x, kForce, 1e-3f);
    EXPECT_NEAR(v.y, 0, 1e-3f);
}

TEST_F(ExplosionWorld, SearchesTheBombLayersUnlessTheTemplateChoseOthers) {
    EXPECT_EQ(Bomb()->canApplyForceLayer, TagAndLayerHolder::GetBombCanApplyForceLayers());

    auto pattern = engine::ObjectTemplate::FromJson(
        {{"components", {{{"type", "ContactBomb"}, {"canApplyForceLayer", {"shards1"}}}}}},
        "test/ShardBomb");
    GameObject* shardBomb = PoolManager::SpawnPool(pattern);
    shardBomb->SetActive(true);
    auto* bomb = shardBomb->GetComponent<BombBase>();
    EXPECT_EQ(bomb->canApplyForceLayer, engine::Layers::GetMask({"shards1"}));

    GameObject* piece = Box({0.5f, 0}, true, "shards1");
    GameObject* block = Box({-0.5f, 0});
    // The count of 5 is more than the two boxes need, so the block going unhurt is down to the
    // mask and not to the limit.
    bomb->Explode({0, 0}, 1.2f, kForce, 5, kDamage, PrefabsExplodeEffectName::randomExplode,
                  Vec3::One());
    EXPECT_EQ(piece->GetComponent<Target>()->hits.size(), 1u);
    EXPECT_TRUE(block->GetComponent<Target>()->hits.empty());
}

TEST_F(ExplosionWorld, GoesOffOncePerHandOutAndBackToItsPool) {
    auto pattern = engine::ObjectTemplate::FromJson({{"components", {{{"type", "BombBase"}}}}},
                                                    "test/PooledBomb");
    GameObject* g = PoolManager::SpawnPool(pattern);
    g->SetActive(true);
    auto* bomb = g->GetComponent<BombBase>();
    EXPECT_FALSE(bomb->isExplode);
    bomb->Explode({0, 0}, 1, kForce, 1, kDamage, PrefabsExplodeEffectName::randomExplode,
                  Vec3::One());
    EXPECT_TRUE(bomb->isExplode);
    EXPECT_FALSE(g->activeSelf()) << "parked at the end of the explosion";
    // Getting the same object back shows it was really returned to the pool, not merely switched
    // off.
    EXPECT_EQ(PoolManager::SpawnPool(pattern), g);
    g->SetActive(true);
    EXPECT_FALSE(bomb->isExplode) << "a new hand-out may explode again";
    EXPECT_EQ(BombBase::explosionCount, 1);
    EXPECT_EQ(BombBase::explosionsByKind->at("BombBase"), 1);
}

TEST_F(ExplosionWorld, TwoContactsInOneStepExplodeOnce) {
    Box({0.35f, 0});
    Box({-0.35f, 0});
    GameObject* g = GameObject::Create("contactBomb");
    g->SetActive(false);
    g->SetLayer(engine::Layers::NameToLayer("bomb"));
    g->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
    g->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
    auto* bomb = g->AddComponent<ContactBomb>();
    g->SetActive(true);
    Frames(3);
    EXPECT_TRUE(bomb->isExplode);
    EXPECT_EQ(BombBase::explosionCount, 1);
    EXPECT_EQ(BombBase::explosionsByKind->at("ContactBomb"), 1);
}

TEST_F(ExplosionWorld, ATeleportGateDoesNotSetItOff) {
    GameObject* gate = Box({0.35f, 0}, false);
    // The tag is what IgnoresContactWith is expected to recognise; ContactBomb asks it before
    // exploding, so neither the flag nor the counter may change.
    gate->SetTag(TagAndLayerHolder::teleportGate);
    GameObject* g = GameObject::Create("contactBomb");
    g->SetActive(false);
    g->SetLayer(engine::Layers::NameToLayer("bomb"));
    g->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
    g->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
    auto* bomb = g->AddComponent<ContactBomb>();
    g->SetActive(true);
    Frames(3);
    EXPECT_FALSE(bomb->isExplode);
    EXPECT_EQ(BombBase::explosionCount, 0);
}

}  // namespace
}  // namespace explosion_test
