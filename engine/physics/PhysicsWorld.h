#pragma once

#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/FrameHook.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/MovingBody.h"
#include "engine/physics/PhysicsEvent.h"
#include "engine/physics/SettleRule.h"

namespace engine {

class Collider2D;
class ConstantForce2D;
class ContactRecorder;
class Effector2D;
class GameObject;
class Joint2D;
class Rigidbody2D;

// The scene's Box2D world and the bridge between it and the object tree. A step applies the
// force fields, moves the bodies whose objects were moved, steps Box2D, breaks overloaded
// joints, writes the bodies' poses back to their objects, sends islands that have come to
// rest to sleep (see SettleRule) and then delivers the callbacks.
class PhysicsWorld : b2DestructionListener {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the running engine, if any.
    static PhysicsWorld* Current();

    void Step(float dt);
    // Moves the bodies of objects written since the last sync; queries call it first.
    void SyncTransforms();

    Vec2 gravity() const;
    void SetGravity(Vec2 g);

    // Bodies made for rigidbodies and for colliders without one.
    int BodyCount() const;
    int AwakeBodyCount() const;
    int JointCount() const;
    // Since this world was made.
    int BrokenJointCount() const { return brokenJoints_; }
    // Since this world was made: bodies sent to sleep by the settle rule, not by Box2D.
    int SettledBodyCount() const { return settle_.settledBodies(); }
    // Real milliseconds spent in Step before its callbacks, and in Box2D's step inside it,
    // since this world was made.
    double stepMs() const { return stepMs_; }
    double boxStepMs() const { return boxStepMs_; }

    b2World& world() { return world_; }
    const b2World& world() const { return world_; }
    // The static body that joints without a connected body hold on to.
    b2Body* groundBody() const { return ground_; }
    // Re-runs the layer filter on every fixture, after the collision matrix changed.
    void RefilterAll();
    // A fresh mark for "seen in this pass", so passes over fixtures count each collider once.
    uint32_t NextStamp();

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class Joint2D;
    friend class ConstantForce2D;
    friend class Effector2D;

    static void OnPoseWritten(GameObject& object);
    // Wakes whatever touches or hangs on `body` (only on `fixtures` of it, if given) before it
    // leaves the world. Box2D wakes the bodies of a contact it has measured as touching, but it
    // never measures one between two bodies at rest, such as blocks that started asleep: without
    // this, what rested on a vanished block would float where it slept.
    static void WakeNeighbours(b2Body* body, const std::vector<b2Fixture*>* fixtures = nullptr);
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture*) override {}

    template <class T>
    static void Enlist(std::vector<T*>& list, T* item, int T::*slot);
    template <class T>
    static void Delist(std::vector<T*>& list, T* item, int T::*slot);
    void AddMoving(Rigidbody2D* rb);
    void RemoveMoving(Rigidbody2D* rb);

    void ApplyForces(float dt);
    void StartMoves(float dt);
    void CreatePendingJoints();
    // Over the awake bodies only: breaks overloaded joints, then writes poses back.
    void AfterStep(float dt);
    void CheckJointBreaks(b2Body* body, float invDt);
    void DispatchEvents();
    void Deliver(const PhysicsEvent& e);

    b2World world_;
    b2Body* ground_ = nullptr;
    std::vector<PhysicsEvent> events_;
    std::vector<PhysicsEvent> dispatching_;
    std::unique_ptr<ContactRecorder> recorder_;
    FrameHook syncHook_;
    SettleRule settle_;

    // Objects written since the last sync (weak: they may die before it).
    std::vector<Ref<GameObject>> written_;
    std::vector<Ref<GameObject>> syncing_;
    // Dynamic and kinematic bodies: their poses are written back after each step.
    std::vector<MovingBody> moving_;
    // Kinematic or static bodies riding on another body's object: they follow their object.
    std::vector<Rigidbody2D*> followers_;
    // Bodies with a MovePosition for the coming step.
    std::vector<Rigidbody2D*> movers_;
    std::vector<Joint2D*> pendingJoints_;
    std::vector<ConstantForce2D*> constantForces_;
    std::vector<Effector2D*> effectors_;
    // No joint breaks below these: most joints are rejected without looking at their component.
    float weakestBreakForce_ = INFINITY;
    float weakestBreakTorque_ = INFINITY;
    int brokenJoints_ = 0;
    uint32_t stamp_ = 0;
    double stepMs_ = 0;
    double boxStepMs_ = 0;
};

// Unordered lists with O(1) removal: each member remembers its slot.
template <class T>
void PhysicsWorld::Enlist(std::vector<T*>& list, T* item, int T::*slot) {
    if (item->*slot >= 0) return;
    item->*slot = static_cast<int>(list.size());
    list.push_back(item);
}

template <class T>
void PhysicsWorld::Delist(std::vector<T*>& list, T* item, int T::*slot) {
    int i = item->*slot;
    if (i < 0) return;
    T* last = list.back();
    list[i] = last;
    last->*slot = i;
    list.pop_back();
    item->*slot = -1;
}

}  // namespace engine
