/*
 * Checks the game's ground template against the real assets: first its shape, layers and physics
 * body, then how it is dug and filled in again. SetUp switches the asset root, loads the project
 * settings and instantiates the template, while TearDown restores the shared engine state for
 * later tests. The same earth is looked at in three ways that have to agree: rays against the
 * colliders, solidity queries on the destructible sprite, and the raw texture pixels. Without
 * BORVALE_ASSETS in the environment the tests are skipped.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ChainCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/DestructibleSprite.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetRoot.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/store/DataFolder.h"
#include "game/shell/GameManager.h"
#include "game/world/DigInGround.h"
#include "game/world/GroundLayer.h"
#include "tests/FrameStep.h"
#include "tests/engine/data/ScratchDir.h"

using engine::AssetRoot;
using engine::Bounds;
using engine::BoxCollider2D;
using engine::Collider2D;
using engine::DataFolder;
using engine::Engine;
using engine::FixedJoint2D;
using engine::GameObject;
using engine::Instantiate;
using engine::LayerCollisionMatrix;
using engine::Layers;
using engine::LoadProjectSettings;
using engine::Physics2D;
using engine::RaycastHit2D;
using engine::Resources;
using engine::Rigidbody2D;
using engine::SortingLayers;
using engine::SpriteRenderer;
using engine::Texture;
using engine::Vec2;

namespace {

// The ground as the play scene has it, built from the game's real template and generated
// earth texture in the build tree.
class GroundTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* assets = std::getenv("BORVALE_ASSETS");
        // Skipping here leaves previous_ empty, which TearDown takes as the sign that there is
        // nothing to undo.
        if (!assets) GTEST_SKIP() << "BORVALE_ASSETS is not set";
        previous_ = AssetRoot::Get();
        AssetRoot::Set(assets);
        DataFolder::Set(data_.path().string());
        // Entries cached under the previous root must not stand in for this root's assets.
        Resources::ClearCache();
        // The settings go in before the template is instantiated, so that the layer and sorting
        // layer names are in place when its objects are built.
        auto settings = nlohmann::json::parse(*Resources::Text("ProjectSettings"));
        LoadProjectSettings(settings);
        SortingLayers::Read(settings["sortingLayers"]);
        root = Instantiate("Ground/Ground");
        ASSERT_NE(root, nullptr);
        ground = root->GetComponent<GroundLayer>();
        dig = root->GetComponent<DigInGround>();
        Frames(1);
    }
    void TearDown() override {
        if (previous_.empty()) return;
        AssetRoot::Set(previous_);
        Resources::ClearCache();
        Layers::Reset();
        LayerCollisionMatrix::Reset();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    // Casts straight down from y 20 to y -180 against the ground layer alone, so a brick in the
    // way does not count. A miss gives -INFINITY, which lets a test check that there is no ground
    // at some x.
    static float SurfaceAt(float x) {
        RaycastHit2D hit = Physics2D::Raycast({x, 20}, {0, -1}, 200, Layers::GetMask({"ground"}));
        return hit ? hit.point.y : -INFINITY;
    }
    // The box is 2 tall and centred on the position, so a brick placed at surface + 1 has its
    // underside exactly on the ground.
    GameObject* Brick(Vec2 at) {
        GameObject* g = GameObject::Create("brick");
        g->SetLayer(Layers::NameToLayer("building1"));
        g->SetPosition({at.x, at.y, 0});
        g->AddComponent<Rigidbody2D>();
        g->AddComponent<BoxCollider2D>()->SetSize({3, 2});
        return g;
    }

    Engine engine;
    GameObject* root = nullptr;
    GroundLayer* ground = nullptr;
    DigInGround* dig = nullptr;

private:
    ScratchDir data_;
    std::string previous_;
};

TEST_F(GroundTemplateTest, TheGroundIsAStaticEarthStripWhoseSurfaceIsTheGroundHeight) {
    EXPECT_EQ(ground, GroundLayer::instance());
    EXPECT_EQ(dig, DigInGround::instance());
    ASSERT_NE(ground->groundBody(), nullptr);
    EXPECT_EQ(ground->groundBody()->bodyType(), engine::BodyType::Static);
    EXPECT_TRUE(root->CompareTag("ground"));
    EXPECT_EQ(root->layer(), Layers::NameToLayer("ground"));

    GameObject* sprite = root->FindInChildren("mainSprite");
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->CompareTag("ground"));
    EXPECT_EQ(sprite->layer(), Layers::NameToLayer("ground"));
    ASSERT_NE(dig->destructibleScript(), nullptr);
    ASSERT_TRUE(dig->destructibleScript()->ready());
    EXPECT_EQ(dig->mainSprite(), sprite->GetComponent<SpriteRenderer>());
    EXPECT_EQ(dig->mainSprite()->sortingLayerName(), "Ground");
    ASSERT_NE(dig->Shape, nullptr);
    EXPECT_EQ(dig->digLayer, Layers::GetMask({"ground"}));

    // x -350 to 350, from the surface down to about -70.
    Bounds drawn = dig->mainSprite()->bounds();
    EXPECT_NEAR(drawn.min.x, -350, 0.01f);
    EXPECT_NEAR(drawn.max.x, 350, 0.01f);
    EXPECT_NEAR(drawn.max.y, GroundLayer::GetGroundYPos(), 1e-4f);
    EXPECT_NEAR(drawn.min.y, -70, 0.5f);
    for (float x : {-349.5f, -200.0f, -0.1f, 0.0f, 123.4f, 349.5f})
        EXPECT_NEAR(SurfaceAt(x), GroundLayer::GetGroundYPos(), 1e-3f) << x;
    // One unit past the strip's right edge at 350, where the ray has to miss.
    EXPECT_EQ(SurfaceAt(351), -INFINITY);

    // Every collider is the ground's, on its one body.
    for (Collider2D* c : dig->destructibleScript()->colliders())
        EXPECT_EQ(c->body(), ground->groundBody()->body());
    RaycastHit2D hit = Physics2D::Raycast({10, 0}, {0, -1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit.collider->gameObject()->CompareTag("ground"));
}

TEST_F(GroundTemplateTest, ADugHoleSwallowsABlockAndTheNextMapLoadFillsItIn) {
    auto* game = GameObject::Create("GameManager")->AddComponent<GameManager>();
    const float surface = GroundLayer::GetGroundYPos();
    GameObject* brick = Brick({40, surface + 1});
    GameObject* welded = Brick({-40, surface + 1});
    auto* weld = welded->AddComponent<FixedJoint2D>();
    weld->SetConnectedBody(ground->groundBody());
    Frames(120);
    ASSERT_NEAR(brick->position().y, surface + 1, 0.05f);

    // An atom bomb's crater: centred 11 above the impact, up to 38 across.
    const Texture* texture = dig->mainSprite()->sprite()->texture();
    // A copy, because digging changes the texture's own pixels and the old ones are needed for
    // both comparisons below.
    std::vector<uint32_t> before = texture->pixels();
    // A width of 38 is a radius of 19, so with the centre 11 up the bottom lies 8 below the
    // surface. Hence the ray must land more than 7 down, 2 down is air, and the rim at 8.3 down is
    // still earth.
    dig->DigAHole({40, surface + 11}, 38);
    EXPECT_LT(SurfaceAt(40), surface - 7);
    EXPECT_FALSE(dig->destructibleScript()->IsSolidAt({40, surface - 2}));
    Frames(180);
    EXPECT_LT(brick->position().y, surface - 4) << "the block fell into the hole";

    // The hole's edge is darker than the earth it was cut from, and still there.
    Vec2 rim{40, surface - 8.3f};
    ASSERT_TRUE(dig->destructibleScript()->IsSolidAt(rim));
    // The texture has 4 pixels to a unit, with row 0 at the surface and column 0 at x -350. Here
    // 8.3 down gives row 33, and x 40 gives column (40 + 350) * 4 = 1560.
    int row = int((surface - rim.y) * 4), column = int((rim.x + 350) * 4);
    uint32_t was = before[size_t(row) * texture->width() + column];
    uint32_t now = texture->Pixel(column, row);
    // Brightness is taken as the sum of the two lowest bytes. The shift binds tighter than the
    // mask, so the second term is bits 8 to 15.
    EXPECT_LT(int(now & 0xff) + int(now >> 8 & 0xff), int(was & 0xff) + int(was >> 8 & 0xff));

    game->LoadMap(0);
    EXPECT_NEAR(SurfaceAt(40), surface, 1e-3f);
    EXPECT_EQ(texture->pixels(), before);
    EXPECT_TRUE(weld->isConnected());
    // The joint is tested again after more physics steps, since a weld that only looked intact
    // right after the refill would let the brick drift from its height.
    Frames(60);
    EXPECT_TRUE(weld->isConnected());
    EXPECT_NEAR(welded->position().y, surface + 1, 0.01f);
}

}  // namespace
