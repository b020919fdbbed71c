/*
 * Covers the behaviour world objects share: losing health and dying, waking and being switched
 * off, being pushed, burning and passing fire on. Objects are either made bare and configured
 * while inactive, or placed from block templates. Burning involves three parties, since the object
 * holds its own flags and flames, the fire manager lists it, and the pool takes the flames back.
 * The last group of tests calls the spreading step by hand to check its limits.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/frame/TagAndLayerHolder.h"
#include "tests/game/WorldTestKit.h"

namespace world_test {
namespace {

// Counts its deaths.
class Mortal : public ObjectBase {
public:
    // Runs the real death first and then counts, so a second death would show up as 2.
    void Dead() override {
        ObjectBase::Dead();
        ++deaths;
    }
    int deaths = 0;
};

class ObjectBaseTest : public WorldTest {
protected:
    // A bare object of `maxHealth`, made inactive so its fields are set before it wakes.
    template <class T = ObjectBase>
    T* Make(float maxHealth, bool withBody = false) {
        GameObject* g = GameObject::Create("thing");
        // Health is filled from maxHealth on waking, so the maximum has to be set while the object
        // is still inactive.
        g->SetActive(false);
        if (withBody) {
            g->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
            g->AddComponent<engine::BoxCollider2D>();
        }
        T* o = g->AddComponent<T>();
        o->maxHealth = maxHealth;
        g->SetActive(true);
        return o;
    }
};

TEST_F(ObjectBaseTest, DamageDownToExactlyZeroKillsOnceAndThenNothingHurts) {
    Mortal* o = Make<Mortal>(50);
    EXPECT_EQ(o->health(), 50);
    o->Damage(20);
    // Fire damage draws on the same health as ordinary damage: 50 - 20 - 30 leaves exactly 0,
    // which already counts as death.
    o->IDamageByFire(30);
    EXPECT_EQ(o->health(), 0);
    EXPECT_TRUE(o->isDead);
    o->Damage(10);
    o->IDamageByFire(10);
    EXPECT_EQ(o->health(), 0);
    EXPECT_EQ(o->deaths, 1);

    Mortal* over = Make<Mortal>(10);
    over->Damage(25);
    EXPECT_EQ(over->health(), 0) << "never below 0";
}

// Waking again resets isDead but does not refill health, so a reused object can be alive with 0
// health.
TEST_F(ObjectBaseTest, ActivationClearsDeathButNotTheDamage) {
    Mortal* o = Make<Mortal>(10);
    o->Damage(10);
    o->gameObject()->SetActive(false);
    o->gameObject()->SetActive(true);
    EXPECT_FALSE(o->isDead);
    EXPECT_EQ(o->health(), 0);
}

TEST_F(ObjectBaseTest, OnlyObjectsThatAreNotBlocksCountThemselves) {
    // The counter is static and may already hold a value from elsewhere, so the test compares the
    // difference. The bare object adds one and the brick wall adds none.
    int before = ObjectBase::objectIndex;
    Make(10);
    Place("Blocks/BrickWall", {0, 2});
    EXPECT_EQ(ObjectBase::objectIndex, before + 1);
    EXPECT_EQ(ObjectBase::spearFireLayer, TagAndLayerHolder::GetObjectBaseSpearFireLayers());
}

TEST_F(ObjectBaseTest, TheCatalogueDecidesWhoSpreadsFireWhereItHasAWord) {
    struct Case {
        NodeID kind;
        bool inTemplate, expected;
    };
    // BrickWall, StoneWall and None get their value from the catalogue whatever the template said.
    // MagnifyingGlass appears with both settings and keeps each, because the catalogue leaves it
    // open.
    for (Case c : {Case{NodeID::BrickWall, false, true}, Case{NodeID::StoneWall, true, false},
                   Case{NodeID::None, true, false}, Case{NodeID::MagnifyingGlass, true, true},
                   Case{NodeID::MagnifyingGlass, false, false}}) {
        SCOPED_TRACE(EnumName(c.kind));
        GameObject* g = GameObject::Create("thing");
        g->SetActive(false);
        auto* o = g->AddComponent<ObjectBase>();
        // The kind and the template's flag must be in place before activation, which is when the
        // catalogue's answer is applied.
        o->ID = c.kind;
        o->canSpearFire = c.inTemplate;
        g->SetActive(true);
        EXPECT_EQ(o->canSpearFire, c.expected);
    }
}

TEST_F(ObjectBaseTest, PushesMoveTheBodyAndDoNothingWithoutOne) {
    ObjectBase* o = Make(10, true);
    o->ISetVelocity({3, 4});
    o->ISetAngularForce(90);
    EXPECT_EQ(o->rb2()->velocity(), (Vec2{3, 4}));
    EXPECT_NEAR(o->rb2()->angularVelocity(), 90, 1e-3f);
    // Clears the velocity set above, so any speed measured after the frame comes from the added
    // force.
    o->ISetVelocity({});
    o->IAddVelocityForce({10, 0});
    engine.Frame(engine::Time::fixedDeltaTime);
    EXPECT_GT(o->rb2()->velocity().x, 0);

    ObjectBase* bodiless = Make(10);
    bodiless->ISetVelocity({3, 4});
    bodiless->IAddVelocityForce({1, 1});
    bodiless->ISetAngularForce(5);
    bodiless->SetVelocityToDynamic();
    // A missing body is a supported state: the four calls above must simply do nothing.
    EXPECT_EQ(bodiless->rb2(), nullptr);
}

TEST_F(ObjectBaseTest, BurningBlackensTheSpriteShowsFlamesAndRegistersWithTheFireManager) {
    BlockBase* block = Place("Blocks/BrickWall", {0, 20});
    Frames(1);
    block->IStartBurn();
    EXPECT_TRUE(block->isBurning);
    EXPECT_EQ(fire->objectsBurning().size(), 1u);
    EXPECT_EQ(fire->objectsSpearFire().size(), 1u);

    GameObject* flames = block->burnEffect();
    ASSERT_NE(flames, nullptr);
    EXPECT_EQ(flames->parent(), block->burnEffectPos());
    EXPECT_TRUE(flames->activeInHierarchy());
    auto* ps = flames->GetComponent<engine::ParticleSystem>();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->shape().type, engine::ParticleShapeType::Sprite);
    EXPECT_EQ(ps->shape().spriteRenderer.get(), block->mainSprite());

    // A second start must not list the block twice with the fire manager.
    block->IStartBurn();  // already burning
    EXPECT_EQ(fire->objectsBurning().size(), 1u);
    Seconds(7.6f);
    EXPECT_EQ(block->mainSprite()->color(), GameManager::spriteBurnColor);
}

TEST_F(ObjectBaseTest, InactiveObjectDoesNotCatchFire) {
    BlockBase* block = Place("Blocks/BrickWall", {0, 20});
    block->gameObject()->SetActive(false);
    block->IStartBurn();
    EXPECT_FALSE(block->isBurning);
    EXPECT_TRUE(fire->objectsBurning().empty());
}

TEST_F(ObjectBaseTest, WithFireOffItBurnsWithoutFlames) {
    GameManager::SetFireIsOn(false);
    BlockBase* block = Place("Blocks/BrickWall", {0, 20});
    block->IStartBurn();
    EXPECT_TRUE(block->isBurning);
    EXPECT_EQ(block->burnEffect(), nullptr);
    // No frame runs after IStartBurn, so the first loss of health happens without waiting for one.
    EXPECT_LT(block->health(), block->maxHealth) << "the fire manager ticks it all the same";
}

TEST_F(ObjectBaseTest, DeactivationPutsOutTheFireAndReturnsTheFlames) {
    BlockBase* block = Place("Blocks/BrickWall", {0, 20});
    block->IStartBurn();
    GameObject* flames = block->burnEffect();
    ASSERT_NE(flames, nullptr);
    block->isSpeared = true;
    // Switching the block off has to undo all of it in one go: both flags, both fire manager lists
    // and the hold on the flames, which move to the pool's holder and are made inactive.
    block->gameObject()->SetActive(false);
    EXPECT_FALSE(block->isBurning);
    EXPECT_FALSE(block->isSpeared);
    EXPECT_EQ(block->burnEffect(), nullptr);
    EXPECT_EQ(flames->parent(), pools->effectHolder());
    EXPECT_FALSE(flames->activeSelf());
    EXPECT_TRUE(fire->objectsBurning().empty());
    EXPECT_TRUE(fire->objectsSpearFire().empty());

    block->gameObject()->SetActive(true);
    EXPECT_EQ(block->mainSprite()->color(), engine::Color::White());
    block->IStartBurn();
    EXPECT_EQ(block->burnEffect(), flames) << "a new fire takes the parked flames again";
}

TEST_F(ObjectBaseTest, ObjectWithoutAFlamePlaceBurnsUnseen) {
    ObjectBase* o = Make(100);
    // An object that reports false here still catches fire; it merely has no place to show flames.
    EXPECT_FALSE(o->burnable());
    o->IStartBurn();
    EXPECT_TRUE(o->isBurning);
    EXPECT_EQ(o->burnEffect(), nullptr);
}

class FireSpreadRuleTest : public ObjectBaseTest {
protected:
    // The neighbours stand 1, 2, 2.5 and 3.5 units from the spreader, so with a reach of 3 the
    // last is out of range. Stone walls do not spread fire themselves, so those set alight cannot
    // blur the count.
    void SetUp() override {
        spreader = Place("Blocks/BrickWall", {0, 2});
        near1 = Place("Blocks/StoneWall", {1, 2});
        near2 = Place("Blocks/StoneWall", {-2, 2});
        near3 = Place("Blocks/StoneWall", {2.5f, 2});
        far = Place("Blocks/StoneWall", {3.5f, 2});
        Frames(1);
        spreader->isBurning = true;  // alight without the manager's schedule
    }
    // Counts the four neighbours and leaves out the spreader, which is alight from the start.
    int Burning() const {
        int n = 0;
        for (BlockBase* b : {near1, near2, near3, far}) n += b->isBurning;
        return n;
    }
    BlockBase *spreader, *near1, *near2, *near3, *far;
};

TEST_F(FireSpreadRuleTest, IgnitesOneNeighbourACallAndTwoInItsLife) {
    // The result is the number of ignitions left, not the number made: 2 at first, 1 after this
    // call, 0 after the next. At 0 the object is marked isSpeared and further calls change
    // nothing.
    EXPECT_EQ(spreader->ITryFireSpear(), 1);
    EXPECT_EQ(Burning(), 1);
    EXPECT_EQ(spreader->ITryFireSpear(), 0);
    EXPECT_EQ(Burning(), 2);
    EXPECT_TRUE(spreader->isSpeared);
    EXPECT_EQ(spreader->ITryFireSpear(), 0);
    EXPECT_EQ(Burning(), 2);
    EXPECT_FALSE(far->isBurning) << "beyond 3 units";
}

TEST_F(FireSpreadRuleTest, NeighboursAllAlightLeaveItsIgnitionsForLater) {
    for (BlockBase* b : {near1, near2, near3}) b->isBurning = true;
    // With no unlit neighbour in reach the call uses nothing up and still returns 2. Once near3 is
    // put out, the next call lights it and returns 1.
    EXPECT_EQ(spreader->ITryFireSpear(), 2);
    EXPECT_EQ(spreader->ITryFireSpear(), 2);
    near3->isBurning = false;
    EXPECT_EQ(spreader->ITryFireSpear(), 1);
}

TEST_F(FireSpreadRuleTest, ObjectThatDoesNotSpreadFireNeverIgnites) {
    near1->isBurning = true;
    EXPECT_FALSE(near1->canSpearFire);
    EXPECT_EQ(near1->ITryFireSpear(), 0);
    // The one burning neighbour is near1 itself, which was set alight above.
    EXPECT_EQ(Burning(), 1);
}

}  // namespace
}  // namespace world_test
