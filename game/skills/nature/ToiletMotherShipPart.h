#pragma once

#include "engine/core/Object.h"
#include "game/world/ObjectBase.h"

class ToiletMotherShipControl;

// A damageable piece of a mothership. Its damage and death are those of any world object and
// do not change what the ship does.
class ToiletMotherShipPart : public ObjectBase {
public:
    const char* TypeName() const override { return "ToiletMotherShipPart"; }

    ToiletMotherShipControl* toiletMotherShipControl() const { return control_.get(); }

    void Awake() override;

private:
    engine::Ref<ToiletMotherShipControl> control_;
};
