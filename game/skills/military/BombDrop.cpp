/*
 * Spawns a bomb in the pointer's column, taking only x from the pointer, so with the camera still,
 * taps at different heights in one column start from the same place.
 */
#include "game/skills/military/BombDrop.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/skills/SkillObjects.h"
#include "game/ui/CameraManager.h"

engine::GameObject* BombDrop::AbovePointer(PrefabsSkillName bomb) {
    engine::Camera* camera = engine::Camera::main();
    CameraManager* cameras = CameraManager::instance();
    if (!camera || !cameras) return nullptr;
    engine::Vec2 pointer = engine::Engine::Get().input().PointerPosition();
    float x = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0}).x;
    return SkillObjects::Spawn(bomb, {x, cameras->GetTopPosButOriginalSize().y, 0});
}
