/*
 * Shared base for the physics tests: a fresh engine with its physics world, helpers that build
 * boxes and advance time in whole fixed steps, and a behaviour that records callbacks. A test
 * usually places objects with Box, runs Steps or Seconds, then reads the state through Body or the
 * world.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

using namespace engine;

// Records every physics callback an object's behaviours get.
class EventLog : public Behaviour {
public:
    struct Entry {
        std::string kind;
        std::string other;
        Vec2 relativeVelocity;
    };
    void OnCollisionEnter2D(const Collision2D& c) override {
        // The entry is stored before onEnter runs, so a hook that destroys or changes things still
        // finds its own contact recorded.
        entries.push_back({"enter", Name(c.gameObject), c.relativeVelocity});
        if (onEnter) onEnter(c);
    }
    void OnCollisionExit2D(const Collision2D& c) override {
        entries.push_back({"exit", Name(c.gameObject), c.relativeVelocity});
    }
    void OnTriggerEnter2D(Collider2D& other) override {
        entries.push_back({"trigger", other.gameObject()->name(), {}});
    }
    void OnJointBreak2D(Joint2D&) override { entries.push_back({"break", "", {}}); }

    int Count(const std::string& kind) const {
        int n = 0;
        for (const Entry& e : entries) n += e.kind == kind;
        return n;
    }
    std::vector<Entry> entries;
    std::function<void(const Collision2D&)> onEnter;

private:
    // A collision may arrive without an object on the other side; it is then logged as "<gone>".
    static std::string Name(const GameObject* g) { return g ? g->name() : "<gone>"; }
};

class PhysicsTest : public ::testing::Test {
protected:
    // Layer names and the collision matrix are static and outlive a test, so they are reset on
    // both sides of it.
    PhysicsTest() {
        Layers::Reset();
        LayerCollisionMatrix::Reset();
    }
    ~PhysicsTest() override {
        Layers::Reset();
        LayerCollisionMatrix::Reset();
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(Time::fixedDeltaTime);
    }
    // Adding 0.5 rounds to the nearest step, so 0.5 s at 0.02 s gives 25 even if the division
    // lands just below it.
    void Seconds(float s) { Steps(static_cast<int>(s / Time::fixedDeltaTime + 0.5f)); }

    GameObject* Box(const std::string& name, Vec2 at, Vec2 size, BodyType type,
                    GameObject* parent = nullptr) {
        GameObject* g = GameObject::Create(name, parent);
        g->SetPosition({at.x, at.y, 0});
        // A static box without a parent gets only a collider. Under a parent it gets a Rigidbody2D
        // of its own, even when static.
        if (type != BodyType::Static || parent) {
            auto* rb = g->AddComponent<Rigidbody2D>();
            rb->SetBodyType(type);
        }
        g->AddComponent<BoxCollider2D>()->SetSize(size);
        return g;
    }
    // The top surface lies at y = 0, so heights in the tests are heights above ground.
    GameObject* Ground() { return Box("ground", {0, -0.5f}, {100, 1}, BodyType::Static); }

    // Must stay above world, which is bound to this engine's physics during construction.
    Engine engine;
    PhysicsWorld& world = engine.physics();
};

inline Rigidbody2D* Body(GameObject* g) {
    return g->GetComponent<Rigidbody2D>();
}

}  // namespace physics_test
