#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "game/frame/HelperFuction.h"
#include "game/frame/PoolManager.h"
#include "game/frame/PrefabConfig.h"
#include "tests/FrameStep.h"
#include "tests/game/TemplateWorld.h"

using engine::Bounds;
using engine::Camera;
using engine::Color;
using engine::GameObject;
using engine::Instantiate;
using engine::LogCapture;
using engine::LogLevel;
using engine::ObjectTemplate;
using engine::ParticleShapeType;
using engine::ParticleSystem;
using engine::Quat;
using engine::Renderer;
using engine::Resources;
using engine::SimulationSpace;
using engine::SpriteRenderer;
using engine::Vec3;

namespace {

class TemplateEffectsTest : public TemplateWorld {
protected:
    void Run(float seconds) {
        for (int i = 0, n = int(seconds / kFrame + 0.5f); i < n; ++i) engine.Frame(kFrame);
    }
};

// Pooled one-shots hand themselves back to their pool once no particle is left, so they must
// end; the flames loop until their owner stops them and takes them back.
TEST_F(TemplateEffectsTest, BuildingEffectsPlayAndOneShotsGoBackToTheirPool) {
    for (const auto& [value, path] : PrefabConfig::PrefabBuildingEffectPath()) {
        SCOPED_TRACE(path);
        LogCapture log;
        ObjectTemplate pattern = Resources::Template(path);
        GameObject* fx = PoolManager::SpawnPool(pattern);
        ASSERT_NE(fx, nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
        auto* ps = fx->GetComponent<ParticleSystem>();
        ASSERT_NE(ps, nullptr);
        fx->SetActive(true);
        Run(0.3f);
        EXPECT_GT(ps->particleCount(), 0);
        Run(2.7f);
        if (value == PrefabsBuildingEffectName::FireBurnBuilding) {
            EXPECT_TRUE(fx->activeSelf());
            EXPECT_TRUE(ps->IsAlive());
            ps->Stop();
            Run(3);
            EXPECT_FALSE(ps->IsAlive());
            EXPECT_TRUE(fx->activeSelf()) << "its owner parks it";
        } else {
            EXPECT_FALSE(fx->activeSelf()) << "still out of its pool after 3 s";
            EXPECT_EQ(PoolManager::SpawnPool(pattern), fx);
        }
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
    for (int i = 0; i < ps->particleCount(); ++i) {
        Vec3 at = ps->WorldPosition(ps->particle(i));
        EXPECT_NEAR(at.x, 5, box.size().x / 2 + 0.3f);
        EXPECT_NEAR(at.y, 0, box.size().y / 2 + 0.3f);
    }
    // A few more frames: the first handful of flames leave the outline every way, and only
    // their buoyancy makes them rise on average.
    Run(0.15f);
    float rising = 0;
    for (int i = 0; i < ps->particleCount(); ++i) rising += ps->particle(i).velocity.y;
    EXPECT_GT(rising / ps->particleCount(), 0);
}

// Debris carries its dust trail switched off, for the piece's code to switch on for a while.
TEST_F(TemplateEffectsTest, DebrisTrailComesSwitchedOff) {
    GameObject* shelf = GameObject::Create("shelf");
    shelf->SetActive(false);
    GameObject* piece = Instantiate("BuildingObject/BrokenParts/BrickPart1", shelf);
    ASSERT_NE(piece, nullptr);
    auto* trail =
        HelperFuction::FindFirstChildWithName(piece, "duskTrail")->GetComponent<ParticleSystem>();
    ASSERT_NE(trail, nullptr);
    EXPECT_FALSE(trail->emissionEnabled());
    EXPECT_EQ(trail->main().simulationSpace, SimulationSpace::World);

    shelf->SetActive(true);
    trail->SetEmissionEnabled(true);
    Run(0.5f);
    EXPECT_GT(trail->particleCount(), 0);
}

// Every building effect over a brick wall, caught in its best moment; with BORVALE_LOOK_DIR
// set the frame is kept there as building_effects.png for a person to look at.
TEST_F(TemplateEffectsTest, BuildingEffectsShowOnAFrame) {
    // The particles' draws, and so the pixels counted, do not depend on the tests run before.
    engine::Random::Seed(1);
    auto renderer = Renderer::CreateOffscreen(1820, 1080);
    ASSERT_TRUE(renderer);
    GameObject* cam = GameObject::Create("cam");
    cam->SetPosition({0, 0, -10});
    Camera* camera = cam->AddComponent<Camera>();
    camera->SetOrthographicSize(7);
    camera->SetBackgroundColor(Color(0.56f, 0.72f, 0.86f));

    struct Shot {
        std::string path;
        float x;
        float start;  // seconds before the frame
    };
    std::vector<Shot> shots;
    float x = -10.8f;
    for (const auto& [value, path] : PrefabConfig::PrefabBuildingEffectPath()) {
        using enum PrefabsBuildingEffectName;
        // The petrol fireball is wide: it gets the far end to itself.
        float at = value == PetroDetructionEffect ? 7.5f : x;
        if (value != PetroDetructionEffect) x += 2.2f;
        float start = value == FireBurnBuilding          ? 2
                      : value == DirtByBulletHitBuilding ? 0.08f
                                                         : 0.3f;
        shots.push_back({path, at, start});
    }
    std::vector<GameObject*> effects;
    for (size_t i = 0; i < shots.size(); ++i) {
        GameObject* wall =
            Instantiate("Blocks/BrickWall", {shots[i].x, -2, 0.5f}, Quat::Identity());
        GameObject* fx = Instantiate(shots[i].path, {shots[i].x, -1, 0}, Quat::Identity());
        ASSERT_NE(fx, nullptr);
        auto* ps = fx->GetComponent<ParticleSystem>();
        if (ps->shape().type == ParticleShapeType::Sprite) {
            fx->SetParent(HelperFuction::FindFirstChildWithName(wall, "burnEffectPos"), false);
            ps->shape().spriteRenderer = HelperFuction::FindFirstChildWithName(wall, "mainSprite")
                                             ->GetComponent<SpriteRenderer>();
        }
        fx->SetActive(false);
        effects.push_back(fx);
    }
    for (float t = 0; t < 2; t += kFrame) {
        for (size_t i = 0; i < effects.size(); ++i)
            if (!effects[i]->activeSelf() && t >= 2 - shots[i].start) effects[i]->SetActive(true);
        engine.Frame(kFrame);
    }

    renderer->RenderFrame();
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->ReadPixels(px, w, h));
    if (const char* dir = std::getenv("BORVALE_LOOK_DIR")) {
        EXPECT_TRUE(
            renderer->Capture((std::filesystem::path(dir) / "building_effects.png").string()));
    }

    // Each effect changes the sky around its wall.
    for (size_t i = 0; i < shots.size(); ++i) {
        SCOPED_TRACE(shots[i].path);
        Vec3 centre = camera->WorldToScreenPoint({shots[i].x, -1, 0});
        int changed = 0;
        for (int y = -120; y < 120; y += 2)
            for (int x = -120; x < 120; x += 2) {
                int sx = int(centre.x) + x, sy = h - int(centre.y) + y;
                if (std::abs(x) < 30 || sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                uint32_t p = px[size_t(sy) * w + sx];
                int dr = int(p & 255) - 143, dg = int(p >> 8 & 255) - 184,
                    db = int(p >> 16 & 255) - 219;
                if (std::abs(dr) + std::abs(dg) + std::abs(db) > 40) ++changed;
            }
        EXPECT_GT(changed, 60);
    }
}

}  // namespace
