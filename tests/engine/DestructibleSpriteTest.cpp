#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "PhysicsTest.h"
#include "engine/core/Log.h"
#include "engine/physics/ChainCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/DestructibleSprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace {

using namespace physics_test;

// A strip of earth 40 units wide and 24 deep at 4 pixels a unit, its top edge on y = 0:
// 160 x 96 pixels, chunks of 32 (seams at pixel centres 32, 64, ...).
constexpr int kWidth = 160, kHeight = 96, kPpu = 4, kChunk = 32;

uint32_t EarthPixel(int x, int row) {
    return PackRGBA(uint8_t(100 + x % 50), uint8_t(60 + row % 40), 30, 255);
}

// World x or y of the centre of pixel column x or row y (rows counted from the bottom).
float PixelX(int x) {
    return (x + 0.5f) / kPpu - kWidth / 2.0f / kPpu;
}
float PixelY(int y) {
    return (y + 0.5f) / kPpu - float(kHeight) / kPpu;
}

class DestructibleSpriteTest : public PhysicsTest {
protected:
    DestructibleSpriteTest() {
        std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
        for (int row = 0; row < kHeight; ++row)
            for (int x = 0; x < kWidth; ++x) pixels[size_t(row) * kWidth + x] = EarthPixel(x, row);
        earth = std::make_unique<Texture>(kWidth, kHeight, pixels);
        // Pivot at the top centre: the surface lies on the object's y.
        source =
            std::make_unique<Sprite>("Test/Earth", earth.get(), PixelRect{0, 0, kWidth, kHeight},
                                     Vec2{0.5f, 1}, SpriteBorder{}, 100.0f);
    }

    // A static ground body with the destructible sprite on a child, as the game's ground is.
    DestructibleSprite* MakeGround(int chunkSize = kChunk, int layer = 0, Vec2 at = {}) {
        groundRoot = GameObject::Create("Ground");
        groundRoot->AddComponent<Rigidbody2D>()->SetBodyType(BodyType::Static);
        GameObject* g = GameObject::Create("mainSprite", groundRoot);
        g->SetLayer(layer);
        g->SetPosition({at.x, at.y, 0});
        g->SetActive(false);
        g->AddComponent<SpriteRenderer>()->SetSprite(source.get());
        auto* d = g->AddComponent<DestructibleSprite>();
        TemplateContext ctx(g);
        d->Read({{"pixelsPerUnit", kPpu}, {"chunkSize", chunkSize}}, ctx);
        g->SetActive(true);
        return d;
    }

    static uint32_t PixelAt(const DestructibleSprite& d, int x, int y) {
        return d.sprite()->texture()->Pixel(x, kHeight - 1 - y);
    }

    static float SurfaceBelow(Vec2 from) {
        RaycastHit2D hit = Physics2D::Raycast(from, {0, -1}, 100);
        return hit ? hit.point.y : -INFINITY;
    }

    std::unique_ptr<Texture> earth;
    std::unique_ptr<Sprite> source;
    GameObject* groundRoot = nullptr;
    StampBrush circle;
};

TEST_F(DestructibleSpriteTest, StampRemovesExactlyThePixelsUnderTheBrush) {
    // A square brush turned 45 degrees cuts a diamond; without a shape, an ellipse is cut.
    std::vector<uint32_t> opaque(16, PackRGBA(255, 255, 255, 255));
    Texture squareTexture(4, 4, opaque);
    Sprite square("Test/Square", &squareTexture, PixelRect{0, 0, 4, 4});
    struct Case {
        const char* name;
        const Sprite* shape;
        Vec2 center, size;
        float angle;
        std::function<bool(Vec2)> inside;  // relative to the centre
    };
    const std::vector<Case> cases = {
        {"ellipse",
         nullptr,
         {3, -6},
         {8, 5},
         0,
         [](Vec2 d) { return d.x * d.x / 16 + d.y * d.y / 6.25f <= 1; }},
        {"turned square",
         &square,
         {-5, -10},
         {6, 6},
         45,
         [](Vec2 d) { return std::fabs(d.x) + std::fabs(d.y) < 3 * std::sqrt(2.0f); }},
    };
    for (const Case& c : cases) {
        DestructibleSprite* d = MakeGround();
        StampBrush brush;
        brush.shape = c.shape;
        EXPECT_TRUE(d->StampHere(c.center, c.size, c.angle, brush)) << c.name;
        int cut = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                Vec2 p{PixelX(x), PixelY(y)};
                bool expectCut = c.inside(p - c.center);
                // Pixel centres right on the diamond's edge may go either way.
                if (c.shape && std::fabs(std::fabs(p.x - c.center.x) + std::fabs(p.y - c.center.y) -
                                         3 * std::sqrt(2.0f)) < 1e-3f)
                    continue;
                ASSERT_EQ(d->IsSolidAt(p), !expectCut) << c.name << " at " << x << ", " << y;
                ASSERT_EQ(PixelAt(*d, x, y), expectCut ? 0u : EarthPixel(x, kHeight - 1 - y))
                    << c.name << " at " << x << ", " << y;
                cut += expectCut;
            }
        EXPECT_GT(cut, 100) << c.name;
        GameObject::Destroy(groundRoot);
        Steps(1);
    }
}

TEST_F(DestructibleSpriteTest, CollidersFollowTheHole) {
    DestructibleSprite* d = MakeGround();
    Steps(1);
    ASSERT_NEAR(SurfaceBelow({0, 5}), 0, 0.01f);

    // A crater 8 across, centred on the surface.
    d->StampHere({0, 0}, {8, 8}, 0, circle);
    EXPECT_EQ(Physics2D::OverlapCircle({0, -1.5f}, 0.3f), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({2, -2}, 0.3f), nullptr);
    Collider2D* rim = Physics2D::OverlapCircle({0, -4}, 0.3f);
    ASSERT_NE(rim, nullptr);
    EXPECT_EQ(rim->gameObject(), d->gameObject());
    EXPECT_NE(Physics2D::OverlapCircle({4, 0}, 0.3f), nullptr);
    EXPECT_NEAR(SurfaceBelow({0, 5}), -4, 0.3f);
    EXPECT_NEAR(SurfaceBelow({3, 5}), -std::sqrt(16.0f - 9), 0.3f);
    EXPECT_NEAR(SurfaceBelow({6, 5}), 0, 0.01f);
}

TEST_F(DestructibleSpriteTest, ABoxRestingAboveTheHoleFallsIn) {
    DestructibleSprite* d = MakeGround();
    GameObject* box = Box("box", {0.5f, 1}, {2, 2}, BodyType::Dynamic);
    Seconds(3);
    ASSERT_TRUE(Body(box)->IsSleeping());
    float rested = box->position().y;
    ASSERT_NEAR(rested, 1, 0.05f);

    d->StampHere({0, -1}, {10, 10}, 0, circle);
    Seconds(3);
    // The hole's bottom is 6 down; the box lands in it with its centre about a unit above.
    EXPECT_LT(box->position().y, -4);
    EXPECT_GT(box->position().y, -6);
}

TEST_F(DestructibleSpriteTest, RebuildRestoresPixelsAndCollidersOnTheSameBody) {
    DestructibleSprite* d = MakeGround();
    b2Body* body = groundRoot->GetComponent<Rigidbody2D>()->body();
    // A block welded to the ground body, as the map loader welds the bottom row.
    GameObject* block = Box("block", {10, 1}, {2, 2}, BodyType::Dynamic);
    auto* weld = block->AddComponent<FixedJoint2D>();
    weld->SetConnectedBody(groundRoot->GetComponent<Rigidbody2D>());
    Steps(2);
    ASSERT_TRUE(weld->isConnected());
    b2Joint* joint = weld->joint();

    d->StampHere({-6, 0}, {8, 8}, 0, circle);
    d->StampHere({10, -3}, {6, 6}, 0, circle);
    Steps(5);
    ASSERT_NEAR(SurfaceBelow({-6, 5}), -4, 0.3f);

    int before = d->chunkRebuilds();
    d->Rebuild();
    Steps(5);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            ASSERT_EQ(PixelAt(*d, x, y), EarthPixel(x, kHeight - 1 - y)) << x << ", " << y;
    EXPECT_TRUE(d->IsSolidAt({-6, -1}));
    EXPECT_NEAR(SurfaceBelow({-6, 5}), 0, 0.01f);
    EXPECT_NE(Physics2D::OverlapCircle({-6, 0}, 0.3f), nullptr);
    EXPECT_EQ(groundRoot->GetComponent<Rigidbody2D>()->body(), body);
    for (ChainCollider2D* c : d->colliders()) EXPECT_EQ(c->body(), body);
    // The weld held through it all and the block never moved.
    EXPECT_TRUE(weld->isConnected());
    EXPECT_EQ(weld->joint(), joint);
    EXPECT_NEAR(block->position().x, 10, 0.01f);
    // Only the chunks the two holes had touched were traced again.
    EXPECT_EQ(d->chunkRebuilds() - before, 4);
}

TEST_F(DestructibleSpriteTest, AStampRetracesOnlyTheChunksItCut) {
    // Chunk columns span pixel centres 0-32, 32-64, 64-96...; rows likewise from the bottom.
    float seamX = PixelX(64), seamY = PixelY(32);
    struct Case {
        const char* name;
        Vec2 center;
        float size;
        int retraced;
    };
    const std::vector<Case> cases = {
        {"inside one chunk", {PixelX(80), PixelY(48)}, 2, 1},
        {"across a seam", {seamX, PixelY(48)}, 2, 2},
        {"on a corner of four", {seamX, seamY}, 2, 4},
    };
    for (const Case& c : cases) {
        DestructibleSprite* d = MakeGround();
        EXPECT_EQ(d->chunkRebuilds(), d->chunkCount())
            << "every chunk is traced once to begin with";
        int before = d->chunkRebuilds();
        d->StampHere(c.center, {c.size, c.size}, 0, circle);
        EXPECT_EQ(d->chunkRebuilds() - before, c.retraced) << c.name;
        // The same stamp again finds nothing left to cut.
        before = d->chunkRebuilds();
        d->StampHere(c.center, {c.size, c.size}, 0, circle);
        EXPECT_EQ(d->chunkRebuilds(), before) << c.name;
        GameObject::Destroy(groundRoot);
        Steps(1);
    }
}

TEST_F(DestructibleSpriteTest, StampReachesOnlySpritesOnTheMask) {
    Layers::SetName(8, "ground");
    Layers::SetName(9, "other");
    DestructibleSprite* ground = MakeGround(kChunk, 8);
    DestructibleSprite* other = MakeGround(kChunk, 9, {0, -30});
    StampBrush brush;
    EXPECT_EQ(DestructibleSprite::Stamp({0, 0}, {6, 6}, 0, brush, Layers::GetMask({"ground"})), 1);
    EXPECT_FALSE(ground->IsSolidAt({0, -1}));
    EXPECT_TRUE(other->IsSolidAt({0, -31}));
    // Far from both, or nonsense: nothing changes.
    EXPECT_EQ(DestructibleSprite::Stamp({500, 0}, {6, 6}, 0, brush, Layers::kAllLayers), 0);
    EXPECT_EQ(DestructibleSprite::Stamp({0, -31}, {NAN, 6}, 0, brush, Layers::kAllLayers), 0);
    EXPECT_TRUE(other->IsSolidAt({0, -31}));
    // An inactive sprite is left alone.
    other->gameObject()->SetActive(false);
    EXPECT_EQ(DestructibleSprite::Stamp({0, -31}, {6, 6}, 0, brush, Layers::kAllLayers), 0);
}

TEST_F(DestructibleSpriteTest, TheRimAroundACutIsTintedOnceAndStaysSolid) {
    DestructibleSprite* d = MakeGround();
    StampBrush brush;
    brush.rimColor = {0, 0, 0, 0.5f};
    brush.rimWidth = 1;
    d->StampHere({0, -10}, {8, 8}, 0, brush);
    // Pixel (97, 55) lies 0.38 outside the cut: in the inner band, half-way to black.
    int x = 97, y = 55;
    ASSERT_NEAR(Vec2::Distance({PixelX(x), PixelY(y)}, {0, -10}), 4.38f, 0.01f);
    uint32_t tinted = PixelAt(*d, x, y), original = EarthPixel(x, kHeight - 1 - y);
    EXPECT_TRUE(d->IsSolidAt({PixelX(x), PixelY(y)}));
    EXPECT_EQ(AlphaOf(tinted), 255);
    EXPECT_NEAR(int(tinted & 0xff), int((original & 0xff) / 2), 1);
    // Well outside the rim: untouched.
    EXPECT_EQ(PixelAt(*d, x + 12, y), EarthPixel(x + 12, kHeight - 1 - y));
    // An overlapping stamp whose rim covers it again does not darken it further.
    d->StampHere({-0.5f, -10}, {8, 8}, 0, brush);
    EXPECT_EQ(PixelAt(*d, x, y), tinted);
}

TEST_F(DestructibleSpriteTest, ABoxSlidesAcrossChunkSeamsAsOverOneOutline) {
    // The same slide over chunks of 8 pixels (a seam every 2 units) and over one chunk.
    auto slide = [&](int chunkSize) {
        MakeGround(chunkSize);
        GameObject* box = Box("slider", {-15, 0.5f}, {1, 1}, BodyType::Dynamic);
        box->GetComponent<BoxCollider2D>()->SetFriction(0.1f);
        Steps(1);
        Body(box)->SetVelocity({12, 0});
        Seconds(2);
        Vec2 end = box->position().xy();
        float angle = box->eulerAngles().z;
        GameObject::Destroy(box);
        GameObject::Destroy(groundRoot);
        Steps(1);
        return std::pair{end, angle};
    };
    auto [seamed, seamedAngle] = slide(8);
    auto [whole, wholeAngle] = slide(1000);
    EXPECT_GT(whole.x, 0);
    EXPECT_NEAR(seamed.x, whole.x, 0.01f);
    EXPECT_NEAR(seamed.y, whole.y, 0.005f);
    EXPECT_NEAR(DeltaAngle(seamedAngle, wholeAngle), 0, 0.5f);
}

TEST_F(DestructibleSpriteTest, BadFieldsAreLoggedAndKeepTheirDefaults) {
    LogCapture log;
    GameObject* g = GameObject::Create("g");
    g->SetActive(false);
    g->AddComponent<SpriteRenderer>()->SetSprite(source.get());
    auto* d = g->AddComponent<DestructibleSprite>();
    TemplateContext ctx(g);
    d->Read({{"pixelsPerUnit", -4}, {"chunkSize", 0}, {"tolerance", "x"}}, ctx);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 3);
    g->SetActive(true);
    ASSERT_TRUE(d->ready());
    EXPECT_EQ(d->sprite()->pixelsPerUnit(), 100);  // the sprite's own
    EXPECT_EQ(d->chunkCount(), 3 * 2);             // chunks of 64

    // Without a sprite to copy it says so and stays inert.
    GameObject* bare = GameObject::Create("bare");
    auto* none = bare->AddComponent<DestructibleSprite>();
    EXPECT_FALSE(none->ready());
    EXPECT_FALSE(none->StampHere({0, 0}, {4, 4}, 0, {}));
    none->Rebuild();
}

}  // namespace
