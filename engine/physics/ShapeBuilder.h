#pragma once

#include <box2d/b2_fixture.h>

#include <vector>

#include "engine/core/Math.h"

class b2Body;

namespace engine {

// A 2D affine map: x' = a * x.x + b * x.y + t.
struct Affine2 {
    Vec2 a{1, 0}, b{0, 1}, t{};
    Vec2 Apply(Vec2 p) const { return a * p.x + b * p.y + t; }
    float Determinant() const { return a.x * b.y - a.y * b.x; }
    bool NearlyEquals(const Affine2& o) const;
};

// Turns shapes given in an object's local space into fixtures on a body: places and scales
// them, mirrors them with a valid winding, splits concave or large polygons into convex pieces
// of at most 8 vertices, and insets polygons by Box2D's skin so that blocks placed edge to edge
// rest against each other instead of overlapping.
class ShapeBuilder {
public:
    ShapeBuilder(b2Body* body, const Affine2& localToBody, const b2FixtureDef& def,
                 std::vector<b2Fixture*>& out)
        : body_(body), xf_(localToBody), def_(def), out_(out) {}

    void AddBox(Vec2 center, Vec2 size);
    void AddCircle(Vec2 center, float radius);
    void AddPolygon(const std::vector<Vec2>& points);
    // Two-sided segments between consecutive points.
    void AddEdges(const std::vector<Vec2>& points);
    // One-sided chains, solid on the left of the direction of travel (anticlockwise around a
    // solid). A loop closes on itself; an open chain joins smoothly to whatever continues
    // through its ghost points before its first and after its last point.
    void AddChainLoop(const std::vector<Vec2>& points);
    void AddChain(const std::vector<Vec2>& points, Vec2 ghostBefore, Vec2 ghostAfter);
    // A shape as another body holds it, skin included: placed and scaled, never inset again.
    void AddExact(const b2Shape& shape);

private:
    void AddConvex(std::vector<Vec2> piece);
    // Placed points without near duplicates, in an order that keeps the solid on the left.
    std::vector<Vec2> PlaceChain(const std::vector<Vec2>& points, bool loop) const;
    b2Body* body_;
    Affine2 xf_;
    b2FixtureDef def_;
    std::vector<b2Fixture*>& out_;
};

}  // namespace engine
