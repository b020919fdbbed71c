#pragma once

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

// What the editor's tools share: where the pointer is in the world, which block of the map
// container lies under it, and the tint that shows what a tool has chosen.
class EditorBlock {
public:
    // The world point under the pointer, through the scene's main camera.
    static engine::Vec2 PointerWorldPoint();
    // The direct child of `container` whose collider on `layerMask` holds the world point;
    // null when none does, or when that block is already on its way out.
    static engine::GameObject* UnderPoint(engine::GameObject* container, engine::Vec2 point,
                                          int layerMask);
    // Tints the block's visible sprite, its child "mainSprite".
    static void Paint(engine::GameObject* block, engine::Color color);
};
