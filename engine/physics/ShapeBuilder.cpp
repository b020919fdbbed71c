#include "engine/physics/ShapeBuilder.h"

#include <box2d/b2_body.h>
#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/B2Convert.h"
#include "engine/physics/ConvexDecomposition.h"

namespace engine {
namespace {

// Box2D welds points closer than half its slop; anything that close is one point to us too.
constexpr float kMinPointDistance = b2_linearSlop;
constexpr float kMinArea = 1e-5f;
// Beyond the skin, so that neighbours laid edge to edge keep a hair's gap instead of touching
// at exactly the skin distance, where rounding flips the contact on and off and keeps waking
// them.
constexpr float kClearance = 0.1f * b2_linearSlop;

}  // namespace

bool Affine2::NearlyEquals(const Affine2& o) const {
    auto near = [](Vec2 p, Vec2 q) {
        return std::fabs(p.x - q.x) <= 1e-5f && std::fabs(p.y - q.y) <= 1e-5f;
    };
    return near(a, o.a) && near(b, o.b) && near(t, o.t);
}

void ShapeBuilder::AddBox(Vec2 center, Vec2 size) {
    Vec2 h = size * 0.5f;
    AddPolygon({center + Vec2{-h.x, -h.y}, center + Vec2{h.x, -h.y}, center + Vec2{h.x, h.y},
                center + Vec2{-h.x, h.y}});
}

void ShapeBuilder::AddCircle(Vec2 center, float radius) {
    // A circle stays a circle: under uneven scale the larger axis decides, as sprites expect.
    float scale = std::max(xf_.a.Length(), xf_.b.Length());
    float r = std::fabs(radius) * scale;
    if (!(r > kMinPointDistance)) return;
    b2CircleShape circle;
    circle.m_p = ToB2(xf_.Apply(center));
    circle.m_radius = r;
    b2FixtureDef def = def_;
    def.shape = &circle;
    out_.push_back(body_->CreateFixture(&def));
}

void ShapeBuilder::AddExact(const b2Shape& shape) {
    b2PolygonShape polygon;
    b2CircleShape circle;
    b2FixtureDef def = def_;
    if (shape.GetType() == b2Shape::e_polygon) {
        const auto& source = static_cast<const b2PolygonShape&>(shape);
        b2Vec2 points[b2_maxPolygonVertices];
        for (int i = 0; i < source.m_count; ++i)
            points[i] = ToB2(xf_.Apply({source.m_vertices[i].x, source.m_vertices[i].y}));
        polygon.Set(points, source.m_count);
        polygon.m_radius = source.m_radius;
        def.shape = &polygon;
    } else if (shape.GetType() == b2Shape::e_circle) {
        const auto& source = static_cast<const b2CircleShape&>(shape);
        circle.m_p = ToB2(xf_.Apply({source.m_p.x, source.m_p.y}));
        circle.m_radius = source.m_radius * std::max(xf_.a.Length(), xf_.b.Length());
        def.shape = &circle;
    } else {
        return;
    }
    out_.push_back(body_->CreateFixture(&def));
}

void ShapeBuilder::AddPolygon(const std::vector<Vec2>& points) {
    std::vector<Vec2> placed;
    placed.reserve(points.size());
    for (Vec2 p : points) placed.push_back(xf_.Apply(p));
    placed = CleanOutline(placed, kMinPointDistance);
    if (placed.size() < 3) return;
    // A mirror (or a path drawn clockwise) reverses the winding; Box2D wants it anticlockwise.
    if (SignedArea(placed) < 0) std::reverse(placed.begin(), placed.end());
    if (SignedArea(placed) < kMinArea) return;
    if (placed.size() <= b2_maxPolygonVertices && IsConvex(placed)) {
        AddConvex(std::move(placed));
        return;
    }
    for (auto& piece : DecomposeConvex(placed, b2_maxPolygonVertices)) AddConvex(std::move(piece));
}

void ShapeBuilder::AddConvex(std::vector<Vec2> piece) {
    if (piece.size() < 3 || SignedArea(piece) < kMinArea) return;
    // The skin then lies where the outline was drawn. A piece too thin for the full skin gets
    // what it can take.
    std::vector<Vec2> inset;
    for (float d = b2_polygonRadius + kClearance; d > b2_linearSlop * 0.25f && inset.empty();
         d *= 0.5f)
        inset = InsetConvex(piece, d);
    if (!inset.empty() && SignedArea(inset) >= kMinArea) piece = std::move(inset);
    b2Vec2 vertices[b2_maxPolygonVertices];
    int count = static_cast<int>(std::min<size_t>(piece.size(), b2_maxPolygonVertices));
    for (int i = 0; i < count; ++i) vertices[i] = ToB2(piece[i]);
    b2PolygonShape polygon;
    polygon.Set(vertices, count);
    b2FixtureDef def = def_;
    def.shape = &polygon;
    out_.push_back(body_->CreateFixture(&def));
}

void ShapeBuilder::AddEdges(const std::vector<Vec2>& points) {
    std::vector<Vec2> placed;
    for (Vec2 p : points) {
        Vec2 q = xf_.Apply(p);
        if (placed.empty() || Vec2::Distance(placed.back(), q) > kMinPointDistance)
            placed.push_back(q);
    }
    // Two-sided segments: ground and limits are hit from either side.
    for (size_t i = 0; i + 1 < placed.size(); ++i) {
        b2EdgeShape edge;
        edge.SetTwoSided(ToB2(placed[i]), ToB2(placed[i + 1]));
        b2FixtureDef def = def_;
        def.shape = &edge;
        out_.push_back(body_->CreateFixture(&def));
    }
}

std::vector<Vec2> ShapeBuilder::PlaceChain(const std::vector<Vec2>& points, bool loop) const {
    std::vector<Vec2> placed;
    placed.reserve(points.size());
    for (Vec2 p : points) {
        Vec2 q = xf_.Apply(p);
        if (placed.empty() || Vec2::Distance(placed.back(), q) > kMinPointDistance)
            placed.push_back(q);
    }
    if (loop && placed.size() > 1 &&
        Vec2::Distance(placed.back(), placed.front()) <= kMinPointDistance)
        placed.pop_back();
    // A mirror would turn the solid side outwards.
    if (xf_.Determinant() < 0) std::reverse(placed.begin(), placed.end());
    return placed;
}

void ShapeBuilder::AddChainLoop(const std::vector<Vec2>& points) {
    std::vector<Vec2> placed = PlaceChain(points, true);
    if (placed.size() < 3) return;
    std::vector<b2Vec2> vertices;
    vertices.reserve(placed.size());
    for (Vec2 p : placed) vertices.push_back(ToB2(p));
    b2ChainShape chain;
    chain.CreateLoop(vertices.data(), static_cast<int>(vertices.size()));
    b2FixtureDef def = def_;
    def.shape = &chain;
    out_.push_back(body_->CreateFixture(&def));
}

void ShapeBuilder::AddChain(const std::vector<Vec2>& points, Vec2 ghostBefore, Vec2 ghostAfter) {
    std::vector<Vec2> placed = PlaceChain(points, false);
    if (placed.size() < 2) return;
    Vec2 before = xf_.Apply(ghostBefore), after = xf_.Apply(ghostAfter);
    if (xf_.Determinant() < 0) std::swap(before, after);
    std::vector<b2Vec2> vertices;
    vertices.reserve(placed.size());
    for (Vec2 p : placed) vertices.push_back(ToB2(p));
    b2ChainShape chain;
    chain.CreateChain(vertices.data(), static_cast<int>(vertices.size()), ToB2(before),
                      ToB2(after));
    b2FixtureDef def = def_;
    def.shape = &chain;
    out_.push_back(body_->CreateFixture(&def));
}

}  // namespace engine
