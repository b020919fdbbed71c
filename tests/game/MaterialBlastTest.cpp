#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Resources.h"
#include "tests/game/MaterialTestKit.h"

namespace material_test {
namespace {

// The numbers of each fuel's blast.
struct Fuel {
    const char* kind;
    float radius, force;
    int count;
    float minDamage, maxDamage;
};
const Fuel kFuels[] = {{"Gas", 3.5f, 10, 5, 20, 40}, {"Petro", 5, 140, 7, 20, 30}};

class MaterialBlastTest : public MaterialWorld, public ::testing::WithParamInterface<Fuel> {
protected:
    static Vec2 Velocity(BlockBase* block) { return block->rb2()->velocity(); }
};

// Walls 2 units either side of the fuel are hurt, set alight and thrown straight away from
// it; a wall just beyond the blast is left alone. No fire manager here, so that burning adds
// no damage of its own.
TEST_P(MaterialBlastTest, BlastHurtsBurnsAndThrowsTheNeighboursWithinItsReach) {
    const Fuel& f = GetParam();
    GameObject::Destroy(fire->gameObject());
    BlockBase* fuel = Place(f.kind, {0, 50});
    BlockBase* left = Place("WoodenWall", {-2, 50});
    BlockBase* right = Place("WoodenWall", {2, 50});
    // Its near side a quarter unit beyond the reach.
    BlockBase* beyond = Place("WoodenWall", {f.radius + 0.5f, 50});
    // Within reach, just above the fuel, but on a layer the blast does not hit.
    BlockBase* elsewhere = Place("WoodenWall", {0, 52.5f + fuel->cl2()->bounds().size().y / 2});
    elsewhere->gameObject()->SetLayer(engine::Layers::NameToLayer("shards1"));
    Seconds(0.1f);
    size_t debrisBefore = pools->breakPartHolder()->childCount();

    fuel->Damage(fuel->maxHealth);
    EXPECT_FALSE(fuel->gameObject()->activeSelf());
    EXPECT_EQ(Sounds(fuel), "OilExplode");
    EXPECT_EQ(Fireballs(), 1);
    for (auto [wall, side] : {std::pair{left, -1.0f}, std::pair{right, 1.0f}}) {
        SCOPED_TRACE(side);
        float lost = wall->maxHealth - wall->health();
        EXPECT_GE(lost, f.minDamage);
        EXPECT_LE(lost, f.maxDamage);
        EXPECT_TRUE(wall->isBurning);
        EXPECT_NEAR(Velocity(wall).x, side * f.force, 1e-3f);
        EXPECT_NEAR(Velocity(wall).y, 0, 1e-3f);
    }
    for (BlockBase* untouched : {beyond, elsewhere}) {
        EXPECT_EQ(untouched->health(), untouched->maxHealth);
        EXPECT_FALSE(untouched->isBurning);
        EXPECT_EQ(Velocity(untouched), Vec2{});
    }

    // A bottle bursts into one piece; nothing is left of a can.
    const size_t pieces = std::string(f.kind) == "Gas" ? 1 : 0;
    EXPECT_EQ(pools->breakPartHolder()->childCount(), debrisBefore + pieces);
}

using MaterialFuelTest = MaterialWorld;

// A moving bottle's burning piece flies off fast; one at rest simply drops it.
TEST_F(MaterialFuelTest, MovingGasBottleThrowsItsPieceFast) {
    BlockBase* gas = Place("Gas", {0, 50});
    Seconds(0.1f);
    gas->ISetVelocity({3, 0});
    size_t before = pools->breakPartHolder()->childCount();
    gas->Damage(gas->maxHealth);
    ASSERT_EQ(pools->breakPartHolder()->childCount(), before + 1);
    GameObject* piece = pools->breakPartHolder()->GetChild(before);
    EXPECT_EQ(piece->name(), "GasPart1");
    float speed = piece->GetComponent<engine::Rigidbody2D>()->velocity().Length();
    EXPECT_GE(speed, 15 - 1e-3f);
    EXPECT_LE(speed, 20 + 1e-3f);
}

// Ten bottles round the fuel, all within reach: the blast takes only its own number of them.
TEST_P(MaterialBlastTest, BlastTakesNoMoreThanItsNumberOfObjects) {
    const Fuel& f = GetParam();
    BlockBase* fuel = Place(f.kind, {0, 50});
    std::vector<BlockBase*> ring;
    for (int i = 0; i < 10; ++i) {
        float a = engine::kPi * 2 * float(i) / 10;
        ring.push_back(Place("Bottle2", Vec2{std::cos(a), std::sin(a)} * 2.5f + Vec2{0, 50}));
    }
    Seconds(0.1f);
    fuel->Damage(fuel->maxHealth);
    int hit = 0;
    for (BlockBase* bottle : ring) hit += bottle->health() < bottle->maxHealth;
    EXPECT_EQ(hit, f.count);
}

TEST_P(MaterialBlastTest, WithEffectsOffTheBlastStillHurtsBurnsAndThrows) {
    const Fuel& f = GetParam();
    BlockBase* fuel = Place(f.kind, {0, 50});
    BlockBase* wall = Place("WoodenWall", {2, 50});
    Seconds(0.1f);
    GameManager::SetEffectIsOn(false);
    fuel->Damage(fuel->maxHealth);
    EXPECT_EQ(Fireballs(), 0);
    EXPECT_EQ(Sounds(fuel), "OilExplode");
    EXPECT_LE(wall->health(), wall->maxHealth - f.minDamage);
    EXPECT_TRUE(wall->isBurning);
    EXPECT_NEAR(Velocity(wall).x, f.force, 1e-3f);
}

// A weakened fuel next to this one is set off by its blast, and that second blast reaches
// back to the first, which is breaking: it must not go off again.
TEST_P(MaterialBlastTest, FuelBlowsUpOnceEvenWhenTheBlastItSetOffReachesIt) {
    const Fuel& f = GetParam();
    BlockBase* first = Place(f.kind, {0, 50});
    BlockBase* second = Place(f.kind, {3, 50});
    Seconds(0.1f);
    second->Damage(second->maxHealth - 1);
    first->Damage(first->maxHealth);
    EXPECT_FALSE(second->gameObject()->activeSelf());
    EXPECT_EQ(Sounds(first), "OilExplode");
    EXPECT_EQ(Sounds(second), "OilExplode");
    EXPECT_EQ(Fireballs(), 2);
    first->Damage(100);
    first->IDamageByFire(20);
    EXPECT_EQ(Sounds(first), "OilExplode");
    EXPECT_EQ(Fireballs(), 2);
}

INSTANTIATE_TEST_SUITE_P(Fuels, MaterialBlastTest, ::testing::ValuesIn(kFuels),
                         [](const ::testing::TestParamInfo<Fuel>& info) {
                             return std::string(info.param.kind);
                         });

// A gas bottle next to a petrol can: the bottle's blast cannot kill the can, but leaves it
// burning, and a fire tick sets it off.
TEST_F(MaterialFuelTest, GasBlastSetsOffThePetrolCanThroughFire) {
    BlockBase* gas = Place("Gas", {0, 50});
    BlockBase* petro = Place("Petro", {2.5f, 50});
    Seconds(0.1f);
    gas->Damage(gas->maxHealth);
    Seconds(4);  // past a second fire tick, for a can that outlived the first
    EXPECT_TRUE(petro->isBroken);
    EXPECT_EQ(Sounds(petro), "OilExplode");
}

}  // namespace
}  // namespace material_test
