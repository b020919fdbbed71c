/*
 * Cleans polygon outlines, tests them for convexity, splits them into convex pieces and shrinks
 * convex ones. DecomposeConvex has EarClip cut the outline into triangles of point indices, joins
 * them with TryMerge and turns indices into points only at the end. Counter-clockwise winding is
 * assumed by all but SignedArea and CleanOutline, so a positive Turn means a convex corner. Turns
 * are judged against a tolerance taken from the outline's own size.
 */
#include "engine/physics/ConvexDecomposition.h"

#include <cmath>

namespace engine {
namespace {

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
// Twice the signed area of triangle abc, positive for a left turn at b: (0, 0), (1, 0), (1, 1)
// gives 1.
float Turn(Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, c - b);
}

// Relative to the outline's size, so that tiny and huge shapes are judged alike.
float CollinearTolerance(const std::vector<Vec2>& p) {
    // Needs at least one point.
    Vec2 lo = p[0], hi = p[0];
    for (Vec2 v : p) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
    }
    Vec2 extent = hi - lo;
    // Turn has the unit of an area, hence the squared length: a 10 by 10 box gives 200 and a
    // tolerance of 0.0002. The floor keeps it above zero when all points coincide.
    return 1e-6f * std::max(extent.LengthSquared(), 1e-8f);
}

bool InsideOrOnTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Holds for a counter-clockwise triangle; a point exactly on an edge counts as inside.
    return Turn(a, b, p) >= 0 && Turn(b, c, p) >= 0 && Turn(c, a, p) >= 0;
}

// Cuts one ear per round from the ring of remaining indices, so n points end as n - 2 triangles.
// The square 0, 1, 2, 3 gives {3, 0, 1} and then {1, 2, 3}.
std::vector<std::vector<int>> EarClip(const std::vector<Vec2>& p, float eps) {
    std::vector<int> ring(p.size());
    for (size_t i = 0; i < p.size(); ++i) ring[i] = static_cast<int>(i);
    std::vector<std::vector<int>> triangles;
    while (ring.size() > 3) {
        size_t m = ring.size();
        bool clipped = false;
        for (size_t i = 0; i < m && !clipped; ++i) {
            int prev = ring[(i + m - 1) % m], cur = ring[i], next = ring[(i + 1) % m];
            // A reflex or nearly straight corner cannot be an ear.
            if (Turn(p[prev], p[cur], p[next]) <= eps) continue;
            bool ear = true;
            for (int other : ring) {
                if (other == prev || other == cur || other == next) continue;
                Vec2 q = p[other];
                // Different indices may share a position. Such a twin lies on the triangle's
                // corner and would block the ear for no reason.
                if (q == p[prev] || q == p[cur] || q == p[next]) continue;
                if (InsideOrOnTriangle(q, p[prev], p[cur], p[next])) {
                    ear = false;
                    break;
                }
            }
            if (!ear) continue;
            triangles.push_back({prev, cur, next});
            ring.erase(ring.begin() + static_cast<long>(i));
            clipped = true;
        }
        if (!clipped) return {};  // not a simple polygon
    }
    triangles.push_back(ring);
    return triangles;
}

// Merges B into A across their shared edge (u, v) when the result is convex and small enough.
bool TryMerge(const std::vector<Vec2>& p, const std::vector<int>& a, const std::vector<int>& b,
              int maxVertices, float eps, std::vector<int>& merged) {
    size_t na = a.size(), nb = b.size();
    for (size_t i = 0; i < na; ++i) {
        int u = a[i], v = a[(i + 1) % na];
        for (size_t j = 0; j < nb; ++j) {
            // Both pieces run counter-clockwise, so the shared edge appears as u, v in one and as
            // v, u in the other.
            if (b[j] != v || b[(j + 1) % nb] != u) continue;
            merged.clear();
            // With a = {3, 0, 1} and b = {1, 2, 3} the shared edge is u = 1, v = 3. This loop
            // gives 3, 0, 1 and the next adds 2, the whole square.
            for (size_t k = 0; k < na; ++k) merged.push_back(a[(i + 1 + k) % na]);  // v .. u
            for (size_t k = 2; k < nb; ++k) merged.push_back(b[(j + k) % nb]);      // after u
            int corners = 0;
            size_t n = merged.size();
            for (size_t k = 0; k < n; ++k) {
                float t = Turn(p[merged[(k + n - 1) % n]], p[merged[k]], p[merged[(k + 1) % n]]);
                // The first shared edge decides for the pair. On failure `merged` holds a partial
                // result that the caller must not use.
                if (t < -eps) return false;
                // Straight points are dropped below, so they do not count towards the limit.
                if (t > eps) ++corners;
            }
            if (corners > maxVertices) return false;
            // Keep only the corners: straight-through points add nothing.
            std::vector<int> corner;
            for (size_t k = 0; k < n; ++k)
                if (Turn(p[merged[(k + n - 1) % n]], p[merged[k]], p[merged[(k + 1) % n]]) > eps)
                    corner.push_back(merged[k]);
            merged = std::move(corner);
            return true;
        }
    }
    return false;
}

}  // namespace

float SignedArea(const std::vector<Vec2>& p) {
    float area = 0;
    // Shoelace sum: the counter-clockwise unit square adds up to 2 and is halved to 1.
    for (size_t i = 0; i < p.size(); ++i) area += Cross(p[i], p[(i + 1) % p.size()]);
    return area * 0.5f;
}

bool IsConvex(const std::vector<Vec2>& p) {
    if (p.size() < 3) return false;
    float eps = CollinearTolerance(p);
    // Straight corners pass; a right turn beyond the tolerance fails, and so does a clockwise
    // outline.
    for (size_t i = 0; i < p.size(); ++i)
        if (Turn(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < -eps) return false;
    return true;
}

// Near repeats go first, including the one that closes the outline, then collinear points. The
// result can have fewer than three points, which callers must expect.
std::vector<Vec2> CleanOutline(const std::vector<Vec2>& polygon, float minDistance) {
    std::vector<Vec2> out;
    for (Vec2 v : polygon)
        if (out.empty() || Vec2::Distance(out.back(), v) > minDistance) out.push_back(v);
    while (out.size() > 1 && Vec2::Distance(out.front(), out.back()) <= minDistance) out.pop_back();
    if (out.size() < 3) return out;
    float eps = CollinearTolerance(out);
    bool removed = true;
    // A removal changes the turns at both neighbours, and the index then steps past the point that
    // moved into the gap, so passes repeat until one removes nothing. A removed spike may leave
    // two equal points; their turn is zero, so one of them goes too.
    while (removed && out.size() >= 3) {
        removed = false;
        for (size_t i = 0; i < out.size() && out.size() >= 3; ++i) {
            size_t n = out.size();
            Vec2 prev = out[(i + n - 1) % n], next = out[(i + 1) % n];
            float turn = Turn(prev, out[i], next);
            // Collinear and pointing on: a redundant point. Collinear and doubling back: a spike.
            if (std::fabs(turn) <= eps) {
                out.erase(out.begin() + static_cast<long>(i));
                removed = true;
            }
        }
    }
    return out;
}

std::vector<std::vector<Vec2>> DecomposeConvex(const std::vector<Vec2>& p, int maxVertices) {
    // Too few points give no pieces, and so does an outline that EarClip gives up on.
    if (p.size() < 3) return {};
    float eps = CollinearTolerance(p);
    std::vector<std::vector<int>> pieces = EarClip(p, eps);
    std::vector<int> merged;
    bool changed = true;
    // The search starts over after each merge, since a grown piece may now fit a partner it failed
    // with before. Every merge removes one piece, so the loop ends.
    while (changed) {
        changed = false;
        for (size_t i = 0; i < pieces.size() && !changed; ++i)
            for (size_t j = i + 1; j < pieces.size() && !changed; ++j)
                if (TryMerge(p, pieces[i], pieces[j], maxVertices, eps, merged)) {
                    pieces[i] = merged;
                    pieces.erase(pieces.begin() + static_cast<long>(j));
                    changed = true;
                }
    }
    std::vector<std::vector<Vec2>> out;
    for (const auto& piece : pieces) {
        std::vector<Vec2> poly;
        for (int index : piece) poly.push_back(p[index]);
        out.push_back(std::move(poly));
    }
    return out;
}

std::vector<Vec2> InsetConvex(const std::vector<Vec2>& p, float distance) {
    size_t n = p.size();
    std::vector<Vec2> normals(n);
    for (size_t i = 0; i < n; ++i) {
        Vec2 e = (p[(i + 1) % n] - p[i]).Normalized();
        // The left-hand normal, which points inwards on a counter-clockwise polygon.
        normals[i] = {-e.y, e.x};
    }
    std::vector<Vec2> out(n);
    for (size_t i = 0; i < n; ++i) {
        Vec2 n1 = normals[(i + n - 1) % n], n2 = normals[i];
        float denominator = 1 + Vec2::Dot(n1, n2);
        // Near zero the two edges fold back on each other and the corner would shoot far away.
        if (denominator < 1e-3f) return {};
        // This shift lies `distance` from both edges: at the square corner (0, 0) the normals are
        // (1, 0) and (0, 1), so 0.1 moves it to (0.1, 0.1).
        out[i] = p[i] + (n1 + n2) * (distance / denominator);
    }
    // Every edge must keep its direction and some length, or the polygon was too thin.
    for (size_t i = 0; i < n; ++i) {
        Vec2 before = p[(i + 1) % n] - p[i];
        Vec2 after = out[(i + 1) % n] - out[i];
        // A unit square inset by 0.1 keeps edges of 0.8 and passes; inset by 0.25 it keeps 0.5,
        // less than 0.75, and is refused.
        if (Vec2::Dot(before, after) <= 0 || after.Length() < 3 * distance) return {};
    }
    return out;
}

}  // namespace engine
