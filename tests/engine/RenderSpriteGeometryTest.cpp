#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// Camera size 5 over 1080 pixels: 108 pixels per world unit, origin at the screen centre.
constexpr float kPixelsPerUnit = 108;

class RenderSpriteGeometryTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* cam = GameObject::Create("cam");
        cam->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->SetOrthographicSize(5);
        object = GameObject::Create("sprite");
        renderer = object->AddComponent<SpriteRenderer>();
        renderer->SetSprite(&sprite);
    }

    // Vertices back in world units (y up), in the order drawn.
    std::vector<SDL_Vertex> Vertices() {
        list.Begin(Camera::main()->BuildView());
        RenderWorld::Collect(list);
        list.Finish();
        return list.vertices();
    }
    static Vec2 World(const SDL_Vertex& v) {
        return {(v.position.x - 910) / kPixelsPerUnit, (540 - v.position.y) / kPixelsPerUnit};
    }
    static float Width(const std::vector<SDL_Vertex>& vs) {
        auto [lo, hi] = std::minmax_element(
            vs.begin(), vs.end(), [](auto& a, auto& b) { return a.position.x < b.position.x; });
        return (hi->position.x - lo->position.x) / kPixelsPerUnit;
    }

    Engine engine;
    // 100 x 100 pixels with a 20-pixel border: one world unit square.
    Texture texture{100, 100};
    Sprite sprite{"Test/Box", &texture, {0, 0, 100, 100}, {0.5f, 0.5f}, {20, 20, 20, 20}};
    GameObject* object = nullptr;
    SpriteRenderer* renderer = nullptr;
    DrawList list;
};

TEST_F(RenderSpriteGeometryTest, SimpleQuadUsesSizePivotAndPosition) {
    Sprite offCentre{"Test/Low", &texture, {0, 0, 100, 100}, {0.5f, 0}};
    renderer->SetSprite(&offCentre);
    object->SetPosition({2, 1, 0});
    auto vs = Vertices();
    ASSERT_EQ(vs.size(), 4u);
    EXPECT_NEAR(World(vs[0]).x, 1.5f, 1e-3);  // bottom-left
    EXPECT_NEAR(World(vs[0]).y, 1.0f, 1e-3);  // the pivot sits at the bottom edge
    EXPECT_NEAR(World(vs[2]).x, 2.5f, 1e-3);
    EXPECT_NEAR(World(vs[2]).y, 2.0f, 1e-3);
    Bounds b = renderer->bounds();
    EXPECT_NEAR(b.min.x, 1.5f, 1e-5);
    EXPECT_NEAR(b.max.y, 2.0f, 1e-5);
}

TEST_F(RenderSpriteGeometryTest, SpinAboutYSquashesAndMirroringFlipsTheTexture) {
    object->SetEulerAngles({0, 60, 0});
    EXPECT_NEAR(Width(Vertices()), std::cos(60 * kDeg2Rad), 1e-3);

    // A negative scale and flipX both put the texture's left edge on the right.
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "negative scale" : "flipX");
        object->SetEulerAngles({0, 0, 0});
        object->SetLocalScale(way == 0 ? Vec3{-2, 1, 1} : Vec3{2, 1, 1});
        renderer->SetFlipX(way == 1);
        auto vs = Vertices();
        ASSERT_EQ(vs.size(), 4u);
        EXPECT_NEAR(Width(vs), 2, 1e-3);
        EXPECT_EQ(vs[0].tex_coord.x, 0);
        EXPECT_NEAR(World(vs[0]).x, 1, 1e-3);
    }
}

TEST_F(RenderSpriteGeometryTest, SlicedKeepsCornersAndStretchesTheMiddle) {
    renderer->SetDrawMode(SpriteDrawMode::Sliced);
    renderer->SetSize({4, 1});
    auto vs = Vertices();
    ASSERT_EQ(vs.size(), 9u * 4);
    // First quad: the bottom-left corner, 0.2 units wide with the border's texture range.
    EXPECT_NEAR(World(vs[1]).x - World(vs[0]).x, 0.2f, 1e-3);
    EXPECT_NEAR(vs[1].tex_coord.x, 0.2f, 1e-5);
    // Second quad: the stretched middle, 3.6 units, texture 0.2..0.8.
    EXPECT_NEAR(World(vs[5]).x - World(vs[4]).x, 3.6f, 1e-3);
    EXPECT_NEAR(vs[5].tex_coord.x, 0.8f, 1e-5);
    EXPECT_NEAR(Width(vs), 4, 1e-3);
}

TEST_F(RenderSpriteGeometryTest, TiledRepeatsTheSpriteAndCutsTheLastTile) {
    Sprite plain{"Test/Plain", &texture, {0, 0, 100, 100}};
    renderer->SetSprite(&plain);
    renderer->SetDrawMode(SpriteDrawMode::Tiled);
    renderer->SetSize({3.5f, 1});
    auto vs = Vertices();
    ASSERT_EQ(vs.size(), 4u * 4);
    EXPECT_NEAR(World(vs[1]).x - World(vs[0]).x, 1, 1e-3);
    EXPECT_NEAR(vs[13].tex_coord.x, 0.5f, 1e-5);  // the last tile shows half the sprite
    EXPECT_NEAR(Width(vs), 3.5f, 1e-3);
}

TEST_F(RenderSpriteGeometryTest, OffscreenAndTransparentSpritesAddNothing) {
    object->SetPosition({100, 0, 0});
    EXPECT_TRUE(Vertices().empty());
    object->SetPosition({0, 0, 0});
    renderer->SetColor({1, 1, 1, 0});
    EXPECT_TRUE(Vertices().empty());
}

}  // namespace
