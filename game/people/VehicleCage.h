#pragma once

#include "game/people/CageBase.h"

// A cage of a vehicle: held still (its bodies kinematic) until a block under it moves or the
// vehicle is first broken. Its occupants are whatever cage occupant hangs under
// "VehicleHolder".
class VehicleCage : public CageBase {
public:
    const char* TypeName() const override { return "VehicleCage"; }

protected:
    const char* holderName() const override { return "VehicleHolder"; }
    std::vector<ICageOccupant*> FindOccupants(engine::GameObject& holder) const override;
};
