/*
 * Drags the editor's camera with the pointer: a press stores the world point under it, and holding
 * moves the camera until that point is under the pointer again.
 */
#include "game/maps/editor/CameraInCreateMap.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/frame/HelperFuction.h"
#include "game/maps/editor/EditorBlock.h"

ENGINE_REGISTER_COMPONENT(CameraInCreateMap, "CameraInCreateMap")

void CameraInCreateMap::InitOnAwakeFuction() {
    // The object's own camera comes first, the main one is the fallback; with neither, Update does
    // nothing.
    mainCamera = gameObject()->GetComponent<engine::Camera>();
    if (!mainCamera) mainCamera = engine::Camera::main();
}

void CameraInCreateMap::Update() {
    if (blockCamera || !mainCamera || HelperFuction::isClickOverUI()) return;
    engine::Input& input = engine::Engine::Get().input();
    if (input.PointerPressed()) {
        dragOrigin = EditorBlock::PointerWorldPoint();
    } else if (input.PointerHeld()) {
        // The world point is taken through the camera as it stands, so the grabbed point
        // stays under the finger.
        engine::Vec2 shift = EditorBlock::PointerWorldPoint() - dragOrigin;
        engine::GameObject* camera = mainCamera->gameObject();
        engine::Vec3 p = camera->position();
        // Grabbed at x = 2 with the pointer now reading 5, the camera moves 3 to the left, and the
        // pointer reads 2 again.
        camera->SetPosition({p.x - shift.x, p.y - shift.y, p.z});
    }
}
