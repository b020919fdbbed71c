/*
 * Checks where particles start and which way they fly for sprite, cone, circle, edge and point
 * shapes. The systems come from the fixture's Make, which gives a world-space emitter that stays
 * silent until Emit is called, so a test knows how many particles to expect. Sprite tests carry
 * each particle back through the inverse of the emitting transform and compare it with the opaque
 * rectangle in local units. The other tests compare world positions and velocities with the
 * geometry directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// A 40 x 20 sprite whose opaque part is the 30 x 10 rectangle in its middle.
std::vector<uint32_t> FramedRectangle() {
    std::vector<uint32_t> px(40 * 20, 0);
    // The opaque area is inset by 5 pixels on each side, so it is symmetric about the centre and a
    // flip leaves the expected outline unchanged.
    for (int y = 5; y < 15; ++y)
        for (int x = 5; x < 35; ++x) px[y * 40 + x] = PackRGBA(255, 255, 255, 255);
    return px;
}

class ParticleShapeTest : public ::testing::Test {
protected:
    // Settings go in while the object is inactive, so activation already sees playOnAwake as false
    // and starts nothing. World space makes a particle's position and velocity readable without
    // the emitter's transform.
    ParticleSystem* Make(GameObject* parent) {
        GameObject* g = GameObject::Create("fx", parent);
        g->SetActive(false);
        auto* ps = g->AddComponent<ParticleSystem>();
        ps->main().playOnAwake = false;
        ps->main().simulationSpace = SimulationSpace::World;
        ps->main().startSpeed = 1;
        g->SetActive(true);
        return ps;
    }

    // Members are built in this order and destroyed in reverse: the engine exists before the tests
    // create objects, and the sprite goes before the texture it points to.
    Engine engine;
    Texture texture{40, 20, FramedRectangle()};
    Sprite sprite{"Test/Frame", &texture, {0, 0, 40, 20}};
};

// In the sprite's local units the opaque rectangle spans x in [-0.15, 0.15], y in [-0.05, 0.05].
void ExpectOnTheRectangleEdge(Vec3 local) {
    // The half extents follow from 30 x 10 pixels at 100 pixels per unit. The band is one pixel,
    // 0.01, plus a little for rounding, so a point may lie anywhere within the outermost opaque
    // pixels.
    constexpr float hx = 0.15f, hy = 0.05f, band = 0.0101f;
    // A failed ASSERT leaves only this helper, so the caller's loop goes on to the next particle.
    ASSERT_LE(std::fabs(local.x), hx + 1e-4f);
    ASSERT_LE(std::fabs(local.y), hy + 1e-4f);
    bool nearSide = std::fabs(local.x) >= hx - band, nearTop = std::fabs(local.y) >= hy - band;
    EXPECT_TRUE(nearSide || nearTop) << local.x << ", " << local.y;
}

TEST_F(ParticleShapeTest, SpriteRendererOutlineEmitsOnTheScaledFlippedEdge) {
    GameObject* block = GameObject::Create("block");
    block->SetPosition({3, -2, 0});
    block->SetLocalScale({2, 3, 1});
    block->SetEulerAngles({0, 0, 30});
    auto* mainSprite = block->AddComponent<SpriteRenderer>();
    mainSprite->SetSprite(&sprite);
    mainSprite->SetFlipX(true);

    ParticleSystem* flames = Make(nullptr);
    flames->shape().type = ParticleShapeType::Sprite;
    flames->shape().spriteRenderer = mainSprite;
    flames->Emit(400);
    ASSERT_EQ(flames->particleCount(), 400);

    // Undoes scale, rotation and flip together, so one local rectangle serves for the check
    // however the block is placed.
    Mat34 toLocal = mainSprite->SpriteToWorld().Inverse();
    int outward = 0;
    for (int i = 0; i < flames->particleCount(); ++i) {
        const auto& p = flames->particle(i);
        Vec3 local = toLocal.MultiplyPoint(p.position);
        ExpectOnTheRectangleEdge(local);
        // The rectangle is centred on the local origin, so a velocity pointing away from the edge
        // has a positive dot product with the position.
        if (Vec3::Dot(toLocal.MultiplyVector(p.velocity), local) > 0) ++outward;
    }
    EXPECT_EQ(outward, 400);
}

TEST_F(ParticleShapeTest, SpriteShapeFollowsTheEmittersOwnScaledTransform) {
    GameObject* holder = GameObject::Create("burnEffectPos");
    // The negative x scale mirrors the emitter, and the unequal factors would expose a scale
    // applied to the wrong axis.
    holder->SetLocalScale({-1.5f, 0.5f, 1});
    ParticleSystem* flames = Make(holder);
    flames->shape().type = ParticleShapeType::Sprite;
    flames->shape().sprite = &sprite;
    flames->Emit(200);
    Mat34 toLocal = flames->gameObject()->LocalToWorld().Inverse();
    for (int i = 0; i < flames->particleCount(); ++i)
        ExpectOnTheRectangleEdge(toLocal.MultiplyPoint(flames->particle(i).position));
}

TEST_F(ParticleShapeTest, ConeCircleAndEdgeStayInsideTheirShapes) {
    GameObject* holder = GameObject::Create("emitter");
    holder->SetEulerAngles({0, 0, 90});  // the cone's axis now points along -x
    ParticleSystem* ps = Make(holder);
    ps->shape().type = ParticleShapeType::Cone;
    ps->shape().radius = 0;
    ps->shape().angle = 20;
    ps->Emit(300);
    for (int i = 0; i < ps->particleCount(); ++i) {
        Vec3 v = ps->particle(i).velocity;
        // Rounding can push the ratio slightly past 1, where acos gives NaN, hence the clamp.
        float fromAxis = std::acos(Clamp(-v.x / v.Length(), -1, 1)) * kRad2Deg;
        ASSERT_LE(fromAxis, 20.01f);
    }

    // Clearing before each change of shape keeps the previous shape's particles out of the next
    // loop.
    ps->Clear();
    holder->SetEulerAngles({0, 0, 0});
    ps->shape().type = ParticleShapeType::Circle;
    ps->shape().radius = 2;
    ps->shape().radiusThickness = 0;  // the rim only
    ps->Emit(300);
    for (int i = 0; i < ps->particleCount(); ++i)
        ASSERT_NEAR(ps->particle(i).position.xy().Length(), 2, 1e-4);

    ps->Clear();
    ps->shape().type = ParticleShapeType::Edge;
    ps->shape().radius = 1.5f;
    ps->Emit(300);
    for (int i = 0; i < ps->particleCount(); ++i) {
        // The radius acts as half the length of the edge, which lies along x through the emitter.
        ASSERT_LE(std::fabs(ps->particle(i).position.x), 1.5f);
        ASSERT_NEAR(ps->particle(i).position.y, 0, 1e-6);
    }
}

TEST_F(ParticleShapeTest, AThreeDRotatedEmitterTurnsTheEmission) {
    GameObject* thruster = GameObject::Create("thruster");
    thruster->SetEulerAngles({50, 90, 0});
    ParticleSystem* ps = Make(thruster);
    ps->shape().type = ParticleShapeType::Cone;
    ps->shape().radius = 0;
    ps->shape().angle = 0;
    ps->Emit(1);
    // With no radius and no angle the cone has a single direction, the object's rotated y axis.
    // The start speed of 1 set in Make lets the velocity be compared with that unit vector.
    Vec3 expected = thruster->rotation() * Vec3{0, 1, 0};
    Vec3 v = ps->particle(0).velocity;
    EXPECT_NEAR(v.x, expected.x, 1e-4);
    EXPECT_NEAR(v.y, expected.y, 1e-4);
}

TEST_F(ParticleShapeTest, ScaledEffectsGrowInSizeAndSpeed) {
    GameObject* holder = GameObject::Create("explosion");
    holder->SetLocalScale({2, 2, 2});
    ParticleSystem* ps = Make(holder);
    ps->shape().type = ParticleShapeType::Point;
    ps->main().startSize = 0.5f;
    ps->main().startSpeed = 3;
    ps->Emit(1);
    // A scale of 2 doubles both values: size 0.5 becomes 1 and speed 3 becomes 6.
    EXPECT_FLOAT_EQ(ps->particle(0).size, 1);
    EXPECT_NEAR(ps->particle(0).velocity.Length(), 6, 1e-4);
}

}  // namespace
