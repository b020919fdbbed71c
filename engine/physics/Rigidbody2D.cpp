/*
 * Keeps a Box2D body in step with its component and object. While a body exists, setters store the
 * value and pass it on, and getters such as velocity() ask the body; without one the stored fields
 * answer, and CreateBody applies them later. Poses written to the object reach the body through
 * SyncFromObject, which compares pose versions. The body also sits in lists owned by PhysicsWorld,
 * so creation, type changes and destruction have to keep those lists matched to it.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_joint.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/WorldLimits.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FieldReader.h"

namespace engine {
namespace {

b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

}  // namespace

ENGINE_REGISTER_COMPONENT(Rigidbody2D, "Rigidbody2D")

Rigidbody2D::~Rigidbody2D() {
    DestroyBody();
}

// A body that was merely disabled is reused with its state and joints. One is created when none
// exists yet, including after CreateBody refused an earlier pose.
void Rigidbody2D::OnEnable() {
    if (body_)
        body_->SetEnabled(true);
    else
        CreateBody();
}

void Rigidbody2D::OnDisable() {
    if (!body_) return;
    // Whatever rests or hangs on this body loses its hold now, asleep or not.
    PhysicsWorld::WakeNeighbours(body_);
    // Disabling destroys the body's contacts, so the neighbours have to be found before this call.
    body_->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
    DestroyBody();
}

// Builds the body from the stored fields and the object's current pose. With no world, or a pose
// out of range, body_ stays null and the setters go on filling the fields.
void Rigidbody2D::CreateBody() {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) return;
    GameObject* go = gameObject();
    float angle = go->eulerAngles().z;
    if (!WorldLimits::InReach(go->position().xy()) || !WorldLimits::Bounded(angle))
        return WorldLimits::Refuse("a body at its pose", go->name());
    b2BodyDef def;
    def.type = ToB2(type_);
    def.position = ToB2(go->position().xy());
    def.angle = angle * kDeg2Rad;
    def.linearVelocity = ToB2(velocity_);
    def.angularVelocity = angularVelocity_ * kDeg2Rad;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation_;
    def.bullet = continuous_;
    def.allowSleep = sleepMode_ != SleepMode::NeverSleep;
    def.awake = sleepMode_ != SleepMode::StartAsleep;
    // Leads from a Box2D body back to its component.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world->world().CreateBody(&def);

    // Recording the pose, version and scale used here keeps the next SyncFromObject from taking
    // them for a new move or a scale change.
    go->SetPoseWatched(true);
    syncedVersion_ = go->poseVersion();
    builtScale_ = go->lossyScale();
    writtenPosition_ = go->position().xy();
    writtenAngle_ = def.angle;
    layer_ = go->layer();
    if (type_ != BodyType::Static) world->AddMoving(this);
    RefreshRiding();

    // Colliders that were waiting for this body, or sat on a body further up or of their own.
    for (Collider2D* c : go->GetComponentsInChildren<Collider2D>())
        if (c->isActiveAndEnabled() && c->rigidbody_ != this && c->FindRigidbody() == this) {
            c->Detach();
            c->Attach();
        }
    // Comes after the colliders have attached, because Box2D recomputes a body's mass as fixtures
    // are added, which would replace an explicit mass.
    ApplyMass();
}

// Takes the body out of the world's lists before freeing it, then detaches its colliders and lets
// the surviving ones find another body. Calling it again without a body does nothing, so both
// OnDestroy and the destructor can call it.
void Rigidbody2D::DestroyBody() {
    if (!body_) return;
    PhysicsWorld* world = PhysicsWorld::Current();
    destroying_ = true;
    // Saves the live motion in the fields, so that a body created later starts with it.
    velocity_ = velocity();
    angularVelocity_ = angularVelocity();
    if (world) {
        if (hasMove_) {
            auto& movers = world->movers_;
            // The world holds plain pointers here, and this one must not outlast the body.
            movers.erase(std::remove(movers.begin(), movers.end(), this), movers.end());
            hasMove_ = false;
        }
        world->RemoveMoving(this);
        PhysicsWorld::Delist(world->followers_, this, &Rigidbody2D::followerSlot_);
        // Box2D frees the fixtures and joints with the body; joints hear of it through the
        // world's destruction listener.
        PhysicsWorld::WakeNeighbours(body_);
        world->world().DestroyBody(body_);
    }
    body_ = nullptr;
    std::vector<Collider2D*> orphans;
    // Empties colliders_ first, so the loops run over a list that the calls inside them cannot
    // change. Each collider forgets the old body before any of them attaches elsewhere.
    orphans.swap(colliders_);
    for (Collider2D* c : orphans) c->ForgetBody();
    gameObject()->SetHasBody(false);
    // Colliders that outlive their body move to the next body up, or to one of their own.
    for (Collider2D* c : orphans)
        if (world && c->isActiveAndEnabled() && !c->Dying()) c->Attach();
    destroying_ = false;
}

// Recomputes mass, centre and inertia from the fixtures, then lays the explicit mass and centre
// over them. Only dynamic bodies are touched, since Box2D gives the other types no mass.
void Rigidbody2D::ApplyMass() {
    if (!body_ || type_ != BodyType::Dynamic) return;
    body_->ResetMassData();
    b2MassData data;
    body_->GetMassData(&data);
    if (!useAutoMass_) {
        // Box2D gives inertia about the origin; scale its part about the centre only.
        float centreInertia = data.I - data.mass * data.center.LengthSquared();
        // Say the fixtures give mass 2, centre (1, 0) and inertia 3, so 1 about the centre. An
        // explicit mass of 6 has ratio 3, and the inertia becomes 1 * 3 + 6 * 1 = 9. A zero
        // fixture mass gives ratio 0 instead of dividing by zero.
        float ratio = data.mass > 0 ? mass_ / data.mass : 0;
        data.mass = mass_;
        data.I = centreInertia * ratio + mass_ * data.center.LengthSquared();
    }
    if (hasCenterOfMass_) {
        // Moves the centre by the parallel axis theorem. Continuing that example, a centre at (2,
        // 0) keeps 9 - 6 = 3 about the centre and gives 3 + 6 * 4 = 27 about the origin.
        float centreInertia = data.I - data.mass * data.center.LengthSquared();
        data.center = ToB2(centerOfMass_);
        data.I = centreInertia + data.mass * data.center.LengthSquared();
    }
    body_->SetMassData(&data);
}

// Searches all ancestors, not just the parent, for one with a live body. Enlist and Delist check
// the slot first, so repeating this with an unchanged result does no harm.
void Rigidbody2D::RefreshRiding() {
    PhysicsWorld* world = PhysicsWorld::Current();
    GameObject* go = gameObject();
    bool onBody = false;
    if (type_ != BodyType::Dynamic && go->parent())
        for (GameObject* g = go->parent(); g && !onBody; g = g->parent())
            if (auto* rb = g->GetComponent<Rigidbody2D>(); rb && rb->body_) onBody = true;
    riding_ = onBody;
    // A riding body is carried by its parent's write-back like any other child.
    go->SetHasBody(!riding_);
    if (!world) return;
    if (riding_)
        PhysicsWorld::Enlist(world->followers_, this, &Rigidbody2D::followerSlot_);
    else
        PhysicsWorld::Delist(world->followers_, this, &Rigidbody2D::followerSlot_);
}

void Rigidbody2D::SyncFromObject() {
    GameObject* go = gameObject();
    if (!body_ || go->poseVersion() == syncedVersion_) return;
    // Recorded before the range check, so a refused pose is reported once and not again until the
    // object is written anew.
    syncedVersion_ = go->poseVersion();
    Vec2 p = go->position().xy();
    if (!WorldLimits::InReach(p) || !WorldLimits::Bounded(go->eulerAngles().z))
        return WorldLimits::Refuse("a move", go->name());
    // Stay on the body's own winding so that hinge angles do not jump by a turn.
    float angle = body_->GetAngle();
    // With the body at 370 degrees and the object at 20, the difference is 10 and the body goes to
    // 380 rather than back to 20.
    angle += DeltaAngle(angle * kRad2Deg, go->eulerAngles().z) * kDeg2Rad;
    body_->SetTransform(ToB2(p), angle);
    // SetTransform does not wake a body, so a sleeping one would otherwise hang at its new place.
    if (type_ == BodyType::Dynamic) body_->SetAwake(true);
    writtenPosition_ = p;
    writtenAngle_ = angle;
    Vec3 scale = go->lossyScale();
    if (!(scale == builtScale_)) {
        builtScale_ = scale;
        RebuildJoints();
    }
    RefreshRiding();
}

void Rigidbody2D::RebuildJoints() {
    // Gathers the joints before recreating any, because recreating one may change the list being
    // walked. Joints without a component in their user data are skipped.
    std::vector<Joint2D*> joints;
    for (b2JointEdge* e = body_->GetJointList(); e; e = e->next)
        if (auto* j = reinterpret_cast<Joint2D*>(e->joint->GetUserData().pointer))
            joints.push_back(j);
    for (Joint2D* j : joints) j->Recreate();
}

void Rigidbody2D::SetBodyType(BodyType type) {
    if (type == type_) return;
    // Set before the calls below, since ApplyMass and RefreshRiding both read it.
    type_ = type;
    if (!body_) return;
    PhysicsWorld* world = PhysicsWorld::Current();
    body_->SetType(ToB2(type));
    if (type == BodyType::Static)
        world->RemoveMoving(this);
    else
        world->AddMoving(this);
    // Box2D's SetType resets the mass from the fixtures, so an explicit mass or centre has to be
    // applied again.
    ApplyMass();
    RefreshRiding();
}

Vec2 Rigidbody2D::velocity() const {
    return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    // Checked before storing, so a refused value changes neither the field nor the body.
    if (!WorldLimits::Bounded(v)) return WorldLimits::Refuse("a velocity", gameObject()->name());
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!WorldLimits::Bounded(degreesPerSecond))
        return WorldLimits::Refuse("an angular velocity", gameObject()->name());
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}

// Reports the body's own mass when the colliders decide it or the type is not dynamic, which gives
// 0 for kinematic and static bodies. Otherwise the explicit mass is returned, even before a body
// exists.
float Rigidbody2D::mass() const {
    return body_ && (useAutoMass_ || type_ != BodyType::Dynamic) ? body_->GetMass() : mass_;
}

void Rigidbody2D::SetMass(float mass) {
    // Written as !(mass > 0) so that NaN is rejected along with zero and negative values.
    if (!(mass > 0) || !std::isfinite(mass)) return;
    mass_ = mass;
    useAutoMass_ = false;
    ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool value) {
    // mass_ is kept while auto mass is on, so switching it off brings back the last explicit mass.
    useAutoMass_ = value;
    ApplyMass();
}

Vec2 Rigidbody2D::centerOfMass() const {
    return body_ ? FromB2(body_->GetLocalCenter()) : centerOfMass_;
}

void Rigidbody2D::SetCenterOfMass(Vec2 local) {
    centerOfMass_ = local;
    hasCenterOfMass_ = true;
    ApplyMass();
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
    return body_ ? FromB2(body_->GetWorldCenter()) : gameObject()->position().xy();
}

float Rigidbody2D::inertia() const {
    return body_ ? body_->GetInertia() : 0;
}

// StartAsleep matters only when the body is created; setting it here does not put a running body
// to sleep. Switching to NeverSleep wakes the body.
void Rigidbody2D::SetSleepMode(SleepMode mode) {
    sleepMode_ = mode;
    if (body_) body_->SetSleepingAllowed(mode != SleepMode::NeverSleep);
}

bool Rigidbody2D::IsAwake() const {
    return body_ && body_->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    if (body_) body_->SetAwake(false);
}

void Rigidbody2D::SetFreezeRotation(bool value) {
    freezeRotation_ = value;
    if (body_) body_->SetFixedRotation(value);
}

void Rigidbody2D::SetContinuous(bool value) {
    continuous_ = value;
    if (body_) body_->SetBullet(value);
}

// Without a body the force is dropped, not kept for later. The true passed to Box2D wakes a
// sleeping body, which would otherwise ignore the push.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!body_) return;
    if (!WorldLimits::Bounded(force)) return WorldLimits::Refuse("a force", gameObject()->name());
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(ToB2(force), true);
    else
        body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    if (!body_) return;
    if (!WorldLimits::Bounded(force) || !WorldLimits::InReach(worldPoint))
        return WorldLimits::Refuse("a force", gameObject()->name());
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
    else
        body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    if (!WorldLimits::Bounded(torque)) return WorldLimits::Refuse("a torque", gameObject()->name());
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

void Rigidbody2D::MovePosition(Vec2 position) {
    if (!body_) return;
    if (!WorldLimits::InReach(position)) return WorldLimits::Refuse("a move", gameObject()->name());
    moveTarget_ = position;
    // A second call before the step only replaces the target, so the body is listed in movers_
    // once.
    if (hasMove_) return;
    hasMove_ = true;
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->movers_.push_back(this);
}

// Includes the part that comes from rotation; without a body just the stored linear velocity is
// returned.
Vec2 Rigidbody2D::GetPointVelocity(Vec2 worldPoint) const {
    return body_ ? FromB2(body_->GetLinearVelocityFromWorldPoint(ToB2(worldPoint))) : velocity_;
}

Vec2 Rigidbody2D::position() const {
    return body_ ? FromB2(body_->GetPosition()) : gameObject()->position().xy();
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * kRad2Deg : gameObject()->eulerAngles().z;
}

// Fills the fields only and does not touch a body; CreateBody picks them up.
void Rigidbody2D::Read(const nlohmann::json& fields, TemplateContext& ctx) {
    const FieldReader r(fields, ctx);
    r.ReadEnum("bodyType",
               {{"dynamic", BodyType::Dynamic},
                {"kinematic", BodyType::Kinematic},
                {"static", BodyType::Static}},
               type_);
    r.Read("useAutoMass", useAutoMass_);
    // Read into a local, so a zero or negative value is reported and the previous mass stays.
    float mass = mass_;
    if (r.Read("mass", mass)) {
        if (mass > 0)
            mass_ = mass;
        else
            r.Bad("mass", "a positive number");
    }
    r.Read("gravityScale", gravityScale_);
    r.Read("drag", drag_);
    r.Read("angularDrag", angularDrag_);
    // Without this flag ApplyMass leaves the centre where the fixtures put it.
    if (r.Read("centerOfMass", centerOfMass_)) hasCenterOfMass_ = true;
    r.Read("velocity", velocity_);
    r.Read("angularVelocity", angularVelocity_);
    r.Read("freezeRotation", freezeRotation_);
    r.Read("continuous", continuous_);
    r.ReadEnum("sleepMode",
               {{"startAwake", SleepMode::StartAwake},
                {"startAsleep", SleepMode::StartAsleep},
                {"neverSleep", SleepMode::NeverSleep}},
               sleepMode_);
}

}  // namespace engine
