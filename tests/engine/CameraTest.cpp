/*
 * Checks the camera's mapping between world and screen against values worked out by hand, over
 * several screen shapes, tilts and viewports, and checks which camera Camera::main() picks. The
 * orthographic size is half the view's height in world units, and the aspect ratio turns it into
 * half the width. Screen points carry the distance from the camera in z.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
protected:
    // The holder carries the position and the camera stays at its local origin, so tests can move
    // the view through the parent and tilt it through the camera itself.
    Camera* MakeCamera(Vec3 holderPosition, float size) {
        GameObject* holder = GameObject::Create("CameraHolder");
        holder->SetPosition(holderPosition);
        GameObject* cam = GameObject::Create("Main Camera", holder);
        cam->SetTag("MainCamera");
        cam->SetLocalPosition({0, 0, 0});
        Camera* c = cam->AddComponent<Camera>();
        c->SetOrthographicSize(size);
        return c;
    }

    Engine engine;
};

struct ScreenCase {
    int width, height;
    float size;
    Vec3 position;
};

const ScreenCase kScreens[] = {
    {1820, 1080, 30, {0, 0, -10}},
    {1080, 1920, 20, {12.5f, -3, -10}},
    {800, 800, 40, {-41.2f, 17, -10}},
    {2560, 1080, 5.5f, {3, 3, -20}},
};

TEST_F(CameraTest, WorldAndScreenRoundTripWithTheOriginBottomLeft) {
    Camera* cam = MakeCamera({0, 0, 0}, 1);
    for (const ScreenCase& s : kScreens) {
        SCOPED_TRACE(testing::Message() << s.width << "x" << s.height << " size " << s.size);
        engine.input().SetScreenSize(s.width, s.height);
        cam->gameObject()->parent()->SetPosition(s.position);
        cam->SetOrthographicSize(s.size);
        float aspect = float(s.width) / float(s.height);
        EXPECT_FLOAT_EQ(cam->aspect(), aspect);

        // For the 1080 x 1920 screen, 20 * 0.5625 gives 11.25, so the bottom left corner is at
        // (12.5 - 11.25, -3 - 20) = (1.25, -23).
        float halfW = s.size * aspect;
        Vec3 bottomLeft = cam->WorldToScreenPoint({s.position.x - halfW, s.position.y - s.size, 0});
        EXPECT_NEAR(bottomLeft.x, 0, 1e-2);
        EXPECT_NEAR(bottomLeft.y, 0, 1e-2);
        // The point lies on z = 0, so its distance from a camera at z = -10 is 10.
        EXPECT_NEAR(bottomLeft.z, -s.position.z, 1e-4);
        Vec3 topCentre = cam->WorldToScreenPoint({s.position.x, s.position.y + s.size, 0});
        EXPECT_NEAR(topCentre.x, s.width / 2.0f, 1e-2);
        EXPECT_NEAR(topCentre.y, float(s.height), 1e-2);

        // On the 800 x 800 screen (17, 931) is above the top edge, so points off the screen have
        // to survive the round trip too.
        for (Vec3 screen :
             {Vec3{0, s.height / 2.0f, 10}, Vec3{17, 931, 10}, Vec3{float(s.width), 0, 10}}) {
            Vec3 world = cam->ScreenToWorldPoint(screen);
            EXPECT_NEAR(world.z, s.position.z + 10, 1e-4);
            Vec3 back = cam->WorldToScreenPoint(world);
            EXPECT_NEAR(back.x, screen.x, 1e-2);
            EXPECT_NEAR(back.y, screen.y, 1e-2);
        }
        ScreenRect rect = cam->pixelRect();
        EXPECT_EQ(rect.width, float(s.width));
        EXPECT_EQ(rect.height, float(s.height));
    }
}

TEST_F(CameraTest, TiltMovesTheViewByDepthTimesSine) {
    Camera* cam = MakeCamera({5, 2, -10}, 30);
    EXPECT_FLOAT_EQ(cam->depth(), 10);
    EXPECT_NEAR(cam->TiltOffset().Length(), 0, 1e-6);
    // No screen size is set here, so this counts on a default of 1820 x 1080, whose centre is
    // (910, 540).
    Vec3 centreBefore = cam->ScreenToWorldPoint({910, 540, 10});

    // Tilting about x looks down, about y looks right.
    cam->gameObject()->SetLocalEulerAngles({3, 0, 0});
    EXPECT_NEAR(cam->TiltOffset().x, 0, 1e-5);
    EXPECT_NEAR(cam->TiltOffset().y, -10 * std::sin(3 * kDeg2Rad), 1e-4);
    cam->gameObject()->SetLocalEulerAngles({0, 4, 0});
    // About 0.698. A tangent would give 0.699, which the tolerance is tight enough to tell apart.
    EXPECT_NEAR(cam->TiltOffset().x, 10 * std::sin(4 * kDeg2Rad), 1e-4);
    EXPECT_NEAR(cam->TiltOffset().y, 0, 1e-5);

    // The whole view, drawing and picking alike, moves with it.
    Vec3 centreAfter = cam->ScreenToWorldPoint({910, 540, 10});
    EXPECT_NEAR(centreAfter.x - centreBefore.x, 10 * std::sin(4 * kDeg2Rad), 1e-3);
    EXPECT_NEAR(cam->BuildView().center.x, centreAfter.x, 1e-4);
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirst) {
    GameObject* a = GameObject::Create("a");
    Camera* first = a->AddComponent<Camera>();
    Camera* second = GameObject::Create("b")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), first);
    second->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), second);
    // A disabled camera is passed over even with the tag, and so is one on an inactive object,
    // which leaves main() null at the end.
    second->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    a->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, ViewportGivesTheCameraPartOfTheScreen) {
    Camera* cam = MakeCamera({0, 0, -10}, 10);
    // The right half of the screen: x starts at 0.5 * 1820 = 910 and the width is 910 as well.
    cam->SetViewport({0.5f, 0, 0.5f, 1});
    ScreenRect r = cam->pixelRect();
    EXPECT_EQ(r.x, 910);
    EXPECT_EQ(r.width, 910);
    EXPECT_FLOAT_EQ(cam->aspect(), 910.0f / 1080.0f);
    // The camera looks at the world origin, which therefore lands in the middle of its viewport,
    // at 1365, not in the middle of the screen.
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 0}).x, 910 + 455, 1e-2);
}

}  // namespace
