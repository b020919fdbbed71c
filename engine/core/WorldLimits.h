#pragma once

#include <cmath>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// What a position, size, speed or push may be before it reaches the physics or the camera:
// finite and within the world's reach. Box2D aborts on a non-finite pose and loses all
// precision far out, so every door into it asks here instead of checking on its own.
// Each test is one compare per number (a NaN fails it), cheap enough for hot paths.
struct WorldLimits {
    // World units from the origin. Maps keep well inside it.
    static constexpr float kReach = 1e5f;
    // Speeds, forces, impulses and torques past this are faults, not play.
    static constexpr float kMaxMagnitude = 1e9f;

    static bool InReach(float v) { return std::fabs(v) <= kReach; }
    static bool InReach(Vec2 p) { return InReach(p.x) && InReach(p.y); }
    static bool Bounded(float v) { return std::fabs(v) <= kMaxMagnitude; }
    static bool Bounded(Vec2 v) { return Bounded(v.x) && Bounded(v.y); }

    // Logs that `what` of `who` was refused. A fault that repeats every step would drown the
    // log, so only the first lines of an engine's run are written.
    static void Refuse(std::string_view what, std::string_view who);
    static void ResetLog();
};

}  // namespace engine
