#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/MovingBody.h"

namespace engine {

// Where a body stood when the current watch began, and whether it has strayed since.
struct SettleMark {
    Vec2 at;
    float angle = 0;
    uint32_t watch = 0;  // the watch it was taken at, the body awake; 0 for none
    bool strayed = false;
    uint32_t visit = 0;  // the last island pass that reached the body
};

// Box2D sends an island to sleep once every body in it has moved slower than 1 cm/s for half
// a second. A welded building that has been woken seldom gets there: its welds keep it
// trembling at a few cm/s about a spot it never leaves, so it stays awake, and is solved every
// step, for good. This rule sends an island to sleep once, over a whole watch, none of its
// bodies has strayed farther than kDrift or turned more than kTurn from where it stood when the
// watch began, and none is moving faster than kSpeed or kSpin at its end. Islands are those
// of Box2D: bodies joined by joints or by touching solid contacts, never across a static body.
class SettleRule {
public:
    static constexpr float kWatch = 2;       // s
    static constexpr float kDrift = 0.02f;   // m
    static constexpr float kTurn = 0.01f;    // rad
    static constexpr float kSpeed = 0.1f;    // m/s
    static constexpr float kSpin = 0.1f;     // rad/s

    // After each step, over every dynamic and kinematic body.
    void AfterStep(const std::vector<MovingBody>& moving, float dt);
    // Bodies this rule has sent to sleep since the world was made.
    int settledBodies() const { return settled_; }

private:
    void EndWatch(const std::vector<MovingBody>& moving);
    // Gathers the island of `seed` into island_; true when all of it has kept still.
    bool GatherIsland(b2Body* seed);
    bool Reach(b2Body* body);
    static SettleMark* MarkOf(b2Body& body);
    bool KeptStill(const b2Body& body, const SettleMark& mark) const;

    float elapsed_ = 0;
    uint32_t watch_ = 1;
    uint32_t visit_ = 0;
    int settled_ = 0;
    std::vector<b2Body*> stack_;
    std::vector<b2Body*> island_;
};

}  // namespace engine
