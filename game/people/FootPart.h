#pragma once

#include "game/people/HumanPart.h"

// A foot: counts its human's contacts with whatever it stands on.
class FootPart : public HumanPart {
public:
    const char* TypeName() const override { return "FootPart"; }

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;
};
