#pragma once

#include "game/world/ObjectBase.h"

// Base of the skill vehicles: the tank, the aircraft and the missile trucks. A vehicle is a
// damageable world object with health; at zero health it is only marked dead and carries on
// with its flight or attack. Each vehicle counts itself when created and draws its
// "mainSprite" at that count, so the later ones draw on top of the earlier ones.
class VehicleBase : public ObjectBase {
public:
    const char* TypeName() const override { return "VehicleBase"; }

    void InitIndex() override;
};
