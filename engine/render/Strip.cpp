/*
 * Turns a polyline into a textured band of triangles. After near-duplicate points are dropped, one
 * pass sums the length and a second places a left and a right vertex at each point and joins them
 * to the previous pair. The share of length covered so far sets the texture coordinate.
 */
#include "engine/render/Strip.h"

namespace engine {
namespace {

Vec2 LeftNormal(Vec2 d) {
    return {-d.y, d.x};
}

// Sharp turns would throw the mitre far out; cap it.
constexpr float kMinMitreCos = 0.25f;

}  // namespace

void AddStrip(DrawList& list, const std::vector<StripPoint>& input, Vec2 uvFrom, Vec2 uvTo) {
    thread_local std::vector<StripPoint> points;
    points.clear();
    // Points within 1e-5 units of the last kept one are skipped, as so short a segment gives no
    // usable direction.
    for (const StripPoint& p : input)
        if (points.empty() || (p.position - points.back().position).LengthSquared() > 1e-10f)
            points.push_back(p);
    if (points.size() < 2) return;

    float total = 0;
    for (size_t i = 1; i < points.size(); ++i)
        total += Vec2::Distance(points[i - 1].position, points[i].position);

    float along = 0;
    int previous = -1;
    for (size_t i = 0; i < points.size(); ++i) {
        Vec2 in = i > 0 ? (points[i].position - points[i - 1].position).Normalized() : Vec2{};
        Vec2 out =
            i + 1 < points.size() ? (points[i + 1].position - points[i].position).Normalized() : in;
        if (i == 0) in = out;
        Vec2 n0 = LeftNormal(in), n1 = LeftNormal(out);
        Vec2 mitre = (n0 + n1).Normalized();
        float cosine = Vec2::Dot(mitre, n1);
        // A full reversal makes the normals cancel to zero; that and a too sharp turn use the
        // outgoing normal instead.
        if (mitre.LengthSquared() == 0 || cosine < kMinMitreCos) {
            mitre = n1;
            cosine = 1;
        }
        // Dividing by the cosine keeps the band's width through a bend: a right angle has cosine
        // 0.707, so width 2 gives an offset of 1.41.
        Vec2 offset = mitre * (points[i].width * 0.5f / cosine);
        if (i > 0) along += Vec2::Distance(points[i - 1].position, points[i].position);
        float t = total > 0 ? along / total : 0;
        Vec2 uvLeft{Lerp(uvFrom.x, uvTo.x, t), uvTo.y},
            uvRight{Lerp(uvFrom.x, uvTo.x, t), uvFrom.y};
        SDL_Color c = ToSdlColor(points[i].color);
        int left = list.AddVertex(points[i].position + offset, uvLeft, c);
        int right = list.AddVertex(points[i].position - offset, uvRight, c);
        if (previous >= 0) {
            // previous + 1 is the earlier right vertex, so the left one must be added first and
            // the right one directly after it.
            list.AddTriangle(previous, previous + 1, right);
            list.AddTriangle(previous, right, left);
        }
        previous = left;
    }
}

}  // namespace engine
