#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class HelperFuction {
public:
    // Breadth-first over t's subtree, t first, inactive objects included: a shallower object
    // wins over a deeper one, an earlier child over a later one. Null when none has the name.
    static engine::GameObject* FindFirstChildWithName(engine::GameObject* t, std::string_view name);

    static bool isClickOverUI();

    // The point with y = yC (or x = xC) on the line through A and B. Not finite when the line
    // is vertical, or horizontal for the y form; callers test the result and pick other points.
    static engine::Vec2 GetSpawnPosBaseYPos(engine::Vec2 pointA, engine::Vec2 pointB, float yC);
    static engine::Vec2 GetSpawnPosBaseXPos(engine::Vec2 pointA, engine::Vec2 pointB, float xC);

    // Rotation about the screen normal that turns the x axis onto `direction`.
    static engine::Quat GetQuaternionFromDirection(engine::Vec3 direction);
    static engine::Quat DirectionToQuaternion(engine::Vec3 direction);

    // True when the active scene is not `screneName`.
    static bool CheckIsPlayScene(std::string_view screneName);

    static engine::Button* CloneButton(engine::Button* _realButton, engine::GameObject* _parent);

    static bool TrueOrFasle();
};
