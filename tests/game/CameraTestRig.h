/*
 * Sets up a bare engine holding just a camera, its holder and the two managers, so that tests can
 * drive CameraManager and CameraMove without a whole scene. A derived test calls Build first;
 * LoadMap can then set the borders, and Frame moves time on. The object pointers are null until
 * Build has run, so LoadMap, ViewMin, ViewMax and cameraObject all depend on it.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/ui/CameraManager.h"
#include "game/ui/CameraMove.h"
#include "tests/FrameStep.h"

// The play scene's camera as the scene lays it out: a holder carrying both managers, and the
// main camera at local zero inside it.
struct CameraSetup {
    int screenWidth = 1820;
    int screenHeight = 1080;
    engine::Vec3 holder{0, 10, -10};
    float size = 30;
};

inline constexpr int kBuilding2 = 6;

class CameraRig {
protected:
    void Build(const CameraSetup& setup = {}) {
        // The layer names and the CameraManager statics do not belong to any one rig, so they are
        // set again before the components exist; otherwise values from an earlier test could reach
        // this one.
        engine::Layers::Reset();
        engine::Layers::SetName(kBuilding2, "building2");
        CameraManager::mechanicLayer = engine::Layers::kAllLayers;
        CameraManager::cameraHalfWidth = CameraManager::cameraHalfHeight = 0;
        CameraManager::isCloseAllTag = nullptr;
        input().SetScreenSize(setup.screenWidth, setup.screenHeight);

        holder = engine::GameObject::Create("CameraHolder");
        holder->SetPosition(setup.holder);
        engine::GameObject* cam = engine::GameObject::Create("Main Camera", holder);
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(setup.size);
        manager = holder->AddComponent<CameraManager>();
        move = holder->AddComponent<CameraMove>();
        Frame();
    }

    // What the game shell does one frame after building a map.
    void LoadMap(float leftBorderX, float rightBorderX) {
        manager->SaveOriginalCameraPos();
        manager->ResetCamera();
        move->SetLimitCamera({leftBorderX, -27.48f}, {rightBorderX, -27.48f});
        move->blockCameraMove = false;
        move->SetCameraToLeftEdge();
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) engine.Frame(kFrame);
    }
    engine::Input& input() { return engine.input(); }
    engine::GameObject* cameraObject() const { return camera->gameObject(); }

    // The world rectangle the camera shows.
    engine::Vec2 ViewMin() const { return camera->ScreenToWorldPoint({0, 0, 0}).xy(); }
    // The far corner is taken from the rect's width and height alone, which pairs with ViewMin's
    // pixel (0, 0) when the rect starts at the origin.
    engine::Vec2 ViewMax() const {
        engine::ScreenRect r = camera->pixelRect();
        return camera->ScreenToWorldPoint({r.width, r.height, 0}).xy();
    }

    engine::Engine engine;
    // Borrowed pointers, filled in by Build; the rig never deletes what they point to.
    engine::GameObject* holder = nullptr;
    engine::Camera* camera = nullptr;
    CameraManager* manager = nullptr;
    CameraMove* move = nullptr;
};
