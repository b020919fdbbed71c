/*
 * Measures distances from a point to simple shapes. Closed shapes give negative values inside and
 * positive ones outside, while segments and polylines give distances without a sign. sdPolyline()
 * builds on sdSegment(), and bevelShade() turns a depth inside a shape and a normal into a signed
 * light amount for the rim. The functions keep no state between calls.
 */
#include "Sdf.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

float sdCircle(Vec2 p, Vec2 c, float r) {
    return std::hypot(p.x - c.x, p.y - c.y) - r;
}

float sdEllipse(Vec2 p, Vec2 c, Vec2 r) {
    // First-order distance estimate: exact on the axes, close enough for antialiasing.
    float dx = (p.x - c.x) / r.x, dy = (p.y - c.y) / r.y;
    float k = std::sqrt(dx * dx + dy * dy);
    // At the centre the division by k below would fail, so the shorter radius is used directly.
    if (k <= 0) return -std::min(r.x, r.y);
    float gx = dx / r.x, gy = dy / r.y;
    float grad = std::sqrt(gx * gx + gy * gy) / k;
    return (k - 1) / std::max(grad, 1e-6f);
}

float sdRoundRect(Vec2 p, Vec2 lo, Vec2 hi, const float radii[4]) {
    float cx = 0.5f * (lo.x + hi.x), cy = 0.5f * (lo.y + hi.y);
    float hx = 0.5f * (hi.x - lo.x), hy = 0.5f * (hi.y - lo.y);
    float px = p.x - cx, py = p.y - cy;
    // Index 0 is the corner at low x and high y, then 1 at high x and high y, 2 at high x and low
    // y, 3 at low x and low y.
    float r = px < 0 ? (py > 0 ? radii[0] : radii[3]) : (py > 0 ? radii[1] : radii[2]);
    // A corner cannot be rounder than half the shorter side.
    r = std::min(r, std::min(hx, hy));
    float qx = std::fabs(px) - hx + r, qy = std::fabs(py) - hy + r;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float sdSegment(Vec2 p, Vec2 a, Vec2 b) {
    float px = p.x - a.x, py = p.y - a.y, bx = b.x - a.x, by = b.y - a.y;
    float len2 = bx * bx + by * by;
    // A segment of zero length counts as the point a.
    float h = len2 > 0 ? std::clamp((px * bx + py * by) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - bx * h, py - by * h);
}

float sdPolyline(Vec2 p, const std::vector<Vec2>& points) {
    if (points.size() == 1) return std::hypot(p.x - points[0].x, p.y - points[0].y);
    float d = 1e9f;
    for (size_t i = 0; i + 1 < points.size(); ++i)
        d = std::min(d, sdSegment(p, points[i], points[i + 1]));
    return d;
}

float sdPolygon(Vec2 p, const std::vector<Vec2>& v) {
    // d holds a squared distance until the final root. s flips at each edge that a horizontal ray
    // from p crosses, so an odd number of crossings means inside.
    float d = 1e18f, s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
        float wx = p.x - v[i].x, wy = p.y - v[i].y;
        float len2 = ex * ex + ey * ey;
        float h = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
        float bx = wx - ex * h, by = wy - ey * h;
        d = std::min(d, bx * bx + by * by);
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = ex * wy> ey * wx;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float bevelShade(float inside, float nx, float ny, float width, float lightAngleDeg) {
    // This also returns early for a width of zero, ahead of the division below.
    if (inside < 0 || inside >= width) return 0;
    float a = lightAngleDeg * std::numbers::pi_v<float> / 180.0f;
    float facing = nx * std::cos(a) + ny * std::sin(a);
    float falloff = 1 - inside / width;
    // The light fades with the square of the depth: inside 1 of width 4 leaves 0.75 * 0.75 =
    // 0.5625 of facing.
    return facing * falloff * falloff;
}

}  // namespace assetgen
