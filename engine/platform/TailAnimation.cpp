/*
 * Lays a chain of objects out each frame as a body trailing from the anchor to a moving head.
 * SetChain measures the gaps and rest angles into arrays that share one index, LateUpdate solves
 * the link positions in the anchor's frame, and PlaceLinks turns them into world transforms.
 * points_ lives on between frames, so each solve starts from the shape the last one left.
 */
#include "engine/platform/TailAnimation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FieldReader.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TailAnimation, "TailAnimation")

namespace {

// Degrees counterclockwise from +x, the unit the Euler angles here use; a zero vector gives 0.
float AngleOf(Vec2 d) {
    return std::atan2(d.y, d.x) * kRad2Deg;
}

// `from` moved to `length` from `to`, keeping its direction; straight up when they coincide.
Vec2 AtDistance(Vec2 from, Vec2 to, float length) {
    Vec2 d = (from - to).Normalized();
    if (d.LengthSquared() == 0) d = {0, 1};
    return to + d * length;
}

}  // namespace

void TailAnimation::SetChain(const std::vector<GameObject*>& links) {
    links_.clear();
    spacing_.clear();
    restFacing_.clear();
    points_.clear();
    GameObject* anchor = gameObject();
    Vec2 previous{0, 0};
    for (GameObject* link : links) {
        // Nulls are dropped before anything is recorded, so the arrays stay aligned and the gap
        // runs from the last link kept.
        if (!link) continue;
        Vec2 at = anchor->InverseTransformPoint(link->position()).xy();
        links_.emplace_back(link);
        spacing_.push_back(Vec2::Distance(previous, at));
        points_.push_back(at);
        previous = at;
    }
    totalLength_ = 0;
    for (float gap : spacing_) totalLength_ += gap;
    for (size_t i = 0; i < links_.size(); ++i) {
        GameObject* link = links_[i].get();
        // The last link faces on, away from the one before it.
        Vec2 d = i + 1 < links_.size()
                     ? links_[i + 1]->position().xy() - link->position().xy()
                     : link->position().xy() -
                           (i > 0 ? links_[i - 1]->position().xy() : anchor->position().xy());
        // A link turned 30° whose successor lies at 90° stores 60; when that direction later
        // becomes 120°, PlaceLinks turns the link to 60°.
        restFacing_.push_back(AngleOf(d) - link->eulerAngles().z);
    }
}

void TailAnimation::LateUpdate() {
    if (links_.empty()) return;
    GameObject* anchor = gameObject();
    Vec2 goal = points_.back();
    if (GameObject* target = target_.get()) {
        Vec2 step = anchor->InverseTransformPoint(target->position()).xy() - goal;
        // At speed 80 and a 0.02 s frame the head may move 1.6; a shorter remainder is taken
        // whole, so it never overshoots.
        float reach = maxHeadSpeed * Time::deltaTime;
        goal += step.Length() > reach ? step.Normalized() * reach : step;
    }
    if (goal.Length() >= totalLength_) {
        // Out of reach: straight at it.
        Vec2 along = goal.Normalized();
        float at = 0;
        // The running sum turns gaps of 2, 3 and 4 into distances of 2, 5 and 9 from the anchor.
        for (size_t i = 0; i < points_.size(); ++i) points_[i] = along * (at += spacing_[i]);
        PlaceLinks();
        return;
    }
    for (int pass = 0; pass < kPasses; ++pass) {
        points_.back() = goal;
        // The test runs before the decrement, so this visits the last but one link down to 0, and
        // nothing for a single link.
        for (size_t i = points_.size() - 1; i-- > 0;)
            points_[i] = AtDistance(points_[i], points_[i + 1], spacing_[i + 1]);
        Vec2 previous{0, 0};
        // Fixing the gaps from the anchor can pull the head off the goal, so the next pass puts it
        // back first.
        for (size_t i = 0; i < points_.size(); ++i) {
            points_[i] = AtDistance(points_[i], previous, spacing_[i]);
            previous = points_[i];
        }
    }
    PlaceLinks();
}

void TailAnimation::PlaceLinks() {
    GameObject* anchor = gameObject();
    float anchorAngle = anchor->eulerAngles().z;
    for (size_t i = 0; i < links_.size(); ++i) {
        GameObject* link = links_[i].get();
        // A destroyed link still has its point solved, so its neighbours keep their places and a
        // gap shows.
        if (!link) continue;
        Vec2 d = i + 1 < points_.size() ? points_[i + 1] - points_[i]
                                        : points_[i] - (i > 0 ? points_[i - 1] : Vec2{0, 0});
        Vec3 world = anchor->TransformPoint({points_[i].x, points_[i].y, 0});
        // The solve is flat, so each link keeps its own depth.
        world.z = link->position().z;
        float angle = anchorAngle + AngleOf(d) - restFacing_[i];
        link->SetPositionAndRotation(world, Quat::Euler(0, 0, angle));
    }
}

void TailAnimation::Read(const Json& fields, TemplateContext& ctx) {
    FieldReader(fields, ctx).Read("maxHeadSpeed", maxHeadSpeed);
}

}  // namespace engine
