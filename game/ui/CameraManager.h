#pragma once

#include <functional>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/PerRun.h"
#include "game/frame/BaseSingleton.h"

namespace engine {
class Camera;
}

// Owns the play scene's camera, which sits at local zero inside the holder this manager is on:
// records where it started, puts it back after every map load, tells skills where the screen
// edges are in the world, switches a clickable block under a tap, and shakes the view.
class CameraManager : public BaseSingleton<CameraManager> {
public:
    const char* TypeName() const override { return "CameraManager"; }

    static engine::Camera* mainCam() { return mainCam_.get(); }
    // Layers a tap searches for clickable blocks; the all-layers mask is replaced by the
    // building2 layer when a manager is created.
    static inline engine::PerRun<int> mechanicLayer{engine::Layers::kAllLayers};
    // Half the view in world units, as of the last size change; 0 before the first.
    static inline float cameraHalfWidth = 0;
    static inline float cameraHalfHeight = 0;
    // Whether every skill tab is closed; the skill tabs install it. While unset they count as
    // closed.
    static inline std::function<bool()> isCloseAllTag;

    engine::GameObject* cameraT() const { return cameraT_.get(); }
    // A light shake is running / a heavy one is.
    bool isCameraShaking = false;
    bool isCameraShakingHard = false;

    // Records the start placement on the first call; later calls do nothing.
    void SaveOriginalCameraPos();
    // Stops any shake and puts the camera, its size and the holder back as recorded.
    void ResetCamera();
    static void SetCameraOthographicSize(float _size);

    engine::Vec2 GetCameraLeftEdgePos() const;
    engine::Vec2 GetCameraTopEdgePos() const;
    // The edges a view of the start size would have at the camera's current position.
    engine::Vec2 GetLeftPosButOriginalSize() const;
    engine::Vec2 GetRightPosButOriginalSize() const;
    engine::Vec2 GetTopPosButOriginalSize() const;
    engine::Vec2 GetOriginalCameraPos() const { return originalCameraPos.xy(); }
    engine::Vec2 GetOriginalTopPos() const { return originalCameraTopPos; }
    engine::Vec2 GetOriginalBottomPos() const { return originalCameraBottomPos; }
    bool CheckPointIsOverCamera(engine::Vec2 screenPoint) const;

    // Light shakes never interrupt a running shake; heavy ones replace light ones, and an
    // earthquake replaces any shake.
    void ShakeByRpgGun();
    void ShakeByTimeBomb();
    void ShakeByBombingB29();
    void ShakeByCruiseMissile();
    void ShakeByArtilleryMissile();
    void ShakeByGBU_57Bomb();
    void ShakeHard();
    void ShakeByAtomBomb();
    void ShakeByEarthquake(float time);

    void Update() override;

protected:
    void InitOnAwakeFuction() override;

private:
    // The start view's edge points as the start placement shows them on the current screen.
    void RecordStartEdges();
    // A window resized, a phone turned: the half sizes, the start view's edges and the clamp
    // follow the new screen.
    void FollowScreenSize();
    void StartLightShake(float tilt, float duration, int vibrato);
    void StartHeavyShake(float tilt, float duration, int vibrato);
    // Kills the running punch where it is and sets the camera straight.
    void StopShake();
    void ClickBlockUnderPointer();

    static inline engine::Ref<engine::Camera> mainCam_;
    engine::Ref<engine::GameObject> cameraT_;

    bool saveOriginalCamera = false;
    engine::Vec3 cameraHolderStartPos;
    engine::Quat cameraHolderStartRot;
    engine::Vec3 originalCameraPos;
    float originalCameraSize = 0;
    engine::Vec2 originalCameraTopPos;
    engine::Vec2 originalCameraBottomPos;
    engine::Vec2 originalCameraLeftPos;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
};
