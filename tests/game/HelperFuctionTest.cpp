/*
 * Exercises the game's helper functions for finding named objects, placing points on lines,
 * turning directions into rotations and checking the active scene. The search tests build small
 * object trees under the fixture's engine and compare the pointer returned. The geometry tests
 * need no engine: they pass plain vectors and compare with points worked out by hand, including
 * lines for which no finite answer is expected. The last test switches scenes on an engine of its
 * own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/frame/HelperFuction.h"

using engine::GameObject;
using engine::Vec2;

namespace {

class FindFirstChildWithNameTest : public ::testing::Test {
protected:
    engine::Engine engine;
};

TEST_F(FindFirstChildWithNameTest, ShallowerObjectWinsOverAnEarlierDeeperOne) {
    GameObject* root = GameObject::Create("root");
    // Created before the shallow target, so a depth-first walk would come to the deeper one first
    // and fail here.
    GameObject* first = GameObject::Create("first", root);
    GameObject* deep = GameObject::Create("target", first);
    GameObject* shallow = GameObject::Create("target", root);
    ASSERT_NE(deep, shallow);
    EXPECT_EQ(HelperFuction::FindFirstChildWithName(root, "target"), shallow);
}

TEST_F(FindFirstChildWithNameTest, AtEqualDepthTheEarlierChildWins) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", root);
    GameObject* underA = GameObject::Create("target", a);
    GameObject::Create("target", b);
    EXPECT_EQ(HelperFuction::FindFirstChildWithName(root, "target"), underA);
}

TEST_F(FindFirstChildWithNameTest, StartsWithItselfAndSeesInactiveObjects) {
    GameObject* root = GameObject::Create("mainSprite");
    GameObject::Create("mainSprite", root);
    EXPECT_EQ(HelperFuction::FindFirstChildWithName(root, "mainSprite"), root);

    GameObject* holder = GameObject::Create("holder", root);
    holder->SetActive(false);
    GameObject* hidden = GameObject::Create("breakHolderPos", holder);
    EXPECT_EQ(HelperFuction::FindFirstChildWithName(root, "breakHolderPos"), hidden);
}

TEST_F(FindFirstChildWithNameTest, NothingWhenNoObjectHasTheName) {
    GameObject* root = GameObject::Create("root");
    // Differs from the wanted name only in the case of two letters, so the match has to be exact.
    GameObject::Create("Mainsprite", root);
    EXPECT_EQ(HelperFuction::FindFirstChildWithName(root, "mainSprite"), nullptr);
    EXPECT_EQ(HelperFuction::FindFirstChildWithName(nullptr, "mainSprite"), nullptr);
}

struct LineCase {
    Vec2 a, b;
    float given;  // y for the Y form, x for the X form
    Vec2 yForm, xForm;
};

class SpawnPosTest : public ::testing::TestWithParam<LineCase> {};

// One given value goes to both forms: for the line through (3, 4) and (1, 8), 0 as y yields (5, 0)
// and 0 as x yields (0, 10). The coordinate passed in must come back almost exactly, the derived
// one within 1e-4.
TEST_P(SpawnPosTest, PointOnTheLineThroughAAndB) {
    const LineCase& c = GetParam();
    Vec2 y = HelperFuction::GetSpawnPosBaseYPos(c.a, c.b, c.given);
    Vec2 x = HelperFuction::GetSpawnPosBaseXPos(c.a, c.b, c.given);
    EXPECT_NEAR(y.x, c.yForm.x, 1e-4f);
    EXPECT_FLOAT_EQ(y.y, c.yForm.y);
    EXPECT_FLOAT_EQ(x.x, c.xForm.x);
    EXPECT_NEAR(x.y, c.xForm.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SpawnPosTest,
    ::testing::Values(
        // y = x
        LineCase{{0, 0}, {1, 1}, 5, {5, 5}, {5, 5}},
        // y = -2x + 10, A right of B
        LineCase{{3, 4}, {1, 8}, 0, {5, 0}, {0, 10}},
        // a dive from the upper left, met at the top edge y = 30 and the left edge x = -40
        LineCase{{-10, 20}, {10, -20}, 30, {-15, 30}, {30, -60}},
        LineCase{{-10, 20}, {10, -20}, -40, {20, -40}, {-40, 80}}));

// The line x = 3 does pass through (3, 30), yet the Y form is expected to give a non-finite point
// there too, so a caller with a vertical line must test the result.
TEST(SpawnPosDegenerateTest, VerticalLinesGiveNoFinitePoint) {
    for (Vec2 a : {Vec2{3, 0}, Vec2{0, 0}}) {
        Vec2 b{a.x, 10};
        EXPECT_FALSE(engine::IsFinite(HelperFuction::GetSpawnPosBaseYPos(a, b, 30))) << a.x;
        EXPECT_FALSE(engine::IsFinite(HelperFuction::GetSpawnPosBaseXPos(a, b, 30))) << a.x;
    }
}

TEST(SpawnPosDegenerateTest, HorizontalLineHasNoPointAtAnotherHeight) {
    Vec2 a{0, 5}, b{10, 5};
    EXPECT_FALSE(std::isfinite(HelperFuction::GetSpawnPosBaseYPos(a, b, 30).x));
    EXPECT_EQ(HelperFuction::GetSpawnPosBaseXPos(a, b, 30), (Vec2{30, 5}));
}

TEST(DirectionRotationTest, BothFormsTurnTheXAxisOntoTheDirection) {
    for (engine::Vec3 d :
         {engine::Vec3{1, 0}, engine::Vec3{0, 2}, engine::Vec3{-1, -1}, engine::Vec3{-3, 0.5f}}) {
        for (engine::Quat q : {HelperFuction::GetQuaternionFromDirection(d),
                               HelperFuction::DirectionToQuaternion(d)}) {
            // Turning the x axis shows where the quaternion points. The length of d must not
            // matter: {0, 2} has to give (0, 1).
            engine::Vec3 turned = q * engine::Vec3{1, 0, 0};
            engine::Vec3 unit = d.Normalized();
            EXPECT_NEAR(turned.x, unit.x, 1e-5f);
            EXPECT_NEAR(turned.y, unit.y, 1e-5f);
            EXPECT_NEAR(turned.z, 0, 1e-5f);
        }
    }
}

TEST(CheckIsPlaySceneTest, TrueUnlessTheNamedSceneIsActive) {
    engine::Engine engine;
    // The loader accepts every name, so the two loads change the active scene without any scene
    // data.
    engine.SetSceneLoader([](const std::string&) { return true; });
    ASSERT_TRUE(engine.LoadSceneNow("CreateMap"));
    EXPECT_FALSE(HelperFuction::CheckIsPlayScene("CreateMap"));
    ASSERT_TRUE(engine.LoadSceneNow("BorvaleScene"));
    EXPECT_TRUE(HelperFuction::CheckIsPlayScene("CreateMap"));
}

}  // namespace
