/*
 * Finds the world point under the pointer, picks the map block at such a point and tints a block;
 * the tools pass the first result into the search and then act on what it returns.
 */
#include "game/maps/editor/EditorBlock.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/frame/HelperFuction.h"

engine::Vec2 EditorBlock::PointerWorldPoint() {
    engine::Camera* camera = engine::Camera::main();
    engine::Vec2 screen = engine::Engine::Get().input().PointerPosition();
    if (!camera) return screen;
    return camera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
}

engine::GameObject* EditorBlock::UnderPoint(engine::GameObject* container, engine::Vec2 point,
                                            int layerMask) {
    if (!container) return nullptr;
    for (engine::Collider2D* collider : engine::Physics2D::OverlapPointAll(point, layerMask)) {
        // The collider may belong to a part of a block, so the climb stops at the ancestor
        // directly under the container; an object outside the container climbs to null and is
        // passed over.
        engine::GameObject* g = collider->gameObject();
        while (g && g->parent() != container) g = g->parent();
        if (g && !g->destroyQueued()) return g;
    }
    return nullptr;
}

void EditorBlock::Paint(engine::GameObject* block, engine::Color color) {
    engine::GameObject* sprite = HelperFuction::FindFirstChildWithName(block, "mainSprite");
    if (auto* renderer = sprite ? sprite->GetComponent<engine::SpriteRenderer>() : nullptr)
        renderer->SetColor(color);
}
