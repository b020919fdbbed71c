/*
 * Runs the Box2D simulation and keeps it in step with the game objects. Step applies forces,
 * pushes written object poses into bodies, starts requested moves and makes waiting joints, then
 * lets Box2D advance and writes the new body poses back to the objects. Contacts and joint breaks
 * are queued as events on the way, and Step hands them to the behaviours last. Joints and queries
 * reach the running world through Current(), which is null when there is none.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/Effector2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

PhysicsWorld* gCurrent = nullptr;

bool CanReceive(const GameObject* go) {
    return go && go->activeInHierarchy() && !go->destroyQueued();
}

// Every behaviour on the object, enabled or not, as long as the object stays live: a callback
// may deactivate or destroy it on the way.
template <class Call>
void SendToBehaviours(GameObject* go, Call call) {
    for (size_t i = 0; i < go->components().size() && CanReceive(go); ++i)
        if (auto* b = go->components()[i]->AsBehaviour()) call(*b);
}

// The collider's object and, when it is another one, the object of the body it sits on.
template <class Call>
void SendToSide(Collider2D& own, Call call) {
    GameObject* go = own.gameObject();
    Rigidbody2D* rb = own.attachedRigidbody();
    GameObject* bodyObject = rb ? rb->gameObject() : nullptr;
    if (CanReceive(go)) SendToBehaviours(go, call);
    // The body's object is checked only after the collider's own behaviours have run, because they
    // may have switched it off.
    if (bodyObject && bodyObject != go && CanReceive(bodyObject))
        SendToBehaviours(bodyObject, call);
}

// Builds the contact as `own` sees it. The event's velocity and normal are told from a's side, so
// b's view passes a sign of -1. With an event normal of (1, 0), a gets (-1, 0) and b gets (1, 0):
// each receives a normal pointing towards itself.
Collision2D Seen(Collider2D* own, Collider2D* other, const PhysicsEvent& e, float sign) {
    Collision2D c;
    c.otherCollider = own;
    c.otherRigidbody = own->attachedRigidbody();
    c.collider = other;
    c.rigidbody = other ? other->attachedRigidbody() : nullptr;
    c.gameObject = other ? other->gameObject() : nullptr;
    c.relativeVelocity = e.relativeVelocity * sign;
    c.contactCount = e.pointCount;
    for (int i = 0; i < e.pointCount; ++i) c.contacts[i] = {e.points[i], e.normal * -sign};
    return c;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : world_(b2Vec2(0, -9.81f)) {
    b2BodyDef def;
    // A default body definition is static. Joints without a connected body attach to this one, and
    // BodyCount leaves it out.
    ground_ = world_.CreateBody(&def);
    recorder_ = std::make_unique<ContactRecorder>(events_);
    world_.SetContactFilter(recorder_.get());
    world_.SetContactListener(recorder_.get());
    world_.SetDestructionListener(this);
    events_.reserve(256);
    dispatching_.reserve(256);
    gCurrent = this;
    GameObject::poseWritten = &PhysicsWorld::OnPoseWritten;
    // Frames without a step (a paused game) must not pile up written objects.
    if (Engine* engine = Engine::Current())
        syncHook_ = engine->AddFrameHook(FramePhase::EndOfFrame, [this] { SyncTransforms(); });
}

PhysicsWorld::~PhysicsWorld() {
    // A later world may have taken over as current, and then the pointer and the pose hook are its
    // own to clear.
    if (gCurrent == this) {
        gCurrent = nullptr;
        GameObject::poseWritten = nullptr;
    }
    world_.SetContactListener(nullptr);
    world_.SetDestructionListener(nullptr);
}

PhysicsWorld* PhysicsWorld::Current() {
    return gCurrent;
}

void PhysicsWorld::OnPoseWritten(GameObject& object) {
    // Listed by Ref, because the object may be destroyed before the next sync, which then finds
    // null and skips it.
    if (gCurrent) gCurrent->written_.emplace_back(&object);
}

Vec2 PhysicsWorld::gravity() const {
    b2Vec2 g = world_.GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 g) {
    world_.SetGravity({g.x, g.y});
}

int PhysicsWorld::BodyCount() const {
    return world_.GetBodyCount() - 1;
}

int PhysicsWorld::AwakeBodyCount() const {
    int n = 0;
    for (const b2Body* b = world_.GetBodyList(); b; b = b->GetNext())
        if (b->IsAwake() && b->IsEnabled()) ++n;
    return n;
}

int PhysicsWorld::JointCount() const {
    return world_.GetJointCount();
}

uint32_t PhysicsWorld::NextStamp() {
    // Zero is the value no collider has been stamped with.
    if (++stamp_ == 0) ++stamp_;
    // A fresh stamp takes the place of clearing a mark on every collider before each query.
    return stamp_;
}

void PhysicsWorld::RefilterAll() {
    // Refilter makes Box2D judge a fixture's pairs again. Without it, existing contacts would go
    // on under the old layer rules.
    for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

void PhysicsWorld::SayGoodbye(b2Joint* joint) {
    // A body went and took this joint with it.
    auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer);
    if (!j) return;
    // Box2D frees the joint right after this call, so a pointer kept here would make a later
    // DestroyJoint act on freed memory.
    j->joint_ = nullptr;
    // Queued again in case the joint can be remade; TryMake drops it if its own or its connected
    // body is gone.
    if (!j->broken_ && j->isActiveAndEnabled()) Enlist(pendingJoints_, j, &Joint2D::pendingSlot_);
}

void PhysicsWorld::SyncTransforms() {
    if (!written_.empty()) {
        // Teleports may write poses again (riding bodies); those wait for the next sync.
        syncing_.swap(written_);
        for (const Ref<GameObject>& ref : syncing_) {
            GameObject* go = ref.get();
            if (!go) continue;
            for (size_t i = 0; i < go->components().size(); ++i) {
                Component* c = go->components()[i].get();
                if (auto* rb = dynamic_cast<Rigidbody2D*>(c))
                    rb->SyncFromObject();
                else if (auto* collider = dynamic_cast<Collider2D*>(c))
                    collider->OnObjectWritten();
            }
        }
        syncing_.clear();
    }
    // Followers are synced on every call, even when no pose was written, and after the written
    // objects.
    for (size_t i = 0; i < followers_.size(); ++i) followers_[i]->SyncFromObject();
}

void PhysicsWorld::AddMoving(Rigidbody2D* rb) {
    if (rb->movingSlot_ >= 0) return;
    rb->movingSlot_ = static_cast<int>(moving_.size());
    moving_.push_back({rb->body_, rb});
}

void PhysicsWorld::RemoveMoving(Rigidbody2D* rb) {
    int i = rb->movingSlot_;
    if (i < 0) return;
    // The last entry moves into the gap, so removal takes constant time and the list's order is
    // not kept.
    moving_[i] = moving_.back();
    moving_[i].rigidbody->movingSlot_ = i;
    moving_.pop_back();
    // Must come last: when rb is itself the final entry, the move above has just written its slot
    // again.
    rb->movingSlot_ = -1;
}

void PhysicsWorld::ApplyForces(float dt) {
    for (ConstantForce2D* f : constantForces_) f->Apply();
    if (effectors_.empty()) return;
    uint32_t stamp = NextStamp();
    for (Effector2D* e : effectors_) e->Apply(dt, stamp);
}

void PhysicsWorld::CreatePendingJoints() {
    for (size_t i = 0; i < pendingJoints_.size();) {
        Joint2D* j = pendingJoints_[i];
        // The index advances only past a joint that waits, since after a removal another entry may
        // sit at the same place.
        if (j->TryMake() == Joint2D::Readiness::Wait) {
            ++i;
            continue;
        }
        Delist(pendingJoints_, j, &Joint2D::pendingSlot_);
    }
}

void PhysicsWorld::WakeNeighbours(b2Body* body, const std::vector<b2Fixture*>* fixtures) {
    auto ours = [fixtures](const b2Fixture* f) {
        return !fixtures || std::find(fixtures->begin(), fixtures->end(), f) != fixtures->end();
    };
    // Box2D measures a contact only while one of its bodies moves; between two at rest it may
    // never have been measured, so it counts as touching.
    auto moving = [](const b2Body* b) { return b->IsAwake() && b->GetType() != b2_staticBody; };
    for (b2ContactEdge* c = body->GetContactList(); c; c = c->next) {
        const b2Contact* contact = c->contact;
        if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) continue;
        if (!ours(contact->GetFixtureA()) && !ours(contact->GetFixtureB())) continue;
        if (contact->IsTouching() || (!moving(body) && !moving(c->other))) c->other->SetAwake(true);
    }
    if (fixtures) return;  // the body stays, and with it what hangs on it
    for (b2JointEdge* j = body->GetJointList(); j; j = j->next) j->other->SetAwake(true);
}

void PhysicsWorld::StartMoves(float dt) {
    for (Rigidbody2D* rb : movers_) {
        b2Body* body = rb->body_;
        rb->velocityBeforeMove_ = {body->GetLinearVelocity().x, body->GetLinearVelocity().y};
        b2Vec2 to{rb->moveTarget_.x, rb->moveTarget_.y};
        // Sets the speed that covers the distance in one step: from x 2 to x 2.5 in 0.02 s is 25
        // units per second. AfterStep puts the earlier velocity back.
        body->SetLinearVelocity((1.0f / dt) * (to - body->GetPosition()));
        body->SetAwake(true);
    }
}

void PhysicsWorld::CheckJointBreaks(b2Body* body, float invDt) {
    for (b2JointEdge* edge = body->GetJointList(); edge;) {
        b2Joint* joint = edge->joint;
        edge = edge->next;  // the joint and its edges go if it breaks
        // Joined bodies share an island, so sleep together: each joint is looked at once,
        // from its own body, or from the other side when its own body is static.
        b2Body* own = joint->GetBodyB();
        if (own != body && own->GetType() != b2_staticBody) continue;
        float force = joint->GetReactionForce(invDt).LengthSquared();
        float torque = std::fabs(joint->GetReactionTorque(invDt));
        // A cheap test against the world's weakest limits, made before the component is read.
        // Force is compared squared to save a root: a reaction of (3, 4) gives 25, which a limit
        // of 5 still holds, as only more than the limit breaks a joint.
        if (force <= weakestBreakForce_ * weakestBreakForce_ && torque <= weakestBreakTorque_)
            continue;
        auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer);
        if (!j || !joint->GetBodyA()->IsEnabled() || !own->IsEnabled()) continue;
        if (force <= j->breakForce_ * j->breakForce_ && torque <= j->breakTorque_) continue;
        // This destroys the Box2D joint now, but the component stays until Deliver has told the
        // behaviours.
        j->Break();
        ++brokenJoints_;
        PhysicsEvent& e = events_.emplace_back();
        e.kind = PhysicsEvent::Kind::JointBreak;
        e.joint = j;
    }
}

void PhysicsWorld::AfterStep(float dt) {
    float invDt = 1.0f / dt;
    for (Rigidbody2D* rb : movers_) {
        rb->hasMove_ = false;
        rb->body_->SetLinearVelocity({rb->velocityBeforeMove_.x, rb->velocityBeforeMove_.y});
    }
    movers_.clear();
    for (const MovingBody& m : moving_) {
        b2Body* body = m.body;
        if (!body->IsAwake() || !body->IsEnabled()) continue;
        Rigidbody2D* rb = m.rigidbody;
        // Comes before the riding check, so that joints on riding bodies can break too.
        if (body->GetJointList()) CheckJointBreaks(body, invDt);
        if (rb->riding_) continue;
        GameObject* go = rb->gameObject();
        // Box2D has no notice of a layer change, so the fixtures are refiltered when the object's
        // layer differs from the one last seen.
        if (go->layer() != rb->layer_) {
            rb->layer_ = go->layer();
            for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
        }
        b2Vec2 p = body->GetPosition();
        float angle = body->GetAngle();
        if (p.x == rb->writtenPosition_.x && p.y == rb->writtenPosition_.y &&
            angle == rb->writtenAngle_)
            continue;
        rb->writtenPosition_ = {p.x, p.y};
        rb->writtenAngle_ = angle;
        go->SetWorldPoseFromBody({p.x, p.y}, angle * kRad2Deg);
    }
}

void PhysicsWorld::Step(float dt) {
    // Guards the divisions by dt in StartMoves and AfterStep.
    if (dt <= 0) return;
    using Clock = std::chrono::steady_clock;
    using Ms = std::chrono::duration<double, std::milli>;
    const Clock::time_point start = Clock::now();
    ApplyForces(dt);
    // Written poses must reach the bodies first, since StartMoves measures from the body's
    // position and joints are made between bodies where they now stand.
    SyncTransforms();
    StartMoves(dt);
    CreatePendingJoints();
    const Clock::time_point boxStart = Clock::now();
    world_.Step(dt, kVelocityIterations, kPositionIterations);
    const Clock::time_point boxEnd = Clock::now();
    AfterStep(dt);
    settle_.AfterStep(moving_, dt);
    // Riders go where their carriers' write-back put their objects.
    for (size_t i = 0; i < followers_.size(); ++i) followers_[i]->SyncFromObject();
    boxStepMs_ += Ms(boxEnd - boxStart).count();
    stepMs_ += Ms(Clock::now() - start).count();
    // Runs last, with Box2D unlocked and the timings taken, so callbacks may change bodies and
    // their cost stays out of stepMs_.
    DispatchEvents();
}

void PhysicsWorld::DispatchEvents() {
    // Callbacks may end contacts (by disabling or destroying things); those events belong to
    // the next dispatch.
    dispatching_.swap(events_);
    for (const PhysicsEvent& e : dispatching_) Deliver(e);
    dispatching_.clear();
}

void PhysicsWorld::Deliver(const PhysicsEvent& e) {
    using Kind = PhysicsEvent::Kind;
    if (e.kind == Kind::JointBreak) {
        Joint2D* j = e.joint.get();
        if (!j) return;
        GameObject* go = j->gameObject();
        if (CanReceive(go)) SendToBehaviours(go, [&](Behaviour& b) { b.OnJointBreak2D(*j); });
        GameObject::Destroy(j);
        return;
    }
    Collider2D* a = e.a.get();
    Collider2D* b = e.b.get();
    if (e.kind == Kind::TriggerEnter) {
        if (!a || !b) return;
        if (a->isActiveAndEnabled() && b->isActiveAndEnabled())
            SendToSide(*a, [&](Behaviour& r) { r.OnTriggerEnter2D(*b); });
        // The first side's callbacks may have disabled either collider, so both are checked again.
        if (b->isActiveAndEnabled() && a->isActiveAndEnabled())
            SendToSide(*b, [&](Behaviour& r) { r.OnTriggerEnter2D(*a); });
        return;
    }
    bool enter = e.kind == Kind::CollisionEnter;
    // An enter needs both sides, which also lets the checks below read the other collider without
    // testing it for null.
    if (enter && (!a || !b)) return;
    // An exit reaches whichever side is still there to hear it.
    if (a && a->isActiveAndEnabled() && (!enter || b->isActiveAndEnabled())) {
        // On an exit the other side may be null, and Seen then leaves the fields that describe it
        // null.
        Collision2D c = Seen(a, b, e, 1);
        SendToSide(*a,
                   [&](Behaviour& r) { enter ? r.OnCollisionEnter2D(c) : r.OnCollisionExit2D(c); });
    }
    if (b && b->isActiveAndEnabled() && (!enter || a->isActiveAndEnabled())) {
        Collision2D c = Seen(b, a, e, -1);
        SendToSide(*b,
                   [&](Behaviour& r) { enter ? r.OnCollisionEnter2D(c) : r.OnCollisionExit2D(c); });
    }
}

}  // namespace engine
