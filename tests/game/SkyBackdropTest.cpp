// The sky behind the town in the play scene: far layers that move with the camera at their
// own rate, a gradient that fills the view at every zoom, a mood per map, and nothing of it
// in front of the town or in the physics.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/GameSession.h"
#include "app/ScenarioRunner.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "game/frame/HelperFuction.h"
#include "game/ui/CameraManager.h"
#include "game/ui/CameraMove.h"
#include "game/world/ParallaxLayer.h"
#include "game/world/SkyBackdrop.h"
#include "tests/game/PlaySceneFixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

class SkyBackdropTest : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        ASSERT_TRUE(session_.LoadFirstScene("BorvaleScene"));
        sky_ = GameObject::Find("Sky");
        ASSERT_NE(sky_, nullptr);
    }
    GameObject* Layer(const char* name) const {
        return HelperFuction::FindFirstChildWithName(sky_, name);
    }
    // Moves the camera holder by `by` and lets a frame draw the layers where they go.
    void MoveCamera(Vec2 by) {
        GameObject* holder = CameraMove::instance()->gameObject();
        holder->SetPosition(holder->position() + Vec3{by, 0});
        session_.engine().Frame(1 / 60.0f);
    }

    GameSession session_{true};
    ScenarioRunner runner_{session_.engine()};
    GameObject* sky_ = nullptr;
};

TEST_F(SkyBackdropTest, FarLayersFollowTheCameraAtTheirOwnRate) {
    Run(runner_, "{\"load_map\": 9}");
    for (const char* name : {"Skyline", "Hills"}) {
        SCOPED_TRACE(name);
        GameObject* layer = Layer(name);
        ASSERT_NE(layer, nullptr);
        const Vec2 follow = layer->GetComponent<ParallaxLayer>()->follow();
        EXPECT_GT(follow.x, 0);
        EXPECT_LT(follow.x, 1);
        const Vec3 before = layer->position();
        MoveCamera({12, 0});
        EXPECT_NEAR(layer->position().x - before.x, 12 * follow.x, 1e-3);
        EXPECT_NEAR(layer->position().y, before.y, 1e-3) << "the hills stay on the ground";
    }
    // The nearer the layer, the less it follows: hills pass by faster than the skyline.
    EXPECT_LT(Layer("Hills")->GetComponent<ParallaxLayer>()->follow().x,
              Layer("Skyline")->GetComponent<ParallaxLayer>()->follow().x);
}

TEST_F(SkyBackdropTest, TheGradientFillsTheViewAtEveryZoomAndCloudsDriftAboutIt) {
    Run(runner_, "{\"load_map\": 0}");
    engine::Camera* camera = engine::Camera::main();
    for (float size : {CameraMove::MIN_CAMERA_SIZE, 30.0f, CameraMove::MAX_CAMERA_SIZE}) {
        SCOPED_TRACE(size);
        CameraManager::SetCameraOthographicSize(size);
        MoveCamera({3, 1});
        auto* gradient = Layer("Gradient")->GetComponent<engine::SpriteRenderer>();
        engine::Bounds b = gradient->bounds();
        const Vec2 center = camera->ViewCenter();
        EXPECT_LE(b.min.x, center.x - size * camera->aspect());
        EXPECT_GE(b.max.x, center.x + size * camera->aspect());
        EXPECT_LE(b.min.y, center.y - size);
        EXPECT_GE(b.max.y, center.y + size);
    }
    GameObject* cloud = Layer("Cloud1");
    ASSERT_NE(cloud, nullptr);
    const float before = cloud->position().x;
    Run(runner_, "{\"wait\": 2}");
    EXPECT_GT(cloud->position().x, before) << "clouds drift";
    // However far the view goes, the clouds come round about it.
    MoveCamera({150, 0});
    const float fromView = cloud->position().x - camera->ViewCenter().x;
    EXPECT_LE(std::abs(fromView), 150.0f + 1e-3f);
}

TEST_F(SkyBackdropTest, BehindEverythingCollidesWithNothingAndTakesAFewSprites) {
    Run(runner_, "{\"load_map\": 0}");
    // Background is the first layer drawn: everything of the town comes after it.
    EXPECT_EQ(engine::SortingLayers::Order(engine::SortingLayers::IdOf("Background")), 0);
    auto renderers = sky_->GetComponentsInChildren<engine::SpriteRenderer>();
    EXPECT_LE(renderers.size(), 12u);
    for (auto* r : renderers) {
        EXPECT_EQ(r->sortingLayerName(), "Background") << r->gameObject()->name();
        EXPECT_LT(r->sortingOrder(), 0) << r->gameObject()->name();
    }
    EXPECT_TRUE(sky_->GetComponentsInChildren<engine::Collider2D>().empty());
}

TEST_F(SkyBackdropTest, EachMapHasItsMoodAndTheSkyChangesWithTheMap) {
    auto* backdrop = sky_->GetComponent<SkyBackdrop>();
    ASSERT_NE(backdrop, nullptr);
    auto gradient = [&] {
        return Layer("Gradient")->GetComponent<engine::SpriteRenderer>()->sprite()->path();
    };
    Run(runner_, "{\"load_map\": 0}");
    EXPECT_EQ(backdrop->mood(), backdrop->MoodOfMap(0));
    const std::string noon = gradient();
    Run(runner_, "{\"load_map\": 3}");
    EXPECT_EQ(backdrop->mood(), "dusk");
    EXPECT_EQ(gradient(), "Texture/Sky/Dusk");
    EXPECT_NE(gradient(), noon);
    EXPECT_EQ(backdrop->MoodOfMap(99), backdrop->MoodOfMap(-1)) << "past the table: the first";
}

}  // namespace
