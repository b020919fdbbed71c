/*
 * Follows the blood effect through one pooled life: loaded by its configured path, taken from the
 * pool, placed, activated and stepped frame by frame, then expected to be inactive and ready for
 * reuse.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "game/frame/PoolManager.h"
#include "game/frame/PrefabConfig.h"
#include "tests/FrameStep.h"
#include "tests/game/TemplateWorld.h"

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::ObjectTemplate;
using engine::ParticleSystem;
using engine::Resources;

namespace {

class HumanBloodEffectTest : public TemplateWorld {
protected:
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number does not
        // lose one.
        for (int i = 0, n = int(seconds / kFrame + 0.5f); i < n; ++i) engine.Frame(kFrame);
    }
};

}  // namespace

// A hit limb sprays a few red drops that fall, and the spray hands itself back to its pool
// soon after, since limbs bleed often.
TEST_F(HumanBloodEffectTest, RedDropsFallAndTheSprayReturnsToItsPoolWithinASecond) {
    const std::string& path =
        PrefabConfig::PrefabExplodeEffectPath().at(PrefabsExplodeEffectName::HumanBloodEffect);
    // Capturing starts before the template is loaded, so complaints from loading count as well as
    // those from spawning.
    LogCapture log;
    ObjectTemplate pattern = Resources::Template(path);
    GameObject* fx = PoolManager::SpawnPool(pattern);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
    auto* ps = fx->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    fx->SetPosition({3, 2, 0});
    fx->SetActive(true);

    Run(0.3f);
    // Also keeps the average below from dividing by zero.
    ASSERT_GT(ps->particleCount(), 5);
    float falling = 0;
    for (int i = 0; i < ps->particleCount(); ++i) {
        const ParticleSystem::Particle& p = ps->particle(i);
        EXPECT_GT(p.color.r, 2 * p.color.g);
        EXPECT_NEAR(ps->WorldPosition(p).x, 3, 2);
        falling += p.velocity.y;
    }
    EXPECT_LT(falling / ps->particleCount(), 0) << "gravity has turned the spray down by now";

    Run(0.7f);
    EXPECT_FALSE(fx->activeSelf()) << "still out of its pool after 1 s";
    // Getting the same object back shows that it was returned to the pool and not just switched
    // off.
    EXPECT_EQ(PoolManager::SpawnPool(pattern), fx);
}
