#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PathType { Linear, CatmullRom };

// A route through points, measured by arc length so that a tween along it moves at an even
// speed. Catmull-Rom curves pass through every point; their length is measured over
// `resolution` straight pieces per segment.
class TweenPath {
public:
    TweenPath() = default;
    TweenPath(std::vector<Vec3> points, PathType type, int resolution);

    float Length() const { return samples_.empty() ? 0 : samples_.back().distance; }
    size_t PointCount() const { return points_.size(); }
    const Vec3& Point(size_t i) const { return points_[i]; }
    // Arc length from the start to point i.
    float DistanceTo(size_t i) const { return pointDistance_[i]; }
    // The point at arc length d, clamped to the ends; exactly the last point at the end.
    Vec3 PointAt(float d) const;
    // Moves every point, keeping the shape.
    void Translate(Vec3 delta);

private:
    struct Sample {
        float distance;
        size_t segment;
        float u;  // position within the segment, 0..1
    };
    Vec3 Evaluate(size_t segment, float u) const;
    void Measure();

    std::vector<Vec3> points_;
    PathType type_ = PathType::Linear;
    int resolution_ = 1;
    std::vector<Sample> samples_;
    std::vector<float> pointDistance_;
};

}  // namespace engine
