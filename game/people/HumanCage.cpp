/*
 * Finds the humans of a cage in two ways: humanControl filters the current occupants and drops
 * those of other kinds, while FindOccupants collects them from the holder's tree for the base
 * class.
 */
#include "game/people/HumanCage.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/people/HumanControl.h"

ENGINE_REGISTER_COMPONENT(HumanCage, "HumanCage")

std::vector<HumanControl*> HumanCage::humanControl() const {
    std::vector<HumanControl*> humans;
    for (ICageOccupant* o : occupants())
        if (auto* human = dynamic_cast<HumanControl*>(o)) humans.push_back(human);
    return humans;
}

std::vector<ICageOccupant*> HumanCage::FindOccupants(engine::GameObject& holder) const {
    std::vector<ICageOccupant*> out;
    for (HumanControl* human : holder.GetComponentsInChildren<HumanControl>(true))
        out.push_back(human);
    return out;
}
