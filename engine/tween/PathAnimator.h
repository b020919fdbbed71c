#pragma once

#include <functional>
#include <vector>

#include "engine/tween/TweenAnimator.h"
#include "engine/tween/TweenPath.h"

namespace engine {

// Moves a position along waypoints. The route starts from where the target is when the
// tween starts, unless it already stands on the first waypoint.
class PathAnimator final : public TweenAnimator {
public:
    PathAnimator(std::function<Vec3()> get, std::function<void(Vec3)> set,
                 std::vector<Vec3> waypoints, PathType type, int resolution);

    void Begin(bool relative) override;
    float Length() const override { return path_.Length(); }
    void Apply(float t, Ease ease, float easeAmount) override;
    void ShiftOneLoop() override;
    int ReachedWaypoint() const override;

private:
    std::function<Vec3()> get_;
    std::function<void(Vec3)> set_;
    std::vector<Vec3> waypoints_;
    PathType type_;
    int resolution_;
    TweenPath path_;
    size_t firstWaypoint_ = 0;  // path point of waypoint 0: 1 when the start was prepended
    float distance_ = 0;
};

}  // namespace engine
