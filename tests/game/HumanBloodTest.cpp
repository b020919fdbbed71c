// Blood from a hurt limb: one pooled effect at the limb however many hits come at once, and
// none while effects are switched off.

#include "engine/render/ParticleSystem.h"
#include "game/frame/PoolManager.h"
#include "game/shell/GameManager.h"
#include "tests/game/HumanTestKit.h"

namespace human_test {
namespace {

class HumanBloodTest : public HumanTest {
protected:
    HumanBloodTest() {
        // A bare, non-looping particle system is enough here, as the tests count and place the
        // effect without looking at its drops.
        ScratchRoot().Write("assets/Effects/HumanBloodEffect.json",
                            R"({"components": [{"type": "ParticleSystem", "looping": false}]})");
        GameObject* manager = GameObject::Create("PoolManager");
        for (const char* holder : {"effectHolder", "skillObjHolder", "breakPartHolder"})
            GameObject::Create(holder, manager);
        pools = manager->AddComponent<PoolManager>();
        GameManager::SetEffectIsOn(true);
        Floor({0, 0}, 100);
        human = Spawn({0, 0});
        Seconds(5);  // past the longest wait since the start
    }
    // The switch is static and outlives the test, so it is put back on for whatever runs next.
    ~HumanBloodTest() override { GameManager::SetEffectIsOn(true); }

    int BloodShown() const {
        GameObject* holder = pools->effectHolder();
        int n = 0;
        // Adds 1 for each active child, so effects lying switched off in the holder are not
        // counted.
        for (size_t i = 0; i < holder->childCount(); ++i) n += holder->GetChild(i)->activeSelf();
        return n;
    }

    PoolManager* pools = nullptr;
    HumanControl* human = nullptr;
};

TEST_F(HumanBloodTest, AHitBleedsOnceAtTheLimbHowEverManyHitsComeAtOnce) {
    HumanPart* foot = Part(human, "Foot1");
    // No frame runs between the five hits, so all fall at the same game time and may leave only
    // one effect.
    for (int i = 0; i < 5; ++i) foot->Damage(0.01f);
    ASSERT_EQ(BloodShown(), 1);
    GameObject* blood = pools->effectHolder()->GetChild(0);
    EXPECT_LE(Vec2::Distance(blood->position().xy(), foot->gameObject()->position().xy()), 1e-3f);
    // The time of the last effect is kept on the human, not on the limb.
    EXPECT_EQ(human->lastTimeCreateBloodEffect, engine::Time::time);
}

TEST_F(HumanBloodTest, NoBloodWhileEffectsAreOff) {
    GameManager::SetEffectIsOn(false);
    Part(human, "Up_Body")->Damage(0.01f);
    EXPECT_EQ(BloodShown(), 0);
}

}  // namespace
}  // namespace human_test
