#pragma once

#include "engine/tween/Ease.h"

namespace engine {

// What a tween changes. The tween owns the clock (delay, loops, direction) and hands its
// animator the progress of the current loop; the animator owns the values.
class TweenAnimator {
public:
    virtual ~TweenAnimator() = default;

    // Reads the start values when the tween starts (after its delay). A relative tween's
    // end values are offsets from the start.
    virtual void Begin(bool relative) = 0;
    // Distance covered by one loop, in the value's own units: speed-based durations divide it.
    virtual float Length() const = 0;
    // Writes the values at linear progress t of one loop, shaped by the curve.
    virtual void Apply(float t, Ease ease, float easeAmount) = 0;
    // Incremental loops: the next loop starts where this one ended.
    virtual void ShiftOneLoop() = 0;
    // Paths: index of the last waypoint reached by the latest Apply, counted along the path;
    // -1 before the first one and for everything that is not a path.
    virtual int ReachedWaypoint() const { return -1; }
};

}  // namespace engine
