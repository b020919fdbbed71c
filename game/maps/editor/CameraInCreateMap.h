#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/frame/BaseSingleton.h"

namespace engine {
class Camera;
}

// The editor's view: one finger drags it, keeping the point grabbed under the finger. It does
// not zoom, and holds still while a tool needs the drag.
class CameraInCreateMap : public BaseSingleton<CameraInCreateMap> {
public:
    const char* TypeName() const override { return "CameraInCreateMap"; }

    engine::Ref<engine::Camera> mainCamera;
    bool blockCamera = false;
    engine::Vec2 dragOrigin;

    void Update() override;

protected:
    void InitOnAwakeFuction() override;
};
