#pragma once

namespace engine {

// Game clock, advanced by the engine's frame loop. During the physics phase `time` and
// `deltaTime` read the fixed-step values, as game code expects inside its physics callbacks.
struct Time {
    static inline float time = 0;
    static inline float deltaTime = 0;
    static inline float fixedTime = 0;
    static inline constexpr float fixedDeltaTime = 0.02f;
    static inline float unscaledTime = 0;
    static inline double realtimeSinceStartup = 0;
    static inline long frameCount = 0;
    static inline bool inFixedStep = false;
    static inline int targetFrameRate = -1;

    static void Reset() {
        time = deltaTime = fixedTime = unscaledTime = 0;
        realtimeSinceStartup = 0;
        frameCount = 0;
        inFixedStep = false;
    }
};

}  // namespace engine
