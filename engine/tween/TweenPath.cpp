#include "engine/tween/TweenPath.h"

#include <algorithm>

#include "engine/tween/TweenValue.h"

namespace engine {

TweenPath::TweenPath(std::vector<Vec3> points, PathType type, int resolution)
    : points_(std::move(points)), type_(type), resolution_(std::max(1, resolution)) {
    if (type_ == PathType::Linear) resolution_ = 1;
    Measure();
}

void TweenPath::Measure() {
    samples_.clear();
    pointDistance_.assign(points_.size(), 0.0f);
    if (points_.empty()) return;
    samples_.push_back({0, 0, 0});
    float total = 0;
    Vec3 previous = points_[0];
    for (size_t s = 0; s + 1 < points_.size(); ++s) {
        for (int k = 1; k <= resolution_; ++k) {
            float u = static_cast<float>(k) / static_cast<float>(resolution_);
            Vec3 p = Evaluate(s, u);
            total += Vec3::Distance(previous, p);
            previous = p;
            samples_.push_back({total, s, u});
        }
        pointDistance_[s + 1] = total;
    }
}

Vec3 TweenPath::Evaluate(size_t s, float u) const {
    const Vec3& p1 = points_[s];
    const Vec3& p2 = points_[s + 1];
    if (u <= 0) return p1;
    if (u >= 1) return p2;
    if (type_ == PathType::Linear) return tween_value::Blend(p1, p2, u);
    // The ends are continued by mirrored points, so the curve leaves the first point and
    // reaches the last one heading along their segments.
    Vec3 p0 = s > 0 ? points_[s - 1] : p1 * 2 - p2;
    Vec3 p3 = s + 2 < points_.size() ? points_[s + 2] : p2 * 2 - p1;
    float u2 = u * u, u3 = u2 * u;
    return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * u3) *
           0.5f;
}

Vec3 TweenPath::PointAt(float d) const {
    if (points_.empty()) return {};
    if (!(d > 0)) return points_.front();
    if (d >= Length()) return points_.back();
    auto it = std::lower_bound(samples_.begin(), samples_.end(), d,
                               [](const Sample& s, float v) { return s.distance < v; });
    const Sample& b = *it;
    const Sample& a = *(it - 1);
    float span = b.distance - a.distance;
    float f = span > 0 ? (d - a.distance) / span : 1;
    // Within one segment the parameter is interpolated; a sample that opens a new segment
    // has u = 1 of the one before.
    float ua = a.segment == b.segment ? a.u : 0;
    return Evaluate(b.segment, ua + (b.u - ua) * f);
}

void TweenPath::Translate(Vec3 delta) {
    for (Vec3& p : points_) p += delta;
}

}  // namespace engine
