#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
}

// The tutorial's hand: taps mimed by squeezing its picture's height, and the looping shows of
// a tap here and there, a drag, and a traced route. Positions are screen pixels; the hand
// moves, its picture squeezes.
class TutorialPointer {
public:
    static constexpr float kTapPause = 0.75f;
    static constexpr float kSqueezeSeconds = 0.15f;
    static constexpr float kPressedHeight = 0.8f;
    // A pause, then two squeezes: four runs of a squeeze or a release.
    static constexpr float kTapCycleSeconds = kTapPause + 4 * kSqueezeSeconds;

    // Taps until stopped.
    static void HandClickAuto(engine::GameObject* picture);
    static void StopHandClick(engine::GameObject* picture);

    // Two taps at pos1, a glide to pos2 and two taps there, back again; for ever.
    static engine::Routine Click2Pos(engine::Ref<engine::GameObject> hand,
                                     engine::Ref<engine::GameObject> picture, engine::Vec2 pos1,
                                     engine::Vec2 pos2);
    // A press at pos1, a stroke to pos2 and a release there, back again; for ever.
    static engine::Routine Drag2Pos(engine::Ref<engine::GameObject> hand,
                                    engine::Ref<engine::GameObject> picture, engine::Vec2 pos1,
                                    engine::Vec2 pos2);
    // Along the route's straight segments after a pause, then from its start again; for ever.
    static engine::Routine FollowPath(engine::Ref<engine::GameObject> hand,
                                      std::vector<engine::Vec3> path);
};
