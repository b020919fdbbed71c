/*
 * Looks up the ship's control once on waking, from the parent upwards; without a parent it stays
 * empty.
 */
#include "game/skills/nature/ToiletMotherShipPart.h"

#include "game/skills/nature/ToiletMotherShipControl.h"

ENGINE_REGISTER_COMPONENT(ToiletMotherShipPart, "ToiletMotherShipPart")

void ToiletMotherShipPart::Awake() {
    ObjectBase::Awake();
    if (engine::GameObject* parent = gameObject()->parent())
        control_ = parent->GetComponentInParent<ToiletMotherShipControl>();
}
