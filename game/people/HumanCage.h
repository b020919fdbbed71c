#pragma once

#include "game/people/CageBase.h"

class HumanControl;

// A cage of people: they walk to and fro inside its wall (they turn at it, on its own layer)
// until a block under it moves or one of them is hurt.
class HumanCage : public CageBase {
public:
    const char* TypeName() const override { return "HumanCage"; }
    std::vector<HumanControl*> humanControl() const;

protected:
    const char* holderName() const override { return "HumanHolder"; }
    std::vector<ICageOccupant*> FindOccupants(engine::GameObject& holder) const override;
};
