#pragma once

#include <box2d/b2_world.h>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace bench {

// A plain Box2D world holding a copy of another world as it stands: every body with its pose,
// velocities, mass and sleep state, every fixture, the welds and hinges. No listener, no user
// data: the reference the game's physics is measured against, on the very scene it steps.
//
// Contacts are made touching where the source's touch, with their impulses, and joints keep
// theirs, so the first step warm-starts as the source's would. Box2D solves in the order of its
// contact list, which a copy cannot reproduce, so resting neighbours a skin apart may come to
// touch in one world and not in the other: the copy drifts from its source within a few steps.
class RawWorldCopy {
public:
    // `layerOf` names each fixture's collision layer and `collides` says which layers meet;
    // they become Box2D's category bits, as a project with few layers would set them.
    // The source is only read (Box2D's getters are not const).
    RawWorldCopy(b2World& source, const std::function<int(b2Fixture&)>& layerOf,
                 const std::function<bool(int, int)>& collides);

    // A force and torque pushed on the copy of `source` before every step, as the source's
    // world pushes it (walkers stand on such pushes); `relativeForce` turns with the body.
    void AddSteadyPush(b2Body* source, b2Vec2 force, b2Vec2 relativeForce, float torque);
    void Step(float dt);
    b2World& world() { return world_; }
    // Joints of kinds the copy does not make; nonzero means the copy is not the same scene.
    int skippedJoints() const { return skippedJoints_; }
    // More layers than Box2D's 16 category bits: the copy filters nothing.
    bool unfiltered() const { return unfiltered_; }

private:
    struct Push {
        b2Body* body;
        b2Vec2 force, relativeForce;
        float torque;
    };
    b2World world_;
    std::unordered_map<b2Body*, b2Body*> copyOf_;
    std::vector<Push> pushes_;
    int skippedJoints_ = 0;
    bool unfiltered_ = false;
};

}  // namespace bench
