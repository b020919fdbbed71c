#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Instantiate.h"
#include "game/frame/HelperFuction.h"
#include "game/frame/PrefabConfig.h"
#include "tests/game/TemplateWorld.h"

using namespace engine;

namespace {

constexpr float kFrame = 1 / 60.0f;

class TemplateEffectsTest : public TemplateWorld {
protected:
    void Run(float seconds) {
        for (int i = 0, n = int(seconds / kFrame + 0.5f); i < n; ++i) engine.Frame(kFrame);
    }
    // Errors other than components that later work registers.
    static int DataErrors(const LogCapture& log) {
        int n = 0;
        for (const LogEntry& e : log.Entries())
            n += e.level == LogLevel::Error &&
                 e.message.find("unknown component type") == std::string::npos;
        return n;
    }
};

// Pooled one-shots go back to their pool only once no particle is left, so they must end;
// the flames loop until their owner stops them.
TEST_F(TemplateEffectsTest, BuildingEffectsPlayAndOneShotsEnd) {
    for (const auto& [value, path] : PrefabConfig::PrefabBuildingEffectPath()) {
        SCOPED_TRACE(path);
        LogCapture log;
        GameObject* fx = Instantiate(path, {0, 0, 0}, Quat::Identity());
        ASSERT_NE(fx, nullptr);
        EXPECT_EQ(DataErrors(log), 0);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        auto* ps = fx->GetComponent<ParticleSystem>();
        ASSERT_NE(ps, nullptr);
        Run(0.3f);
        EXPECT_GT(ps->particleCount(), 0);
        Run(2.7f);
        bool loops = value == PrefabsBuildingEffectName::FireBurnBuilding;
        EXPECT_EQ(ps->IsAlive(), loops) << "alive after 3 s";
        ps->Stop();
        Run(3);
        EXPECT_FALSE(ps->IsAlive());
        GameObject::Destroy(fx);
    }
}

// Given a burning wall's picture as its shape, the flames start on the wall and rise.
TEST_F(TemplateEffectsTest, FlamesRiseFromTheBurningBlocksOutline) {
    GameObject* wall = Instantiate("Blocks/BrickWall", {5, 0, 0}, Quat::Identity());
    ASSERT_NE(wall, nullptr);
    auto* picture =
        HelperFuction::FindFirstChildWithName(wall, "mainSprite")->GetComponent<SpriteRenderer>();
    ASSERT_NE(picture->sprite(), nullptr);
    GameObject* fx = Instantiate("Effects/FireBurnBuilding",
                                 HelperFuction::FindFirstChildWithName(wall, "burnEffectPos"));
    auto* ps = fx->GetComponent<ParticleSystem>();
    ps->shape().spriteRenderer = picture;
    ps->Clear();
    Run(0.1f);
    ASSERT_GT(ps->particleCount(), 0);
    Bounds box = picture->bounds();
    float rising = 0;
    for (int i = 0; i < ps->particleCount(); ++i) {
        Vec3 at = ps->WorldPosition(ps->particle(i));
        EXPECT_NEAR(at.x, 5, box.size().x / 2 + 0.3f);
        EXPECT_NEAR(at.y, 0, box.size().y / 2 + 0.3f);
        rising += ps->particle(i).velocity.y;
    }
    EXPECT_GT(rising / ps->particleCount(), 0);
}

// Debris carries its dust trail switched off; the piece's code switches it on for a while.
TEST_F(TemplateEffectsTest, DebrisTrailStaysOffUntilSwitchedOn) {
    GameObject* piece =
        Instantiate("BuildingObject/BrokenParts/BrickPart1", {0, 0, 0}, Quat::Identity());
    ASSERT_NE(piece, nullptr);
    auto* trail =
        HelperFuction::FindFirstChildWithName(piece, "duskTrail")->GetComponent<ParticleSystem>();
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->main().simulationSpace, SimulationSpace::World);
    Run(1);
    EXPECT_EQ(trail->particleCount(), 0);
    trail->SetEmissionEnabled(true);
    Run(0.5f);
    EXPECT_GT(trail->particleCount(), 0);
}

}  // namespace
