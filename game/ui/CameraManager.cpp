/*
 * Records the camera's start placement and derives the view edges that the skills and the movement
 * clamp rely on. The holder carries the view's position, while shakes turn the camera object
 * inside it, so straightening the camera does not move the view. Each frame first adapts to a
 * changed screen size and then checks for a tap on a block. The two shake flags decide which shake
 * may start, and are cleared when a punch completes or the camera is reset.
 */
#include "game/ui/CameraManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLimits.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/frame/HelperFuction.h"
#include "game/frame/TagAndLayerHolder.h"
#include "game/ui/CameraMove.h"
#include "game/world/IClickableBlock.h"

using engine::Vec2;
using engine::Vec3;

ENGINE_REGISTER_COMPONENT(CameraManager, "CameraManager")

namespace {

// How far from the tap a clickable block may be.
constexpr float kClickRadius = 0.5f;

engine::Input& input() {
    return engine::Engine::Get().input();
}

}  // namespace

void CameraManager::InitOnAwakeFuction() {
    // A mask set to something other than all layers is kept.
    if (mechanicLayer == engine::Layers::kAllLayers)
        mechanicLayer = engine::Layers::GetMask({TagAndLayerHolder::building2LayerMask});
    SaveOriginalCameraPos();
}

void CameraManager::SaveOriginalCameraPos() {
    if (saveOriginalCamera) return;
    saveOriginalCamera = true;

    engine::GameObject* holder = gameObject();
    cameraHolderStartPos = holder->position();
    cameraHolderStartRot = holder->rotation();
    // The holder's own camera even before it is enabled, as a scene wakes parents first.
    engine::Camera* camera = holder->GetComponentInChildren<engine::Camera>(true);
    if (!camera) camera = engine::Camera::main();
    if (!camera) {
        engine::Log::Error("CameraManager: no camera under " + holder->name());
        return;
    }
    mainCam_ = camera;
    cameraT_ = camera->gameObject();
    originalCameraSize = camera->orthographicSize();
    originalCameraPos = cameraT_->localPosition();
    // Remembered so that FollowScreenSize reacts only to a later change.
    screenWidth_ = input().screenWidth();
    screenHeight_ = input().screenHeight();
    RecordStartEdges();
}

void CameraManager::RecordStartEdges() {
    engine::Camera* camera = mainCam();
    if (!camera) return;
    // Built from the recorded placement, not the live one, so a new call after a resize gives the
    // start view's edges even if the view has moved.
    Vec3 start = cameraHolderStartPos + cameraHolderStartRot * originalCameraPos;
    // With size 10 and a local camera height of 0, a start at y -3 gives top 7 and bottom min(-7,
    // -13) = -13; a start at y 3 gives top 13 and bottom min(-13, -7) = -13.
    Vec2 top{start.x, start.y + originalCameraSize};
    originalCameraTopPos = top;
    // The top mirrored about y = 0, but never above the start view's own bottom edge: a holder
    // that starts below 0 (to show the ground above the skill tabs) must be able to stay where
    // it started.
    originalCameraBottomPos = {
        top.x, std::min(originalCameraPos.y - top.y, top.y - 2 * originalCameraSize)};
    // The half width depends on the screen's aspect, which is why a resize has to record the edges
    // again.
    originalCameraLeftPos = {start.x - originalCameraSize * camera->aspect(), start.y};
}

void CameraManager::FollowScreenSize() {
    const engine::Input& screen = input();
    if (screen.screenWidth() == screenWidth_ && screen.screenHeight() == screenHeight_) return;
    screenWidth_ = screen.screenWidth();
    screenHeight_ = screen.screenHeight();
    engine::Camera* camera = mainCam();
    if (!camera || !saveOriginalCamera) return;
    // Sets the same size again on purpose: the setter recomputes the half width from the new
    // aspect.
    SetCameraOthographicSize(camera->orthographicSize());
    RecordStartEdges();
    // Has to come last, as the refresh copies the top and bottom edges from this manager and
    // clamps with the half sizes set just above.
    if (CameraMove* move = CameraMove::instance()) move->RefreshLimits();
}

void CameraManager::ResetCamera() {
    isCameraShaking = false;
    isCameraShakingHard = false;
    if (engine::GameObject* cam = cameraT()) {
        // The tweens are killed before the rotation is set, or a running punch could turn the
        // camera again.
        engine::Tweens::KillAll(cam);
        cam->SetLocalRotation(engine::Quat::Identity());
        cam->SetLocalPosition({});
        // Through the setter so the half sizes the clamp uses match the restored size.
        SetCameraOthographicSize(originalCameraSize);
    }
    // The holder goes back even when there is no camera to straighten.
    gameObject()->SetPositionAndRotation(cameraHolderStartPos, cameraHolderStartRot);
}

void CameraManager::SetCameraOthographicSize(float _size) {
    engine::Camera* camera = mainCam();
    if (!camera) return;
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes. A
    // refused size leaves the camera and both half sizes as they were.
    if (!(_size > 0) || !engine::WorldLimits::InReach(_size))
        return engine::WorldLimits::Refuse("a camera size", camera->gameObject()->name());
    camera->SetOrthographicSize(_size);
    cameraHalfHeight = _size;
    cameraHalfWidth = _size * camera->aspect();
}

Vec2 CameraManager::GetCameraLeftEdgePos() const {
    engine::Camera* camera = mainCam();
    if (!camera) return {};
    // Goes through the live camera, so the result follows the current zoom, unlike the getters for
    // the original size.
    return camera->ScreenToWorldPoint({0, input().screenHeight() / 2.0f, 0}).xy();
}

Vec2 CameraManager::GetCameraTopEdgePos() const {
    engine::Camera* camera = mainCam();
    if (!camera) return {};
    float w = static_cast<float>(input().screenWidth());
    float h = static_cast<float>(input().screenHeight());
    return camera->ScreenToWorldPoint({w / 2, h, 0}).xy();
}

Vec2 CameraManager::GetLeftPosButOriginalSize() const {
    Vec2 at = cameraT() ? cameraT()->position().xy() : Vec2{};
    // For a start at x 0 with size 10 and aspect 2 the recorded left edge is -20, so a camera now
    // at x 5 gives -15 here and 25 on the right.
    return {at.x + originalCameraLeftPos.x, at.y};
}

Vec2 CameraManager::GetRightPosButOriginalSize() const {
    Vec2 at = cameraT() ? cameraT()->position().xy() : Vec2{};
    return {at.x - originalCameraLeftPos.x, at.y};
}

// With size 10 and a start at y -3 the recorded top is 7, so the offset becomes max(7, 10) = 10
// and a camera at y 2 gives 12.
Vec2 CameraManager::GetTopPosButOriginalSize() const {
    Vec2 at = cameraT() ? cameraT()->position().xy() : Vec2{};
    // Never inside a start-size view, wherever the holder started.
    return {at.x, at.y + std::max(originalCameraTopPos.y, originalCameraSize)};
}

bool CameraManager::CheckPointIsOverCamera(Vec2 screenPoint) const {
    engine::Camera* camera = mainCam();
    if (!camera) return false;
    // The far edges are excluded: a view 1080 wide starting at 0 accepts x = 0 but not x = 1080.
    engine::ScreenRect r = camera->pixelRect();
    return screenPoint.x >= r.x && screenPoint.x < r.x + r.width && screenPoint.y >= r.y &&
           screenPoint.y < r.y + r.height;
}

// clang-format off
void CameraManager::ShakeByRpgGun()           { StartLightShake(2.0f, 0.19f, 12); }
void CameraManager::ShakeByTimeBomb()         { StartLightShake(3.0f, 0.19f, 12); }
void CameraManager::ShakeByBombingB29()       { StartLightShake(2.0f, 0.4f, 12); }
void CameraManager::ShakeByCruiseMissile()    { StartLightShake(1.6f, 0.7f, 15); }
void CameraManager::ShakeByArtilleryMissile() { StartLightShake(1.6f, 0.4f, 15); }
void CameraManager::ShakeByGBU_57Bomb()       { StartLightShake(2.0f, 0.6f, 15); }
// Takes the light path despite its name, so it is dropped while another shake runs and can be
// replaced by a heavy one.
void CameraManager::ShakeHard()               { StartLightShake(2.5f, 0.5f, 12); }
// clang-format on

void CameraManager::ShakeByAtomBomb() {
    // A second bomb one second into the three-second shake changes nothing; the first shake runs
    // to its end.
    if (isCameraShakingHard) return;
    if (isCameraShaking) StopShake();
    StartHeavyShake(4.0f, 3.0f, 45);
}

void CameraManager::ShakeByEarthquake(float time) {
    // Unlike the atom bomb, this also cuts off a heavy shake, so the newest earthquake sets the
    // remaining time.
    if (isCameraShaking || isCameraShakingHard) StopShake();
    StartHeavyShake(4.0f, time, 45);
}

namespace {

// A tilt about x and y that swings back and forth around the rest rotation and dies out there.
engine::Tween Punch(engine::GameObject* camera, float tilt, float duration, int vibrato) {
    return engine::Tweens::PunchRotation(camera, {tilt, tilt, 0}, duration, vibrato, 1)
        .SetEase(engine::Ease::InOutSine);
}

}  // namespace

void CameraManager::StartLightShake(float tilt, float duration, int vibrato) {
    engine::GameObject* cam = cameraT();
    if (!cam || isCameraShaking || isCameraShakingHard) return;
    isCameraShaking = true;
    // The punch may outlast the manager, so the callback holds a reference it can test instead of
    // a bare this.
    engine::Ref<CameraManager> self(this);
    Punch(cam, tilt, duration, vibrato).OnComplete([self] {
        if (self) self->isCameraShaking = false;
    });
}

// Does not check for a running shake. Callers stop it first, as two punches would otherwise turn
// the same camera at once.
void CameraManager::StartHeavyShake(float tilt, float duration, int vibrato) {
    engine::GameObject* cam = cameraT();
    if (!cam) return;
    isCameraShakingHard = true;
    engine::Ref<CameraManager> self(this);
    Punch(cam, tilt, duration, vibrato).OnComplete([self] {
        if (self) self->isCameraShakingHard = false;
    });
}

void CameraManager::StopShake() {
    if (engine::GameObject* cam = cameraT()) {
        // Ends every tween on the camera object, then straightens it, so the next punch starts
        // from the rest rotation and not from a half-finished swing.
        engine::Tweens::KillAll(cam);
        cam->SetLocalPosition({});
        cam->SetLocalRotation(engine::Quat::Identity());
    }
    // The heavy flag is left alone here; the callers go straight on to StartHeavyShake, which sets
    // it.
    isCameraShaking = false;
}

void CameraManager::Update() {
    FollowScreenSize();
    bool tabsClosed = !isCloseAllTag || isCloseAllTag();
    // Requiring exactly one touch keeps a two-finger zoom from switching a block.
    if (tabsClosed && input().PointerPressed() && input().TouchCount() == 1 &&
        !HelperFuction::isClickOverUI())
        ClickBlockUnderPointer();
}

void CameraManager::ClickBlockUnderPointer() {
    engine::Camera* camera = mainCam();
    if (!camera) return;
    Vec2 pointer = input().PointerPosition();
    Vec2 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0}).xy();
    for (engine::Collider2D* c :
         engine::Physics2D::OverlapCircleAll(world, kClickRadius, mechanicLayer)) {
        // Colliders without a clickable block are passed over, and the first block found takes the
        // tap, so overlapping blocks do not all switch at once.
        if (auto* block = c->gameObject()->GetComponent<IClickableBlock>()) {
            block->ClickOn();
            return;
        }
    }
}
