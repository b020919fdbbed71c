/*
 * Moves a position along a route measured by distance. Begin has to run first, as it builds the
 * path from the current position and the waypoints. Apply turns eased progress into a distance and
 * keeps it in distance_, from which ReachedWaypoint answers for the latest Apply.
 */
#include "engine/tween/PathAnimator.h"

#include <algorithm>

namespace engine {

PathAnimator::PathAnimator(std::function<Vec3()> get, std::function<void(Vec3)> set,
                           std::vector<Vec3> waypoints, PathType type, int resolution)
    : get_(std::move(get)),
      set_(std::move(set)),
      waypoints_(std::move(waypoints)),
      type_(type),
      resolution_(resolution) {}

void PathAnimator::Begin(bool relative) {
    Vec3 start = get_();
    std::vector<Vec3> points;
    points.reserve(waypoints_.size() + 1);
    // A repeated point would make the curve loop on the spot, so the start is only added
    // when it is somewhere else.
    firstWaypoint_ = 0;
    // Relative waypoints are offsets from the start, not from one another: a start at x = 1 and
    // offsets 2 and 5 give 3 and 6.
    Vec3 first = waypoints_.empty() ? start : waypoints_.front() + (relative ? start : Vec3{});
    if (Vec3::Distance(start, first) > 1e-5f) {
        points.push_back(start);
        firstWaypoint_ = 1;
    }
    for (Vec3 w : waypoints_) points.push_back(relative ? w + start : w);
    // Without waypoints `first` equals the start and nothing was added, so the path gets this one
    // point.
    if (points.empty()) points.push_back(start);
    path_ = TweenPath(std::move(points), type_, resolution_);
    distance_ = 0;
}

void PathAnimator::Apply(float t, Ease ease, float easeAmount) {
    distance_ = Evaluate(ease, t, easeAmount) * path_.Length();
    set_(path_.PointAt(distance_));
}

void PathAnimator::ShiftOneLoop() {
    path_.Translate(path_.Point(path_.PointCount() - 1) - path_.Point(0));
}

int PathAnimator::ReachedWaypoint() const {
    if (waypoints_.empty()) return -1;
    // The tolerance grows with the path's length, so that rounding does not hide a waypoint just
    // reached.
    float slack = 1e-5f * std::max(1.0f, path_.Length());
    int reached = -1;
    for (size_t i = firstWaypoint_; i < path_.PointCount(); ++i) {
        if (path_.DistanceTo(i) > distance_ + slack) break;
        reached = static_cast<int>(i - firstWaypoint_);
    }
    return reached;
}

}  // namespace engine
