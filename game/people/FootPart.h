#pragma once

#include "engine/physics/Collider2D.h"
#include "game/people/HumanPart.h"

// A foot: counts its human's contacts with whatever it stands on, and offers the building
// block it stands on a still copy to stand on instead (see FloorStandIn).
class FootPart : public HumanPart {
public:
    const char* TypeName() const override { return "FootPart"; }

    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;

private:
    // A foot keeps touching as it walks, so the block is offered every step until it rests.
    engine::Ref<engine::Collider2D> standingOn_;
};
