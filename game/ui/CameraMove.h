#pragma once

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "game/frame/BaseSingleton.h"

// Pans the camera holder with one finger and zooms the camera with two (or the wheel), always
// keeping the view inside the map's borders.
class CameraMove : public BaseSingleton<CameraMove> {
public:
    const char* TypeName() const override { return "CameraMove"; }

    // Hold-to-drag: a press pans only if it has stayed this close to where it began (pixels)
    // for this long (seconds).
    static inline float TIME_TO_DRAG_CAMERA = 0.085f;
    static inline float THRESHOLD_TO_BEGIN_DRAG_CAMERA = 5;
    static constexpr float MIN_CAMERA_SIZE = 20;
    static constexpr float MAX_CAMERA_SIZE = 40;
    // Size change per pixel the two fingers close in.
    static constexpr float PINCH_ZOOM_SPEED = 0.065f;

    // Slowest and fastest pan speed factor.
    engine::Vec2 minMaxDragSpeed{0.5f, 4.5f};
    float dragSpeed = 2.5f;
    // Set per skill kind: drag skills need the press to be held still before it pans.
    bool holdToDragCamera = false;
    // No one-finger panning; pinching still zooms. Cleared once the first map is loaded.
    bool blockCameraMove = true;

    // The borders the view must stay within, from the map just loaded, and the vertical
    // limits from the camera's recorded start.
    void SetLimitCamera(engine::Vec2 leftBorderPos, engine::Vec2 rightBorderPos);
    // Puts the view's left edge on the left border.
    void SetCameraToLeftEdge();
    void ClampCameraPosition();
    // After a change of the screen's size: the vertical limits again from the camera's new
    // start view, and the view back inside them. Nothing before a map has set the borders.
    void RefreshLimits();

    void Update() override;

protected:
    void InitOnStartFuction() override;

private:
    // Zooms about a screen point, which keeps the world point under it: the pinch centre, the
    // pointer for the wheel, the view centre for the keys.
    void Zoom(float fingersSpread, engine::Vec2 pivot);
    engine::Vec2 ZoomPivot(const engine::Input& input) const;
    void BeginPress(engine::Vec2 pointer);
    void HoldPress(engine::Vec2 pointer);
    // Moves the holder by `step` within the limits; refuses a step that would leave the world.
    void MoveBy(engine::Vec2 step);

    bool hasLimits = false;
    engine::Vec2 leftBorderPos;
    engine::Vec2 rightBorderPos;
    float originalTopYPos = 0;
    float originalBottomYPos = 0;
    float cameraSize = MAX_CAMERA_SIZE;

    engine::Vec2 mouseClickDownPos;
    float clickDownTime = 0;
    bool canDragCamera = false;
    bool cantDragCameraOnThisTouch = false;
    engine::Vec2 lastMousePos;
};
