/*
 * Collects the components in the tree of a cage's holder that implement ICageOccupant, whatever
 * their class; the cast picks them out, and the returned pointers stay owned by their objects.
 */
#include "game/people/VehicleCage.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/people/ICageOccupant.h"

ENGINE_REGISTER_COMPONENT(VehicleCage, "VehicleCage")

std::vector<ICageOccupant*> VehicleCage::FindOccupants(engine::GameObject& holder) const {
    std::vector<ICageOccupant*> out;
    holder.ForEachInTree([&](engine::GameObject& g) {
        for (const auto& c : g.components())
            if (auto* occupant = dynamic_cast<ICageOccupant*>(c.get())) out.push_back(occupant);
    });
    return out;
}
