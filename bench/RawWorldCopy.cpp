/*
 * Rebuilds a running Box2D world inside a second one and steps the copy on its own. The
 * constructor works in a fixed order: layers become filter bits, then come bodies with their
 * fixtures, then joints, then contacts. Joints look their bodies up in copyOf_, and contacts are
 * matched through the fixture map filled along with the bodies. Afterwards AddSteadyPush finds its
 * target through the same copyOf_, and Step applies the stored pushes before it advances the
 * world.
 */
#include "RawWorldCopy.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_contact_manager.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_weld_joint.h>

#include <map>
#include <tuple>

namespace bench {
namespace {

// Box2D keeps the state it warm-starts from (contact flags, joint impulses) protected; member
// pointers taken in a derived class's scope read and write it through the public types.
struct ContactState : b2Contact {
    static constexpr uint32 b2Contact::*flags = &ContactState::m_flags;
    static constexpr uint32 touching = e_touchingFlag;
};
struct WeldState : b2WeldJoint {
    static constexpr b2Vec3 b2WeldJoint::*impulse = &WeldState::m_impulse;
};
struct HingeState : b2RevoluteJoint {
    static constexpr b2Vec2 b2RevoluteJoint::*impulse = &HingeState::m_impulse;
    static constexpr float b2RevoluteJoint::*motor = &HingeState::m_motorImpulse;
    static constexpr float b2RevoluteJoint::*lower = &HingeState::m_lowerImpulse;
    static constexpr float b2RevoluteJoint::*upper = &HingeState::m_upperImpulse;
};

using FixturePair = std::tuple<b2Fixture*, int, b2Fixture*, int>;

// Gives the same key whichever fixture comes first, so a pair listed in opposite order in the two
// worlds still matches. The fixtures are passed apart from the contact so that a copy's contact
// can be looked up by its source fixtures.
FixturePair PairOf(b2Contact* c, b2Fixture* a, b2Fixture* b) {
    FixturePair one{a, c->GetChildIndexA(), b, c->GetChildIndexB()};
    FixturePair other{b, c->GetChildIndexB(), a, c->GetChildIndexA()};
    return std::min(one, other);
}

b2BodyDef DefOf(const b2Body& b) {
    b2BodyDef def;
    def.type = b.GetType();
    def.position = b.GetPosition();
    def.angle = b.GetAngle();
    def.linearVelocity = b.GetLinearVelocity();
    def.angularVelocity = b.GetAngularVelocity();
    def.linearDamping = b.GetLinearDamping();
    def.angularDamping = b.GetAngularDamping();
    def.allowSleep = b.IsSleepingAllowed();
    def.awake = b.IsAwake();
    def.fixedRotation = b.IsFixedRotation();
    def.bullet = b.IsBullet();
    def.enabled = b.IsEnabled();
    def.gravityScale = b.GetGravityScale();
    return def;
}

}  // namespace

RawWorldCopy::RawWorldCopy(b2World& source,
                           const std::function<int(b2Fixture&)>& layerOf,
                           const std::function<bool(int, int)>& collides)
    : world_(source.GetGravity()) {
    // One category bit per layer in use.
    std::map<int, int> bitOf;
    for (b2Body* b = source.GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            bitOf.emplace(layerOf(*f), 0);
    unfiltered_ = bitOf.size() > 16;
    int next = 0;
    // Bits follow ascending layer numbers: layers 0, 8 and 10 get bits 0, 1 and 2.
    for (auto& [layer, bit] : bitOf) bit = next++;
    auto filterOf = [&](int layer) {
        b2Filter filter;
        // The default filter lets everything meet; with more than 16 layers the shift below would
        // not fit the 16-bit category.
        if (unfiltered_) return filter;
        filter.categoryBits = uint16_t(1u << bitOf[layer]);
        filter.maskBits = 0;
        // With layers 0, 8 and 10, a layer 8 that meets the other two but not itself gets the mask
        // 1 | 4 = 5. Box2D checks both fixtures' masks, so collides has to agree in both
        // directions for a pair to meet.
        for (const auto& [other, bit] : bitOf)
            if (collides(layer, other)) filter.maskBits |= uint16_t(1u << bit);
        return filter;
    };

    std::unordered_map<b2Fixture*, b2Fixture*> sourceOf;
    // Box2D lists bodies newest first; copied oldest first, the copy lists them alike.
    std::vector<b2Body*> bodies;
    for (b2Body* b = source.GetBodyList(); b; b = b->GetNext()) bodies.push_back(b);
    for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) {
        b2Body& from = **it;
        b2BodyDef def = DefOf(from);
        b2Body* to = world_.CreateBody(&def);
        copyOf_[&from] = to;
        std::vector<b2Fixture*> fixtures;
        for (b2Fixture* f = from.GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
        // A body's fixture list is newest first as well, hence the second reversal.
        for (auto f = fixtures.rbegin(); f != fixtures.rend(); ++f) {
            b2FixtureDef fd;
            fd.shape = (*f)->GetShape();
            fd.friction = (*f)->GetFriction();
            fd.restitution = (*f)->GetRestitution();
            fd.restitutionThreshold = (*f)->GetRestitutionThreshold();
            fd.density = (*f)->GetDensity();
            fd.isSensor = (*f)->IsSensor();
            fd.filter = filterOf(layerOf(**f));
            sourceOf[to->CreateFixture(&fd)] = *f;
        }
        // Comes after the fixtures, because adding one with density recomputes the mass and would
        // overwrite values set earlier.
        if (from.GetType() == b2_dynamicBody) {
            b2MassData mass;
            from.GetMassData(&mass);
            to->SetMassData(&mass);
        }
        to->SetAwake(from.IsAwake());
    }

    std::vector<b2Joint*> joints;
    for (b2Joint* j = source.GetJointList(); j; j = j->GetNext()) joints.push_back(j);
    for (auto it = joints.rbegin(); it != joints.rend(); ++it) {
        b2Joint* j = *it;
        b2Body* a = copyOf_[j->GetBodyA()];
        b2Body* b = copyOf_[j->GetBodyB()];
        switch (j->GetType()) {
        case e_weldJoint: {
            auto* w = static_cast<b2WeldJoint*>(j);
            b2WeldJointDef def;
            def.bodyA = a;
            def.bodyB = b;
            // Read from the joint rather than derived from the present poses, so a weld that has
            // been pulled slightly apart keeps that error to be solved instead of taking it as its
            // rest position.
            def.localAnchorA = w->GetLocalAnchorA();
            def.localAnchorB = w->GetLocalAnchorB();
            def.referenceAngle = w->GetReferenceAngle();
            def.stiffness = w->GetStiffness();
            def.damping = w->GetDamping();
            def.collideConnected = w->GetCollideConnected();
            // A new joint starts with zero impulse, so the source's value can only be written in
            // after creation.
            static_cast<b2WeldJoint*>(world_.CreateJoint(&def))->*WeldState::impulse =
                w->*WeldState::impulse;
            break;
        }
        case e_revoluteJoint: {
            auto* r = static_cast<b2RevoluteJoint*>(j);
            b2RevoluteJointDef def;
            def.bodyA = a;
            def.bodyB = b;
            def.localAnchorA = r->GetLocalAnchorA();
            def.localAnchorB = r->GetLocalAnchorB();
            def.referenceAngle = r->GetReferenceAngle();
            def.enableLimit = r->IsLimitEnabled();
            def.lowerAngle = r->GetLowerLimit();
            def.upperAngle = r->GetUpperLimit();
            def.enableMotor = r->IsMotorEnabled();
            def.motorSpeed = r->GetMotorSpeed();
            def.maxMotorTorque = r->GetMaxMotorTorque();
            def.collideConnected = r->GetCollideConnected();
            auto* made = static_cast<b2RevoluteJoint*>(world_.CreateJoint(&def));
            made->*HingeState::impulse = r->*HingeState::impulse;
            made->*HingeState::motor = r->*HingeState::motor;
            made->*HingeState::lower = r->*HingeState::lower;
            made->*HingeState::upper = r->*HingeState::upper;
            break;
        }
        default:
            ++skippedJoints_;
        }
    }

    // The contacts as the source has them, touching and with their impulses, so that the first
    // step neither wakes what rests nor solves from zero.
    std::map<FixturePair, b2Contact*> sourceContacts;
    for (b2Contact* c = source.GetContactList(); c; c = c->GetNext())
        sourceContacts[PairOf(c, c->GetFixtureA(), c->GetFixtureB())] = c;
    // Contacts normally appear during a step; made now, they can be matched before the first one.
    // The joints must exist already, or pairs whose joint forbids collision would get a contact
    // here.
    const_cast<b2ContactManager&>(world_.GetContactManager()).FindNewContacts();
    for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext()) {
        auto it = sourceContacts.find(
            PairOf(c, sourceOf[c->GetFixtureA()], sourceOf[c->GetFixtureB()]));
        if (it == sourceContacts.end()) continue;
        b2Contact* from = it->second;
        *c->GetManifold() = *from->GetManifold();
        // Only the touching bit is taken over: a new contact with just the enabled flag (4) and a
        // source that touches (2) give 6.
        c->*ContactState::flags = (c->*ContactState::flags & ~ContactState::touching) |
                                  (from->*ContactState::flags & ContactState::touching);
    }
}

void RawWorldCopy::AddSteadyPush(b2Body* source, b2Vec2 force, b2Vec2 relativeForce,
                                 float torque) {
    auto it = copyOf_.find(source);
    // A body that was not copied is ignored, and several pushes on one body add up.
    if (it != copyOf_.end()) pushes_.push_back({it->second, force, relativeForce, torque});
}

void RawWorldCopy::Step(float dt) {
    for (const Push& p : pushes_) {
        if (!p.body->IsEnabled()) continue;
        // On a body turned by 90 degrees, a relative force of (1, 0) pushes along (0, 1).
        b2Vec2 force = p.force + b2Mul(p.body->GetTransform().q, p.relativeForce);
        // Zero pushes are skipped because applying one with the wake argument true would rouse a
        // sleeping body. Box2D by default clears forces after a step, so they are applied afresh
        // each time.
        if (force.LengthSquared() > 0) p.body->ApplyForceToCenter(force, true);
        if (p.torque != 0) p.body->ApplyTorque(p.torque, true);
    }
    world_.Step(dt, 8, 3);
}

}  // namespace bench
