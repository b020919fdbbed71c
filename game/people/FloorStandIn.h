#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"

// A still copy of a resting building block that people stand and walk on in its place. A
// walker never rests, so standing on the block itself would keep the block, and every block
// welded to it, awake for as long as it walks there. The copy is static and touches people
// only, the block stops touching people while its copy stands, and people's hits on the copy
// reach the block as if they had landed on it. The block takes people back as soon as it
// moves, goes or is switched off.
class FloorStandIn : public engine::Behaviour {
public:
    // Faster than this, or this far from where it was copied, a block no longer rests. A
    // welded floor springs back a few millimetres when a walker steps off it onto its copy,
    // which must not count.
    static constexpr float kRestSpeed = 0.2f;   // m/s
    static constexpr float kRestSpin = 0.2f;    // rad/s
    static constexpr float kRestDrift = 0.03f;  // m
    static constexpr float kRestTurn = 0.01f;   // rad

    const char* TypeName() const override { return "FloorStandIn"; }
    // Puts a copy under `floor` when it is a building block at rest that has none yet.
    static void Offer(engine::Collider2D& floor);

    void FixedUpdate() override;
    void OnDisable() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;

private:
    bool FloorRests() const;
    void Forward(const engine::Collision2D& collision, bool enter) const;

    engine::Ref<engine::Collider2D> floor_;
    engine::Vec2 copiedAt_;
    float copiedAngle_ = 0;
};
