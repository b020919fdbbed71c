#pragma once

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class ObjectTemplate;
}  // namespace engine
enum class audioEnum;

// What the nature and supernatural skills show and sound: pooled effects placed in the world
// (only while the effects switch is on) and sounds (always).
class SkillEffects {
public:
    // A copy of `effect` from its pool, active at `at` under the effect holder; null while
    // effects are off or without pools.
    static engine::GameObject* Place(const engine::ObjectTemplate& effect, engine::Vec2 at);
    // The dirt thrown up by the ground and by buildings the skills dig into.
    static engine::GameObject* Dirt(engine::Vec2 at);
    static void Play(audioEnum sound);
};
