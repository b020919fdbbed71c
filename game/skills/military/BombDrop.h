#pragma once

#include "game/frame/PrefabsSkillName.h"

namespace engine {
class GameObject;
}

// Where the dropped bombs start: above the pointer, at the top edge of a start-size view at
// the camera's position, whatever the zoom.
class BombDrop {
public:
    // Null without a camera, a pool manager or a template.
    static engine::GameObject* AbovePointer(PrefabsSkillName bomb);
};
