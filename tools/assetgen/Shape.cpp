/*
 * Turns the geometry keys of a recipe item into a tree of signed-distance objects. parseShape has
 * parseBase pick a class from the "shape" key, then wraps the result in Rotated if "rotate" is
 * given. The set operations call parseShape again for their children, so a child can have its own
 * rotation or be a set operation itself. Nothing in the tree changes after parsing: a distance
 * query passes the point and canvas size from the outer object down to the leaves, and the
 * distances are merged on the way back.
 */
#include "Shape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

#include "Random.h"
#include "Sdf.h"

namespace assetgen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

class Circle : public Shape {
public:
    explicit Circle(const Params& p) : c_(p.vec2("center")), r_(p.number("radius", 1, 0, 1e5f)) {}
    float distance(Vec2 p, Vec2) const override { return sdCircle(p, c_, r_); }

private:
    Vec2 c_;
    float r_;
};

class Ellipse : public Shape {
public:
    explicit Ellipse(const Params& p) : c_(p.vec2("center")), r_(p.vec2("radii")) {
        // Checked by hand because vec2 is given no range here, unlike the number calls.
        if (r_.x <= 0 || r_.y <= 0) p.failKey("radii", "must be positive");
    }
    float distance(Vec2 p, Vec2) const override { return sdEllipse(p, c_, r_); }

private:
    Vec2 c_, r_;
};

// Either an explicit [x, y, w, h] or the whole image shrunk by "inset".
class Rect : public Shape {
public:
    // A given "rect" takes precedence: distance uses the inset only when rect_ is empty.
    explicit Rect(const Params& p) : inset_(p.number("inset", 0, 0, 1e5f)) {
        if (p.has("rect")) {
            auto r = p.numbers("rect", 4);
            if (r[2] <= 0 || r[3] <= 0) p.failKey("rect", "must have a positive width and height");
            rect_ = std::array<float, 4>{r[0], r[1], r[2], r[3]};
        }
        // "radius" is either a list of four corner radii, in the order sdRoundRect expects, or one
        // number copied to all four corners.
        if (p.has("radius") && p.raw("radius").is_array()) {
            auto r = p.numbers("radius", 4);
            std::copy(r.begin(), r.end(), radii_);
        } else {
            std::fill(radii_, radii_ + 4, p.number("radius", 0, 0, 1e5f));
        }
    }
    float distance(Vec2 p, Vec2 canvas) const override {
        if (rect_) {
            const auto& r = *rect_;
            return sdRoundRect(p, {r[0], r[1]}, {r[0] + r[2], r[1] + r[3]}, radii_);
        }
        // The canvas size arrives with the query, so one parsed shape fits images of different
        // sizes. An inset of 10 on a 100 x 60 canvas gives a rectangle from (10, 10) to (90, 50).
        return sdRoundRect(p, {inset_, inset_}, {canvas.x - inset_, canvas.y - inset_}, radii_);
    }

private:
    float inset_;
    std::optional<std::array<float, 4>> rect_;
    float radii_[4];
};

class Polygon : public Shape {
public:
    explicit Polygon(std::vector<Vec2> points, float round)
        : points_(std::move(points)), round_(round) {}
    // Subtracting round_ moves the zero contour outwards, so the polygon grows by that many pixels
    // and its convex corners turn into arcs. With round 3, a point 3 pixels outside the points'
    // outline lies on the edge.
    float distance(Vec2 p, Vec2) const override { return sdPolygon(p, points_) - round_; }

private:
    std::vector<Vec2> points_;
    float round_;
};

class Line : public Shape {
public:
    explicit Line(const Params& p)
        : points_(p.points("points")), half_(p.number("width", 2, 0.1f, 1e5f) / 2) {}
    // A path has no inside of its own; taking off half the width gives it one. With width 6, a
    // point 1 pixel from the path gets 1 - 3 = -2.
    float distance(Vec2 p, Vec2) const override { return sdPolyline(p, points_) - half_; }

private:
    std::vector<Vec2> points_;
    float half_;
};

class Gear : public Shape {
public:
    // "teeth" is read as an integer so that whole teeth fit round the circle and the pattern
    // closes where atan2 jumps from pi to -pi.
    explicit Gear(const Params& p)
        : c_(p.vec2("center")),
          r_(p.number("radius", 10, 1, 1e5f)),
          depth_(p.number("toothDepth", 3, 0, 1e5f)),
          teeth_(static_cast<float>(p.integer("teeth", 8, 3, 200))) {}
    float distance(Vec2 p, Vec2) const override {
        float dx = p.x - c_.x, dy = p.y - c_.y;
        float r = std::hypot(dx, dy);
        // Squared-off cosine gives flat-topped teeth with sloped flanks.
        float wave = std::clamp(std::cos(std::atan2(dy, dx) * teeth_) * 2.5f, -1.0f, 1.0f);
        // The wave of 1 to -1 becomes a rim radius of r_ to r_ - depth_. With radius 10 and
        // toothDepth 3, the rim is at 10 on a tooth and at 7 in a gap.
        float outer = r_ - depth_ * (0.5f - 0.5f * wave);
        // This is the difference along the ray from the centre, not to the nearest point of the
        // rim, so on the sloped flanks it can be larger than the true distance.
        return r - outer;
    }

private:
    Vec2 c_;
    float r_, depth_, teeth_;
};

enum class Op { Union, Subtract, Intersect };

// Folds the parts from left to right, starting from the first, so for Subtract the first part is
// the body and the later ones are cut out of it. With d = -5 in the body and e = -2 in a cutter,
// max(-5, 2) = 2 puts the point outside. The list must not be empty, which parseBase checks.
class Combined : public Shape {
public:
    Combined(Op op, std::vector<ShapePtr> parts) : op_(op), parts_(std::move(parts)) {}
    float distance(Vec2 p, Vec2 canvas) const override {
        float d = parts_[0]->distance(p, canvas);
        for (size_t i = 1; i < parts_.size(); ++i) {
            float e = parts_[i]->distance(p, canvas);
            d = op_ == Op::Union       ? std::min(d, e)
                : op_ == Op::Intersect ? std::max(d, e)
                                       : std::max(d, -e);
        }
        return d;
    }

private:
    Op op_;
    std::vector<ShapePtr> parts_;
};

class Rotated : public Shape {
public:
    // Turns the query point backwards instead of turning the shape, hence the negated angle; the
    // shape then appears turned counter-clockwise about about_. At 90 degrees about the origin, c_
    // is 0 and s_ is -1, so point (0, 5) asks the inner shape about (5, 0).
    Rotated(ShapePtr inner, float degrees, Vec2 about)
        : inner_(std::move(inner)),
          c_(std::cos(-degrees * kPi / 180)),
          s_(std::sin(-degrees * kPi / 180)),
          about_(about) {}
    float distance(Vec2 p, Vec2 canvas) const override {
        float x = p.x - about_.x, y = p.y - about_.y;
        return inner_->distance({about_.x + x * c_ - y * s_, about_.y + x * s_ + y * c_}, canvas);
    }

private:
    ShapePtr inner_;
    float c_, s_;
    Vec2 about_;
};

// An irregular convex-ish chunk, for debris; the same seed gives the same chunk.
std::vector<Vec2> randomPolygon(const Params& p) {
    Vec2 c = p.vec2("center");
    float radius = p.number("radius", 10, 0.5f, 1e5f);
    int vertices = p.integer("vertices", 6, 3, 64);
    float jitter = p.number("jitter", 0.35f, 0, 0.9f);
    // The seed comes from the recipe, not from the layer's render seed, so the outline is fixed
    // when the recipe is parsed.
    Rng rng(mix64(static_cast<uint64_t>(p.integer("seed", 1, 0, 1 << 30))));
    std::vector<Vec2> points;
    for (int i = 0; i < vertices; ++i) {
        // The angle shifts by at most 0.3 of a step either way, so neighbours stay at least 0.4 of
        // a step apart and the vertices keep their order round the centre. The angle is drawn
        // before the radius; swapping the draws would change the chunk that a seed gives.
        float a = 2 * kPi * (static_cast<float>(i) + static_cast<float>(rng.range(-0.3, 0.3))) /
                  static_cast<float>(vertices);
        float r = radius * (1 - jitter * static_cast<float>(rng.uniform()));
        points.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return points;
}

// The function ends in failKey with no return after it, so failKey must not return. The caller is
// left to finish p, because it may still have other keys to read from it.
ShapePtr parseBase(const Params& p) {
    std::string kind = p.text("shape");
    if (kind == "circle") return std::make_unique<Circle>(p);
    if (kind == "ellipse") return std::make_unique<Ellipse>(p);
    if (kind == "rect") return std::make_unique<Rect>(p);
    if (kind == "line") return std::make_unique<Line>(p);
    if (kind == "gear") return std::make_unique<Gear>(p);
    if (kind == "polygon") {
        auto points = p.points("points");
        if (points.size() < 3) p.failKey("points", "needs at least 3 points");
        return std::make_unique<Polygon>(points, p.number("round", 0, 0, 1e5f));
    }
    if (kind == "randomPolygon")
        return std::make_unique<Polygon>(randomPolygon(p), p.number("round", 0, 0, 1e5f));
    if (kind == "union" || kind == "subtract" || kind == "intersect") {
        std::vector<ShapePtr> parts;
        for (const Params& child : p.children("shapes", "shape")) {
            parts.push_back(parseShape(child));
            child.finish();
        }
        // Combined::distance reads parts_[0] without a check, so an empty list has to stop here.
        if (parts.empty()) p.failKey("shapes", "needs at least one shape");
        Op op = kind == "union" ? Op::Union : kind == "subtract" ? Op::Subtract : Op::Intersect;
        return std::make_unique<Combined>(op, std::move(parts));
    }
    p.failKey("shape",
              "\"" + kind +
                  "\" is not one of circle, ellipse, rect, polygon, randomPolygon, line, gear, "
                  "union, subtract, intersect");
}

}  // namespace

ShapePtr parseShape(const Params& p) {
    ShapePtr shape = parseBase(p);
    // Wrapping comes last, so rotating a union turns its parts together as one shape. "about" is
    // read only when "rotate" is present.
    if (p.has("rotate")) {
        float degrees = p.number("rotate", 0, -3600, 3600);
        shape = std::make_unique<Rotated>(std::move(shape), degrees, p.vec2("about"));
    }
    return shape;
}

}  // namespace assetgen
