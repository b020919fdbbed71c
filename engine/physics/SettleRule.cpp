/*
 * Puts an island of bodies to sleep when its awake members have only trembled in place for a whole
 * watch. AfterStep runs after each physics step, flags bodies that wander from their mark and,
 * when the time is up, calls EndWatch. That gathers islands from awake seeds, sleeps the still
 * ones and marks whatever stays awake for the next watch. Counters stamped into the marks tell old
 * marks from current ones, so nothing has to be cleared between passes.
 */
#include "engine/physics/SettleRule.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>

#include <cmath>

#include "engine/physics/Rigidbody2D.h"

namespace engine {

SettleMark* SettleRule::MarkOf(b2Body& body) {
    auto* rb = reinterpret_cast<Rigidbody2D*>(body.GetUserData().pointer);
    return rb ? &rb->settle_ : nullptr;
}

void SettleRule::AfterStep(const std::vector<MovingBody>& moving, float dt) {
    for (const auto& [body, rb] : moving) {
        if (!body->IsAwake()) continue;
        SettleMark& m = rb->settle_;
        // A body that drifts out and comes back still counts as strayed; only a new mark clears
        // the flag.
        if (m.strayed || m.watch != watch_) continue;
        b2Vec2 p = body->GetPosition();
        float dx = p.x - m.at.x, dy = p.y - m.at.y;
        if (dx * dx + dy * dy > kDrift * kDrift || std::fabs(body->GetAngle() - m.angle) > kTurn)
            m.strayed = true;
    }
    elapsed_ += dt;
    if (elapsed_ < kWatch) return;
    // The overshoot is dropped, not carried over: steps of 0.3 s end the watch at 2.1 s.
    elapsed_ = 0;
    EndWatch(moving);
}

bool SettleRule::KeptStill(const b2Body& body, const SettleMark& mark) const {
    // Asleep, it has not moved; woken during the watch, it has not been watched for long enough.
    if (!body.IsAwake()) return true;
    return mark.watch == watch_ && !mark.strayed && body.IsSleepingAllowed() &&
           body.GetLinearVelocity().LengthSquared() <= kSpeed * kSpeed &&
           std::fabs(body.GetAngularVelocity()) <= kSpin;
}

bool SettleRule::Reach(b2Body* body) {
    if (body->GetType() == b2_staticBody || !body->IsEnabled()) return false;
    SettleMark* m = MarkOf(*body);
    if (!m || m->visit == visit_) return false;
    // Stamped when pushed, so a body reached through several contacts or joints enters the stack
    // once.
    m->visit = visit_;
    stack_.push_back(body);
    return true;
}

bool SettleRule::GatherIsland(b2Body* seed) {
    island_.clear();
    stack_.clear();
    if (!Reach(seed)) return false;
    bool still = true;
    while (!stack_.empty()) {
        b2Body* b = stack_.back();
        stack_.pop_back();
        island_.push_back(b);
        // One restless body settles the answer, yet the walk goes on: the whole island must be
        // stamped so that EndWatch does not gather it again from another member.
        still = still && KeptStill(*b, *MarkOf(*b));
        for (b2ContactEdge* ce = b->GetContactList(); ce; ce = ce->next) {
            const b2Contact* c = ce->contact;
            if (c->IsEnabled() && c->IsTouching() && !c->GetFixtureA()->IsSensor() &&
                !c->GetFixtureB()->IsSensor())
                Reach(ce->other);
        }
        for (b2JointEdge* je = b->GetJointList(); je; je = je->next) Reach(je->other);
    }
    return still;
}

void SettleRule::EndWatch(const std::vector<MovingBody>& moving) {
    // Zero is what a fresh mark holds, so a counter that wraps round skips it.
    if (++visit_ == 0) ++visit_;
    for (const auto& [body, rb] : moving) {
        if (!body->IsAwake() || !body->IsEnabled() || rb->settle_.visit == visit_) continue;
        if (!GatherIsland(body)) continue;
        for (b2Body* b : island_) {
            if (!b->IsAwake()) continue;
            b->SetAwake(false);
            ++settled_;
        }
    }
    // Only the bodies awake now are watched: one woken later waits for the next watch.
    if (++watch_ == 0) ++watch_;
    // Since fresh marks hold 0 and watch_ starts at 1, the first watch can only hand out marks.
    for (const auto& [body, rb] : moving) {
        if (!body->IsAwake()) continue;
        SettleMark& m = rb->settle_;
        m.at = {body->GetPosition().x, body->GetPosition().y};
        m.angle = body->GetAngle();
        m.watch = watch_;
        m.strayed = false;
    }
}

}  // namespace engine
