#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/routine/Routine.h"

class ICageOccupant;

// An invisible wall around people or a vehicle, standing on building blocks. It holds its
// occupants until one of those blocks starts to move or an occupant leaves on its own (hurt,
// broken); then the wall goes and everyone still inside is let out with it. A cage never
// closes again.
class CageBase : public engine::Behaviour {
public:
    // Supports are looked at one at a time, this far apart.
    static constexpr float kSupportLookInterval = 0.15f;
    // Cages start watching up to this long after they appear, not all in the same frame.
    static constexpr float kMaxFirstLookDelay = 1;

    void Read(const engine::Json&, engine::TemplateContext&) {}

    // The wall, with its collider on the layer the caged occupants walk against.
    engine::GameObject* wallOfCage() const { return wallOfCage_.get(); }
    // False once the wall has gone.
    bool holds() const { return !isHideCage; }
    // The building blocks the wall stood on when the cage was set up.
    const std::vector<engine::Ref<engine::Rigidbody2D>>& supports() const { return supports_; }
    std::vector<ICageOccupant*> occupants() const;

    // The wall's overlaps are only known once its collider is in the world, which is after
    // every object of the template has woken: the cage sets itself up before its first frame.
    void Start() override;

    void HideCage();
    engine::Routine CheckBuildingBlockAwake();

    bool isHideCage = false;

protected:
    // The child the occupants hang under: "HumanHolder" or "VehicleHolder".
    virtual const char* holderName() const = 0;
    virtual std::vector<ICageOccupant*> FindOccupants(engine::GameObject& holder) const = 0;

private:
    void InitComponent();

    engine::Ref<engine::GameObject> wallOfCage_;
    std::vector<engine::Ref<engine::Rigidbody2D>> supports_;
    std::vector<engine::Ref<ICageOccupant>> occupants_;
};
