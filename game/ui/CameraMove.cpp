#include "game/ui/CameraMove.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/WorldLimits.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/ui/CameraManager.h"

using engine::Vec2;
using engine::Vec3;

ENGINE_REGISTER_COMPONENT(CameraMove, "CameraMove")

namespace {

// A finger must move more than this in a frame (squared pixels) to pan, so a resting finger's
// jitter does not creep the view.
constexpr float kMinPanStepSquared = 5;
// The speed factor climbs from its slowest to its fastest in a third of a second.
constexpr float kDragSpeedRampPerSecond = 3;
// With the speed factor and the zoom, sets how far the holder moves per pixel the finger
// travels; at the top speed and 60 frames a second the view about keeps pace with the finger.
constexpr float kPanScale = 0.6f;

// The lower limit wins whenever the range is empty (the view is larger than the limits), so
// the view rests against the left border and the bottom limit instead of flipping from one
// side to the other on every call.
float ClampLowerFirst(float v, float lo, float hi) {
    if (v < lo || lo > hi) return lo;
    return v > hi ? hi : v;
}

}  // namespace

void CameraMove::InitOnStartFuction() {
    if (engine::Camera* camera = CameraManager::mainCam()) cameraSize = camera->orthographicSize();
}

void CameraMove::SetLimitCamera(Vec2 left, Vec2 right) {
    leftBorderPos = left;
    rightBorderPos = right;
    hasLimits = true;
    if (CameraManager* manager = CameraManager::instance()) {
        originalTopYPos = manager->GetOriginalTopPos().y;
        originalBottomYPos = manager->GetOriginalBottomPos().y;
    }
    // A map load has just reset the zoom; pan speed follows the size the view really has.
    if (engine::Camera* camera = CameraManager::mainCam()) cameraSize = camera->orthographicSize();
}

void CameraMove::SetCameraToLeftEdge() {
    Vec3 p = gameObject()->position();
    p.x = leftBorderPos.x + CameraManager::cameraHalfWidth;
    gameObject()->SetPosition(p);
    ClampCameraPosition();
}

void CameraMove::ClampCameraPosition() {
    // Until a map has set the borders there is nothing to keep the view within.
    if (!hasLimits) return;
    float halfW = CameraManager::cameraHalfWidth;
    float halfH = CameraManager::cameraHalfHeight;
    Vec3 p = gameObject()->position();
    p.x = ClampLowerFirst(p.x, leftBorderPos.x + halfW, rightBorderPos.x - halfW);
    p.y = ClampLowerFirst(p.y, originalBottomYPos + halfH, originalTopYPos - halfH);
    gameObject()->SetPosition(p);
}

void CameraMove::RefreshLimits() {
    if (!hasLimits) return;
    SetLimitCamera(leftBorderPos, rightBorderPos);
    ClampCameraPosition();
}

void CameraMove::Update() {
    if (!CameraManager::mainCam()) return;
    const engine::Input& input = engine::Engine::Get().input();
    int touchCount = input.TouchCount();
    Vec2 pointer = input.PointerPosition();

    // Two fingers zoom even while panning is blocked; the wheel and +/- stand in on a desktop.
    float spread = input.PinchDelta();
    if (touchCount == 2 || spread != 0) Zoom(spread, ZoomPivot(input));

    if (touchCount != 1 || blockCameraMove) {
        dragSpeed = minMaxDragSpeed.x;
    } else if (input.PointerPressed()) {
        BeginPress(pointer);
    } else if (input.PointerHeld()) {
        HoldPress(pointer);
    }
    lastMousePos = pointer;
}

Vec2 CameraMove::ZoomPivot(const engine::Input& input) const {
    if (input.TouchCount() == 2)
        return (input.GetTouch(0).position + input.GetTouch(1).position) * 0.5f;
    if (input.WheelDelta() != 0) return input.PointerPosition();
    engine::ScreenRect r = CameraManager::mainCam()->pixelRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

void CameraMove::Zoom(float fingersSpread, Vec2 pivot) {
    engine::Camera* camera = CameraManager::mainCam();
    if (!engine::WorldLimits::Bounded(fingersSpread) || !engine::WorldLimits::InReach(pivot))
        return engine::WorldLimits::Refuse("a zoom", gameObject()->name());
    float size = camera->orthographicSize() - fingersSpread * PINCH_ZOOM_SPEED;
    size = engine::Clamp(size, MIN_CAMERA_SIZE, MAX_CAMERA_SIZE);
    Vec3 before = camera->ScreenToWorldPoint({pivot, 0});
    CameraManager::SetCameraOthographicSize(size);
    cameraSize = size;
    Vec3 after = camera->ScreenToWorldPoint({pivot, 0});
    MoveBy((before - after).xy());
}

void CameraMove::MoveBy(Vec2 step) {
    Vec3 p = gameObject()->position() + Vec3{step, 0};
    // A wild finger or pivot must not leave the view somewhere no clamp brings it back from.
    if (!engine::WorldLimits::InReach(p.xy()))
        return engine::WorldLimits::Refuse("a camera move", gameObject()->name());
    gameObject()->SetPosition(p);
    ClampCameraPosition();
}

void CameraMove::BeginPress(Vec2 pointer) {
    mouseClickDownPos = pointer;
    clickDownTime = engine::Time::time;
    canDragCamera = false;
    cantDragCameraOnThisTouch = false;
}

void CameraMove::HoldPress(Vec2 pointer) {
    if (canDragCamera || !holdToDragCamera) {
        Vec2 delta = lastMousePos - pointer;
        if (delta.LengthSquared() <= kMinPanStepSquared) return;
        float dt = engine::Time::deltaTime;
        float slowest = minMaxDragSpeed.x, fastest = minMaxDragSpeed.y;
        dragSpeed = engine::Clamp(dragSpeed + dt * (fastest - slowest) * kDragSpeedRampPerSecond,
                                  slowest, fastest);
        Vec2 step = delta * (dt * dragSpeed * (MAX_CAMERA_SIZE / cameraSize) * kPanScale);
        MoveBy(step);
    } else if (!cantDragCameraOnThisTouch &&
               engine::Time::time >= clickDownTime + TIME_TO_DRAG_CAMERA) {
        // Held still long enough: the press pans from now on; moved away: it never will.
        if (Vec2::Distance(pointer, mouseClickDownPos) <= THRESHOLD_TO_BEGIN_DRAG_CAMERA)
            canDragCamera = true;
        else
            cantDragCameraOnThisTouch = true;
    }
}
