/*
 * Samples the pointer once a frame, keeping just the latest position.
 */
#include "game/skills/nature/GozillaManager.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

ENGINE_REGISTER_COMPONENT(GozillaManager, "GozillaManager")

void GozillaManager::Update() {
    lastMousePos = engine::Engine::Get().input().PointerPosition();
}
