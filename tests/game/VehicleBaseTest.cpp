/*
 * Checks what a bare VehicleBase does by itself: it takes its picture's sorting order from a
 * shared counter when made, and at zero health it is marked dead but stays in the world. Both
 * tests build their vehicles through one helper, which activates them after the parts and health
 * are in place.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "game/skills/VehicleBase.h"
#include "tests/game/WorldTestKit.h"

namespace world_test {
namespace {

class VehicleBaseTest : public WorldTest {
protected:
    // A vehicle with a body and a "mainSprite" child, made inactive so its health is set first.
    VehicleBase* Make(float maxHealth) {
        GameObject* g = GameObject::Create("vehicle");
        g->SetActive(false);
        // Without gravity the velocity a test sets is not joined by a fall.
        g->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
        g->AddComponent<engine::BoxCollider2D>();
        GameObject::Create("mainSprite", g)->AddComponent<engine::SpriteRenderer>();
        auto* v = g->AddComponent<VehicleBase>();
        v->maxHealth = maxHealth;
        g->SetActive(true);
        return v;
    }
};

TEST_F(VehicleBaseTest, EachNewVehicleDrawsItsPictureAboveTheOnesBefore) {
    VehicleBase* first = Make(100);
    // Compared before the next vehicle is made, because making one raises the shared index.
    EXPECT_EQ(first->mainSprite()->sortingOrder(), ObjectBase::objectIndex);
    VehicleBase* second = Make(100);
    EXPECT_EQ(second->mainSprite()->sortingOrder(), ObjectBase::objectIndex);
    EXPECT_GT(second->mainSprite()->sortingOrder(), first->mainSprite()->sortingOrder());
}

TEST_F(VehicleBaseTest, AVehicleKilledIsOnlyMarkedDeadAndKeepsMoving) {
    VehicleBase* v = Make(30);
    v->rb2()->SetVelocity({5, 0});
    v->Damage(20);
    // The first hit leaves 30 - 20 = 10, and 15 of fire is more than that, so health must stop at
    // 0 and not reach -5.
    v->IDamageByFire(15);
    EXPECT_EQ(v->health(), 0);
    EXPECT_TRUE(v->isDead);
    Frames(10);
    EXPECT_TRUE(v->gameObject()->activeInHierarchy()) << "no break, no despawn";
    EXPECT_GT(v->gameObject()->position().x, 0.5f);
}

}  // namespace
}  // namespace world_test
