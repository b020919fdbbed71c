/*
 * Refreshes one stored screen position each frame, overwriting the one before it.
 */
#include "game/skills/nature/KingKongManager.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

ENGINE_REGISTER_COMPONENT(KingKongManager, "KingKongManager")

void KingKongManager::Update() {
    lastMousePos = engine::Engine::Get().input().PointerPosition();
}
